#include "form1_fixture.h"

#include "assets/picture_resources.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cmath>
#include <map>
#include <memory>

using fixture::find;

// What the shown window looks like, read from its grabs: the frames and the
// picture edges where the classic window draws them, the focus and the
// default button, and captions that stay readable on a dark desktop. Run
// offscreen, and on xcb under the dark colour schemes of KDE and GTK, which
// FORM1_LOOK_DARK_DESKTOP names.
namespace {

constexpr QRgb Shadow = 0xFF808080;
constexpr QRgb Highlight = 0xFFFFFFFF;
constexpr QRgb DarkShadow = 0xFF000000;
constexpr QRgb Light = 0xFFC0C0C0;

QImage shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect inWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of a region: the background its text stands on.
QRgb background(const QImage& image, const QRect& region)
{
    std::map<QRgb, int> count;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++count[image.pixel(x, y)];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The contrast between a region's background and the pixel that stands
// farthest from it: antialiased glyphs never reach the text colour itself.
double textContrast(const QImage& image, const QRect& region)
{
    const QRgb ground = background(image, region);
    double best = 1.0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            best = std::max(best, contrast(ground, image.pixel(x, y)));
    return best;
}

// The pixels of a region that stand out from its background.
QRect glyphs(const QImage& image, const QRect& region)
{
    const QRgb ground = background(image, region);
    QRect found;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (contrast(ground, image.pixel(x, y)) > 1.5)
                found |= QRect(x, y, 1, 1);
    return found;
}

// Empty when every pixel from one end to the other, both included, has the colour.
QString lineOf(const QImage& image, QPoint from, QPoint to, QRgb colour, const char* what)
{
    const QPoint step(from.x() == to.x() ? 0 : 1, from.y() == to.y() ? 0 : 1);
    for (QPoint at = from;; at += step) {
        if (image.pixel(at) != colour)
            return QStringLiteral("%1: pixel (%2,%3) is %4, not %5")
                .arg(QLatin1String(what))
                .arg(at.x())
                .arg(at.y())
                .arg(QColor(image.pixel(at)).name(), QColor(colour).name());
        if (at == to)
            return {};
    }
}

// How many pixels of a region differ between two grabs.
int differences(const QImage& a, const QImage& b, const QRect& region)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Pixels of the ring a few pixels wide along a region's edges that are nearly black.
double darkShareOfRing(const QImage& image, const QRect& region, int width)
{
    int dark = 0;
    int all = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const bool ring = x < region.left() + width || x > region.right() - width || y < region.top() + width
                              || y > region.bottom() - width;
            if (!ring)
                continue;
            ++all;
            dark += luminance(image.pixel(x, y)) < 0.01;
        }
    return double(dark) / all;
}

// Breeze Dark's window colours, as a desktop would hand them to the program.
QPalette darkDesktopPalette()
{
    QPalette palette(QColor(0x31, 0x36, 0x3B));
    palette.setColor(QPalette::WindowText, QColor(0xEF, 0xF0, 0xF1));
    palette.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    palette.setColor(QPalette::Text, QColor(0xEF, 0xF0, 0xF1));
    palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3B));
    palette.setColor(QPalette::ButtonText, QColor(0xEF, 0xF0, 0xF1));
    return palette;
}

} // namespace

class TestForm1Look : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void framesAreClassic_data();
    void framesAreClassic();
    void imageBoxEdges_data();
    void imageBoxEdges();
    void focusIsVisible_data();
    void focusIsVisible();
    void defaultButtonIsMarked();
    void lightPaletteIsFusions();
    void lightDesktopPaletteStays();
    void captionsReadableOnDarkDesktop();
    void desktopTurningDarkWhileOpen();

private:
    // The contrast of every text of the window, the open list's included,
    // and the grey level of the window's and the open list's backgrounds.
    struct Look {
        std::map<QString, double> contrasts;
        std::map<QString, int> backgrounds;
    };
    Look look();

    std::unique_ptr<Form1> form_;
    std::unique_ptr<fixture::Watchdog> watchdog_;
    QPalette desktopPalette_;
    QString darkDesktop_; // the desktop's own dark scheme the test runs under, if any
};

void TestForm1Look::initTestCase()
{
    // Before the program changes anything: what the desktop gave.
    desktopPalette_ = QApplication::palette();
    darkDesktop_ = qEnvironmentVariable("FORM1_LOOK_DARK_DESKTOP");
    fixture::prepareApplication();
}

void TestForm1Look::init()
{
    watchdog_ = std::make_unique<fixture::Watchdog>();
    form_ = fixture::startForm();
    QVERIFY(form_);
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestForm1Look::cleanup()
{
    QVERIFY2(fixture::endForm(form_, watchdog_), "a message box appeared that the test did not expect");
}

void TestForm1Look::framesAreClassic_data()
{
    QTest::addColumn<QString>("frame");
    QTest::newRow("U-Typ") << "Frame1";
    QTest::newRow("I-Typ") << "Frame2";
    QTest::newRow("Iout: inside I-Typ") << "Frame3";
}

void TestForm1Look::framesAreClassic()
{
    QFETCH(QString, frame);
    const auto* box = find<QGroupBox>(*form_, qPrintable(frame));
    const QImage image = shot(*form_);
    const QRect f = inWindow(box);

    // The top edge: the first shadow row with a highlight row below it, at the right end.
    int top = -1;
    for (int y = f.top(); y < f.top() + 20 && top < 0; ++y) {
        if (image.pixel(f.right() - 4, y) == Shadow && image.pixel(f.right() - 4, y + 1) == Highlight)
            top = y;
    }
    QVERIFY2(top >= 0, "no etched top edge");

    // The caption interrupts the top edge about 8 pixels from the left.
    int gapFrom = f.left() + 1;
    while (gapFrom < f.right() && image.pixel(gapFrom, top) == Shadow)
        ++gapFrom;
    int gapTo = gapFrom;
    while (gapTo < f.right() && image.pixel(gapTo, top) != Shadow)
        ++gapTo;
    QVERIFY2(gapFrom - f.left() >= 4 && gapFrom - f.left() <= 10, qPrintable(QString::number(gapFrom - f.left())));
    const QFontMetrics metrics(box->font());
    const QRect caption = glyphs(image, QRect(gapFrom, f.top(), gapTo - gapFrom, metrics.height()));
    QVERIFY2(caption.left() > gapFrom && caption.right() < gapTo - 1, "the caption touches the top edge");
    QVERIFY2(caption.width() >= metrics.horizontalAdvance(box->title()) - 3, "the caption is not whole");
    // Its glyphs stand above and below the edge, which runs through their middle.
    QVERIFY(caption.top() < top && caption.bottom() > top + 1);
    QVERIFY2(std::abs((caption.top() + caption.bottom()) / 2 - top) <= 2,
             qPrintable(QStringLiteral("glyphs %1-%2, edge %3").arg(caption.top()).arg(caption.bottom()).arg(top)));

    // Etched on all four sides: shadow, and highlight one pixel below or right of it.
    for (const QString& failure : {
             lineOf(image, {f.left(), top}, {gapFrom - 1, top}, Shadow, "top, left of the caption"),
             lineOf(image, {gapTo, top}, {f.right() - 1, top}, Shadow, "top, right of the caption"),
             lineOf(image, {f.left() + 1, top + 1}, {gapFrom - 1, top + 1}, Highlight, "top highlight, left"),
             lineOf(image, {gapTo, top + 1}, {f.right() - 2, top + 1}, Highlight, "top highlight, right"),
             lineOf(image, {f.left(), top}, {f.left(), f.bottom() - 1}, Shadow, "left"),
             lineOf(image, {f.left() + 1, top + 1}, {f.left() + 1, f.bottom() - 2}, Highlight, "left highlight"),
             lineOf(image, {f.left(), f.bottom() - 1}, {f.right() - 1, f.bottom() - 1}, Shadow, "bottom"),
             lineOf(image, {f.left(), f.bottom()}, {f.right(), f.bottom()}, Highlight, "bottom highlight"),
             lineOf(image, {f.right() - 1, top}, {f.right() - 1, f.bottom() - 1}, Shadow, "right"),
             lineOf(image, {f.right(), top}, {f.right(), f.bottom()}, Highlight, "right highlight"),
         })
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // No fill: inside the border the window's background shows.
    QCOMPARE(image.pixel(f.right() - 3, f.bottom() - 3), image.pixel(f.right() + 1, f.bottom() + 1));

    // Every control and line of the frame lies inside the border, one pixel clear of it.
    const QRect clear(QPoint(f.left() + 3, top + 3), QPoint(f.right() - 3, f.bottom() - 3));
    for (const QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            QVERIFY2(clear.contains(inWindow(child)), qPrintable(child->objectName()));
    }
    for (const QLabel* label : box->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect text = glyphs(image, inWindow(label));
        QVERIFY2(!text.isEmpty() && clear.contains(text), qPrintable(label->objectName()));
    }
}

void TestForm1Look::imageBoxEdges_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("circuit") << "Image1";
    QTest::newRow("package") << "Image2";
}

void TestForm1Look::imageBoxEdges()
{
    QFETCH(QString, box);
    const QImage image = shot(*form_);
    const QRect b = inWindow(find(*form_, qPrintable(box)));
    const QImage picture
        = window::ReadPicture(assets::picturePath(box)).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(b.size(), picture.size() + QSize(4, 4));

    // Sunken: outer line shadow and highlight, inner line dark shadow and light.
    for (const QString& failure : {
             lineOf(image, b.topLeft(), {b.right() - 1, b.top()}, Shadow, "outer top"),
             lineOf(image, b.topLeft(), {b.left(), b.bottom() - 1}, Shadow, "outer left"),
             lineOf(image, b.bottomLeft(), b.bottomRight(), Highlight, "outer bottom"),
             lineOf(image, b.topRight(), b.bottomRight(), Highlight, "outer right"),
             lineOf(image, {b.left() + 1, b.top() + 1}, {b.right() - 2, b.top() + 1}, DarkShadow, "inner top"),
             lineOf(image, {b.left() + 1, b.top() + 1}, {b.left() + 1, b.bottom() - 2}, DarkShadow, "inner left"),
             lineOf(image, {b.left() + 1, b.bottom() - 1}, {b.right() - 1, b.bottom() - 1}, Light, "inner bottom"),
             lineOf(image, {b.right() - 1, b.top() + 1}, {b.right() - 1, b.bottom() - 1}, Light, "inner right"),
         })
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The picture, unscaled, from (2,2) inside the edge.
    QVERIFY(image.copy(QRect(b.topLeft() + QPoint(2, 2), picture.size())) == picture);
}

void TestForm1Look::focusIsVisible_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("Uout at start") << "Uout" << false;
    QTest::newRow("button after a click") << "Command4" << true;
    QTest::newRow("option after a click") << "Option3" << true;
}

void TestForm1Look::focusIsVisible()
{
    QFETCH(QString, control);
    QFETCH(bool, clicked);
    QWidget* const widget = find(*form_, qPrintable(control));
    if (clicked) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(12, widget->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!find<QComboBox>(*form_, "Uout")->currentText().isEmpty(), 10000);
    }
    QTRY_VERIFY(widget->hasFocus());
    const QImage focused = shot(*form_);
    // The same control once the focus has gone elsewhere.
    find(*form_, "RR")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!widget->hasFocus());
    const QImage unfocused = shot(*form_);
    QVERIFY2(differences(focused, unfocused, inWindow(widget)) >= 10, "the focused control looks unfocused");
}

void TestForm1Look::defaultButtonIsMarked()
{
    auto* rr = find<QComboBox>(*form_, "RR");
    // The user's click that opens the list gives it the focus.
    rr->setFocus(Qt::MouseFocusReason);
    QVERIFY(fixture::pick(rr, QStringLiteral("1,5")));
    QVERIFY(find<QPushButton>(*form_, "Command2")->isDefault());
    QTRY_VERIFY(rr->hasFocus());
    QImage image = shot(*form_);
    // A heavy dark border all around the default button, none around another.
    QVERIFY2(darkShareOfRing(image, inWindow(find(*form_, "Command2")), 2) > 0.9, "no heavy dark border");
    QVERIFY(darkShareOfRing(image, inWindow(find(*form_, "Command1")), 2) < 0.1);
    // The focus on a button is another mark.
    QWidget* const reset = find(*form_, "Command4");
    reset->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(reset->hasFocus());
    image = shot(*form_);
    QVERIFY(darkShareOfRing(image, inWindow(reset), 2) < 0.1);
}

void TestForm1Look::lightPaletteIsFusions()
{
    if (!darkDesktop_.isEmpty())
        QSKIP("Fusion gives a desktop theme's palette as its own");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette expected = fusion->standardPalette();
    const QPalette light = window::LightPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto colourRole = QPalette::ColorRole(role);
            QVERIFY2(light.color(group, colourRole).rgba() == expected.color(group, colourRole).rgba(),
                     qPrintable(QStringLiteral("group %1, role %2").arg(group).arg(role)));
        }
    }
}

void TestForm1Look::lightDesktopPaletteStays()
{
    // A light high-contrast scheme stays as the user chose it.
    QPalette chosen(QColor(Qt::white));
    chosen.setColor(QPalette::WindowText, Qt::black);
    chosen.setColor(QPalette::Highlight, QColor(0x80, 0x00, 0x80));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(chosen);
    window::PrepareApplication();
    const QPalette now = QApplication::palette();
    QApplication::setPalette(before);
    QCOMPARE(now.color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(now.color(QPalette::Highlight), QColor(0x80, 0x00, 0x80));
}

TestForm1Look::Look TestForm1Look::look()
{
    Look seen;
    auto& contrasts = seen.contrasts;
    const QImage image = shot(*form_);
    for (const char* name : {"Label1", "Label2", "Label4", "Label5", "Label6", "Label7", "Label9"})
        contrasts[QLatin1String(name)] = textContrast(image, inWindow(find(*form_, name)));
    for (const QRadioButton* option : form_->findChildren<QRadioButton*>()) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        contrasts[option->objectName()] = textContrast(image, text.translated(inWindow(option).topLeft()));
    }
    for (const QGroupBox* frame : form_->findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(frame->font());
        const QRect caption(window::Frame::CaptionLeft, 0, metrics.horizontalAdvance(frame->title()), metrics.height());
        contrasts[frame->objectName()] = textContrast(image, caption.translated(inWindow(frame).topLeft()));
    }
    for (const QPushButton* button : form_->findChildren<QPushButton*>())
        contrasts[button->objectName()] = textContrast(image, inWindow(button).adjusted(4, 4, -4, -4));
    auto* uout = find<QComboBox>(*form_, "Uout");
    contrasts[QStringLiteral("Uout")] = textContrast(image, inWindow(uout).adjusted(3, 3, -20, -3));
    // The open list's popup too, drawn as it shows its entries.
    uout->showPopup();
    const QImage open = shot(*uout->view()->viewport());
    contrasts[QStringLiteral("Uout's open list")] = textContrast(open, open.rect());
    seen.backgrounds[QStringLiteral("window")] = qGray(image.pixel(2, 2));
    seen.backgrounds[QStringLiteral("open list")] = qGray(background(open, open.rect()));
    uout->hidePopup();
    return seen;
}

void TestForm1Look::captionsReadableOnDarkDesktop()
{
    if (!darkDesktop_.isEmpty()) {
        // The desktop theme gave its dark scheme before the window was built,
        // and the window of init() was built on it.
        QVERIFY2(window::IsDarkBackground(desktopPalette_.color(QPalette::Window)),
                 qPrintable(QStringLiteral("the desktop's window colour is %1: %2 did not load")
                                .arg(desktopPalette_.color(QPalette::Window).name(), darkDesktop_)));
    } else {
        form_.reset();
        QApplication::setPalette(darkDesktopPalette());
        window::PrepareApplication();
        form_ = fixture::startForm();
        QVERIFY(form_);
    }
    const Look dark = look();

    form_.reset();
    QApplication::setPalette(window::LightPalette());
    window::PrepareApplication();
    form_ = fixture::startForm();
    QVERIFY(form_);
    const Look light = look();

    QCOMPARE(dark.contrasts.size(), light.contrasts.size());
    QStringList unreadable;
    for (const auto& [name, lightContrast] : light.contrasts) {
        const double darkContrast = dark.contrasts.at(name);
        if (darkContrast < 0.95 * lightContrast)
            unreadable << QStringLiteral("%1 %2:1 against %3:1")
                              .arg(name)
                              .arg(darkContrast, 0, 'f', 2)
                              .arg(lightContrast, 0, 'f', 2);
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("on the dark desktop: ") + unreadable.join(", ")));
    // The window and its open list stand on the light palette itself.
    QCOMPARE(dark.backgrounds, light.backgrounds);
}

void TestForm1Look::desktopTurningDarkWhileOpen()
{
    const QRgb light = window::LightPalette().color(QPalette::Window).rgb();
    QCOMPARE(shot(*form_).pixel(2, 2), light);
    // The palette a desktop hands out when the user switches to its dark scheme.
    QApplication::setPalette(darkDesktopPalette());
    QTRY_VERIFY(!window::IsDarkBackground(QApplication::palette().color(QPalette::Window)));
    // The window takes the palette once the events that carry it are handled.
    QTRY_VERIFY(!window::IsDarkBackground(form_->palette().color(QPalette::Window)));
    QCOMPARE(shot(*form_).pixel(2, 2), light);
    QCOMPARE(QApplication::palette().color(QPalette::Text), QColor(Qt::black));
}

QTEST_MAIN(TestForm1Look)
#include "tst_form1_look.moc"
