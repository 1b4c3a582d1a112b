#include "bench/floor_window.h"

#include "assets/fonts/face_resources.h"
#include "assets/picture_resources.h"
#include "bench/bench_common.h"
#include "calculator/tables.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScreen>

namespace bench {

namespace {

const QColor DarkTeal(0x00, 0x40, 0x40);
const QColor Green(0x00, 0x80, 0x00);
const QColor Red(0xFF, 0x00, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);

QFont windowFont(bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// One pixel row or column of an edge, from (x1, y1) to (x2, y2) inclusive.
void edge(QPainter& painter, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x2 >= x1 && y2 >= y1)
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor(colour));
}

constexpr QRgb EdgeShadow = 0xFF808080;
constexpr QRgb EdgeHighlight = 0xFFFFFFFF;
constexpr QRgb EdgeDarkShadow = 0xFF000000;
constexpr QRgb EdgeLight = 0xFFC0C0C0;

// The classic etched frame: no fill, the top edge through the middle of the
// caption's line, the caption interrupting it 8 pixels from the left.
class EtchedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        const int right = width() - 1;
        const int bottom = height() - 1;
        const int captionWidth = metrics.horizontalAdvance(title());
        const int gapFrom = 6;
        const int gapTo = 8 + captionWidth + 1;
        edge(painter, 0, top, gapFrom - 1, top, EdgeShadow);
        edge(painter, gapTo + 1, top, right - 1, top, EdgeShadow);
        edge(painter, 1, top + 1, gapFrom - 1, top + 1, EdgeHighlight);
        edge(painter, gapTo + 1, top + 1, right - 2, top + 1, EdgeHighlight);
        edge(painter, 0, top, 0, bottom - 1, EdgeShadow);
        edge(painter, 1, top + 1, 1, bottom - 2, EdgeHighlight);
        edge(painter, 0, bottom - 1, right - 1, bottom - 1, EdgeShadow);
        edge(painter, 0, bottom, right, bottom, EdgeHighlight);
        edge(painter, right - 1, top, right - 1, bottom - 1, EdgeShadow);
        edge(painter, right, top, right, bottom, EdgeHighlight);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(8, 0, captionWidth, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         title());
    }
};

// A picture inside the classic sunken edge of two pixels.
class SunkenPicture : public QLabel {
public:
    explicit SunkenPicture(QWidget* parent)
        : QLabel(parent)
    {
        setContentsMargins(2, 2, 2, 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        const int right = width() - 1;
        const int bottom = height() - 1;
        edge(painter, 0, 0, right - 1, 0, EdgeShadow);
        edge(painter, 0, 1, 0, bottom - 1, EdgeShadow);
        edge(painter, 0, bottom, right, bottom, EdgeHighlight);
        edge(painter, right, 0, right, bottom - 1, EdgeHighlight);
        edge(painter, 1, 1, right - 2, 1, EdgeDarkShadow);
        edge(painter, 1, 2, 1, bottom - 2, EdgeDarkShadow);
        edge(painter, 1, bottom - 1, right - 1, bottom - 1, EdgeLight);
        edge(painter, right - 1, 1, right - 1, bottom - 2, EdgeLight);
    }
};

QPixmap readPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// A label as wide and high as its text, from its top-left corner.
QLabel* label(QWidget* parent, const char* text, int x, int y, const QColor& colour, bool bold = false)
{
    auto* const label = new QLabel(QString::fromUtf8(text), parent);
    if (bold)
        label->setFont(windowFont(true));
    setTextColour(label, colour);
    label->move(x, y);
    label->resize(label->sizeHint());
    return label;
}

QLabel* imageBox(QWidget* parent, const QRect& place, const QString& picture, bool shown)
{
    auto* const box = new SunkenPicture(parent);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setGeometry(place);
    if (shown)
        box->setPixmap(readPicture(picture));
    else
        box->hide();
    return box;
}

void line(QWidget* parent, const QRect& place)
{
    auto* const line = new QWidget(parent);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, DarkTeal);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setGeometry(place);
}

QGroupBox* frame(QWidget* parent, const char* title, const QRect& place, const QColor& colour)
{
    auto* const frame = new EtchedFrame(QString::fromUtf8(title), parent);
    frame->setFont(windowFont(true));
    setTextColour(frame, colour);
    frame->setGeometry(place);
    return frame;
}

// Option buttons sit in a bold frame but are drawn regular.
void option(QGroupBox* frame, const char* text, int x, int y, int width, bool chosen = false)
{
    auto* const option = new QRadioButton(QString::fromUtf8(text), frame);
    option->setFont(windowFont(false));
    setTextColour(option, DarkTeal);
    option->setGeometry(x, y, width, 17);
    option->setChecked(chosen);
}

QPushButton* button(QWidget* parent, const char* text, const QRect& place)
{
    auto* const button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(place);
    return button;
}

} // namespace

void PrepareFloorApplication()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The machine's faces first, then the two the program carries, read in
    // place from the uncompressed resources.
    (void)QFontDatabase::families();
    for (const QString& path : assets::facePaths()) {
        const QResource face(path);
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size()));
    }
}

FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("Uitgangsspanning voor spanningsregelaars uit de series 78xx en 79xx"));
    QIcon icon;
    for (const int pixels : {32, 16})
        icon.addPixmap(readPicture(assets::iconPicturePath(pixels)));
    setWindowIcon(icon);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(785, 214);
    setFont(windowFont(false));

    // Created bottom-most first: labels, pictures and lines lie under the
    // other controls, which follow in the window's tab order.
    label(this, "Uout =", 16, 16, DarkTeal);
    label(this, "V", 128, 16, DarkTeal);
    label4_ = label(this, "R =", 16, 48, Blue, true);
    label(this, "R =", 32, 128, DarkTeal);
    label(this, "ohm", 128, 128, DarkTeal);
    label7_ = label(this, "Uout =", 16, 160, Red, true);
    label8_ = label(this, "", 160, 184, Green, true);
    image1_ = imageBox(this, {160, 8, 224, 171}, assets::picturePath(QStringLiteral("Image1")), true);
    image8_ = imageBox(this, {160, 8, 224, 171}, {}, false);
    imageBox(this, {608, 8, 171, 171}, assets::picturePath(QStringLiteral("Image2")), true);
    for (int hidden = 3; hidden <= 7; ++hidden)
        imageBox(this, {608, 8, 171, 171}, {}, false);
    line(this, {16, 111, 128, 3});

    uout_ = new QComboBox(this);
    uout_->setGeometry(56, 13, 65, 21);

    QGroupBox* const frame1 = frame(this, "U-Typ", {392, 2, 129, 177}, DarkTeal);
    line(frame1, {64, 16, 1, 152});
    option(frame1, "7805", 8, 24, 49, true);
    option(frame1, "7806", 8, 40, 49);
    option(frame1, "7808", 8, 56, 49);
    option(frame1, "7809", 8, 72, 49);
    option(frame1, "7810", 8, 88, 49);
    option(frame1, "7812", 8, 104, 49);
    option(frame1, "7815", 8, 120, 49);
    option(frame1, "7818", 8, 136, 49);
    option(frame1, "7824", 8, 152, 49);

    button(this, "&R   Berekening", {40, 72, 89, 25});
    auto* const rr = new QComboBox(this);
    rr->setGeometry(56, 125, 65, 21);
    for (const std::string_view resistor : calculator::ResistorList)
        rr->addItem(QString::fromUtf8(resistor.data(), static_cast<qsizetype>(resistor.size())));
    rr->setCurrentIndex(-1);
    button(this, "&Uout   Berekening", {24, 184, 113, 25});

    QGroupBox* const frame2 = frame(this, "I-Typ", {528, 2, 73, 177}, DarkTeal);
    line(frame2, {8, 76, 56, 1});
    option(frame2, "78Lxx", 8, 24, 49);
    option(frame2, "78Mxx", 8, 40, 57);
    option(frame2, "78xx", 8, 56, 49, true);
    button(this, "&Afsluiten", {696, 184, 81, 25});
    QGroupBox* const frame3 = frame(frame2, "Iout:", {8, 128, 57, 41}, Green);
    label9_ = label(frame3, "", 24, 16, Green);
    // Centred, its text falls on the same fraction of a pixel as the calculator's.
    label9_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    option(frame2, "79Lxx", 8, 80, 57);
    option(frame2, "79Mxx", 8, 96, 57);
    option(frame2, "79xx", 8, 112, 49);
    option(frame1, "7905", 72, 24, 49);
    option(frame1, "7906", 72, 40, 49);
    option(frame1, "7908", 72, 56, 49);
    option(frame1, "7909", 72, 72, 49);
    option(frame1, "7910", 72, 88, 49);
    option(frame1, "7912", 72, 104, 49);
    option(frame1, "7915", 72, 120, 49);
    option(frame1, "7918", 72, 136, 49);
    option(frame1, "7924", 72, 152, 49);
    button(this, "Rese&t", {608, 184, 81, 25});
}

void FloorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    if (const QScreen* const where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
    // The focus shows from the first paint, not only once a key has moved it.
    setAttribute(Qt::WA_KeyboardFocusChange);
    uout_->setFocus(Qt::OtherFocusReason);
    activateWindow();
    QMetaObject::invokeMethod(
        this, [this] { activate(); }, Qt::QueuedConnection);
}

void FloorWindow::activate()
{
    label9_->setText(QStringLiteral("1000mA"));
    label9_->resize(label9_->sizeHint());
    label9_->move((label9_->parentWidget()->width() - label9_->width()) / 2, label9_->y());
    FillWithPendingEvents(*uout_, VoltageTexts(5, 37));
    uout_->setCurrentIndex(0);
}

void FloorWindow::ChooseFirstVoltageType()
{
    image1_->setVisible(true);
    image8_->setVisible(false);
    uout_->clear();
    FillWithPendingEvents(*uout_, VoltageTexts(5, 40));
    uout_->setCurrentIndex(0);
    label4_->setText(QStringLiteral("R ="));
    label7_->setText(QStringLiteral("Uout ="));
    label8_->setText(QString());
    for (QLabel* const result : {label4_, label7_, label8_})
        result->resize(result->sizeHint());
}

} // namespace bench
