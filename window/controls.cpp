#include "window/controls.h"

#include "window/classic_look.h"

#include <QImageReader>
#include <QMessageBox>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace window {

QPixmap ReadPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::AddItem(const QString& text)
{
    const bool wasEmpty = count() == 0;
    addItem(text);
    // Qt chooses the first entry of an empty list by itself; this list
    // keeps its entry unchosen until the program or the user chooses one.
    if (wasEmpty)
        setCurrentIndex(-1);
}

void DropDownList::Clear()
{
    clear();
}

int DropDownList::ListIndex() const
{
    return currentIndex();
}

bool DropDownList::SetListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    setCurrentIndex(index);
    return true;
}

QString DropDownList::List(int index) const
{
    return itemText(index);
}

QString DropDownList::Text() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void DropDownList::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
}

void DropDownList::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

Label::Label(QWidget* parent, Growth growth)
    : QLabel(parent)
    , growth_(growth)
{
    setTextFormat(Qt::PlainText);
    setAlignment((growth == Growth::CentredInContainer ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void Label::SetCaption(const QString& caption)
{
    setText(caption);
    fitToText();
}

void Label::fitToText()
{
    const QSize size = sizeHint();
    if (growth_ == Growth::CentredInContainer && parentWidget())
        setGeometry((parentWidget()->width() - size.width()) / 2, y(), size.width(), size.height());
    else
        resize(size);
}

ImageBox::ImageBox(QWidget* parent, const QString& picturePath, bool shown)
    : QLabel(parent)
    , picturePath_(picturePath)
{
    // The edge is drawn by the box itself; the picture starts inside it.
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    if (shown)
        decodePicture();
    else
        hide();
}

void ImageBox::showEvent(QShowEvent* event)
{
    // Before the box's first paint, so the picture is there when it appears.
    decodePicture();
    QLabel::showEvent(event);
}

void ImageBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Outer line: shadow above and left, highlight below and right.
    DrawEdge(painter, 0, 0, right - 1, 0, EdgeShadow);
    DrawEdge(painter, 0, 1, 0, bottom - 1, EdgeShadow);
    DrawEdge(painter, 0, bottom, right, bottom, EdgeHighlight);
    DrawEdge(painter, right, 0, right, bottom - 1, EdgeHighlight);
    // Inner line: dark shadow above and left, light below and right.
    DrawEdge(painter, 1, 1, right - 2, 1, EdgeDarkShadow);
    DrawEdge(painter, 1, 2, 1, bottom - 2, EdgeDarkShadow);
    DrawEdge(painter, 1, bottom - 1, right - 1, bottom - 1, EdgeLight);
    DrawEdge(painter, right - 1, 1, right - 1, bottom - 2, EdgeLight);
}

void ImageBox::decodePicture()
{
    if (picturePath_.isEmpty())
        return;
    setPixmap(ReadPicture(picturePath_));
    picturePath_.clear();
}

Frame::Frame(QWidget* parent)
    : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

int Frame::TopEdge() const
{
    return QFontMetrics(font()).height() / 2;
}

void Frame::paintEvent(QPaintEvent*)
{
    // No fill: the window's background shows through, under the caption too.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = TopEdge();
    const int right = width() - 1;
    const int bottom = height() - 1;
    const QString caption = title();
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    const int gapFrom = caption.isEmpty() ? right : CaptionLeft - CaptionGap;
    const int gapTo = caption.isEmpty() ? right : CaptionLeft + captionWidth + CaptionGap - 1;

    // Etched: every edge a shadow line with a highlight line below or right of it.
    DrawEdge(painter, 0, top, gapFrom - 1, top, EdgeShadow);
    DrawEdge(painter, gapTo + 1, top, right - 1, top, EdgeShadow);
    DrawEdge(painter, 1, top + 1, gapFrom - 1, top + 1, EdgeHighlight);
    DrawEdge(painter, gapTo + 1, top + 1, right - 2, top + 1, EdgeHighlight);
    DrawEdge(painter, 0, top, 0, bottom - 1, EdgeShadow);
    DrawEdge(painter, 1, top + 1, 1, bottom - 2, EdgeHighlight);
    DrawEdge(painter, 0, bottom - 1, right - 1, bottom - 1, EdgeShadow);
    DrawEdge(painter, 0, bottom, right, bottom, EdgeHighlight);
    DrawEdge(painter, right - 1, top, right - 1, bottom - 1, EdgeShadow);
    DrawEdge(painter, right, top, right, bottom, EdgeHighlight);

    if (caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(CaptionLeft, 0, captionWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent)
{
}

void MakeChosenOptionsTabStops(QWidget& window)
{
    for (OptionButton* option : window.findChildren<OptionButton*>()) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

CommandButton::CommandButton(QWidget* parent)
    : QPushButton(parent)
{
    // An auto-default button takes the default role whenever it has the focus.
    setAutoDefault(false);
    setDefault(false);
}

Line::Line(QWidget* parent, QPoint from, QPoint to, int widthPixels, QColor colour)
    : QWidget(parent)
    , colour_(colour)
{
    // Drawn from the first end up to the second, the width centred on the path.
    const int half = (widthPixels - 1) / 2;
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    if (from.y() == to.y())
        setGeometry(left, top - half, length, widthPixels);
    else
        setGeometry(left - half, top, widthPixels, length);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool IsInWindow(const QWidget* widget, const QWidget& window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == &window)
            return true;
    }
    return false;
}

} // namespace window
