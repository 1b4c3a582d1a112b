#include "form1_fixture.h"

#include "assets/fonts/face_resources.h"
#include "calculator/calculations.h"
#include "calculator/tables.h"
#include "window/form1_description.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QResource>
#include <QStyleOptionButton>

using fixture::find;

// The window's texts with the faces the program carries, run once per font
// setting of the machine (FONTS_SETTING, with FONTCONFIG_FILE beside it):
// "dejavu", only DejaVu installed; "liberation1", only the version-1 faces of
// the same family; "machine", whatever this machine has. Before the window is
// built, the test gives every kind of control a font of its own, as a desktop
// theme does.
namespace {

const QString Family = QStringLiteral("Liberation Sans");

QString setting()
{
    return qEnvironmentVariable("FONTS_SETTING", QStringLiteral("machine"));
}

QRawFont embeddedFace(bool bold)
{
    const QResource face(assets::facePaths()[bold ? 1 : 0]);
    return QRawFont(QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size()),
                    window::StoredFontPixels, QFont::PreferVerticalHinting);
}

// The 'head' table of an embedded face: its revision and checksum name the file.
QByteArray embeddedHead(bool bold)
{
    return embeddedFace(bold).fontTable("head");
}

// The width of a text as the embedded face, hinted as the window hints it, gives it.
int embeddedAdvance(bool bold, const QString& text)
{
    const QRawFont face = embeddedFace(bold);
    qreal width = 0;
    for (const QPointF advance : face.advancesForGlyphIndexes(face.glyphIndexesForString(text)))
        width += advance.x();
    return qRound(width);
}

// The box of the pixels that differ from the background in an area of a grab.
QRect inkIn(const QImage& image, const QRect& area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int difference = qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background))
                                   + qAbs(qBlue(pixel) - qBlue(background));
            if (difference > 48)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A font of another family, size and style for every kind of control.
const char* const ThemedClasses[] = {"QWidget",           "QLabel",         "QRadioButton", "QPushButton",
                                     "QComboBox",         "QGroupBox",      "QListView",    "QAbstractItemView",
                                     "QComboBoxListView", "QComboMenuItem", "QMenu",        "QFrame"};

QString strippedMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fontSettingTookEffect();
    void everyControlAndPopupDrawsTheCarriedFace();
    void captionsShowWhole();
    void potentiometerSentenceEndsLeftOfReset();

private:
    void checkFont(const QWidget& widget, bool bold, const QString& what);
    void checkLabelClear(const QWidget& label, const window::ControlRow& row, const QString& text);

    std::unique_ptr<fixture::Watchdog> watchdog_;
    std::unique_ptr<Form1> form_;
};

void TestFonts::initTestCase()
{
    // What a desktop's font setting can carry besides family, size and weight.
    QFont themed(QStringLiteral("DejaVu Serif"));
    themed.setPixelSize(17);
    themed.setItalic(true);
    themed.setWeight(QFont::Light);
    themed.setStyleName(QStringLiteral("Condensed Oblique"));
    themed.setStretch(QFont::Condensed);
    themed.setCapitalization(QFont::SmallCaps);
    themed.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    themed.setUnderline(true);
    QApplication::setFont(themed);
    for (const char* className : ThemedClasses)
        QApplication::setFont(themed, className);
    fixture::prepareApplication();
}

void TestFonts::init()
{
    watchdog_ = std::make_unique<fixture::Watchdog>();
    form_ = fixture::startForm();
    QVERIFY(form_);
}

void TestFonts::cleanup()
{
    QVERIFY2(fixture::endForm(form_, watchdog_), "a message box appeared that the test did not expect");
}

// The machine's faces are those the setting names, and the carried faces are
// loaded beside them; otherwise a pass would prove nothing.
void TestFonts::fontSettingTookEffect()
{
    // A control of any kind outside the window gets the desktop's font for its kind.
    for (const char* className : ThemedClasses) {
        const QFont themed = QApplication::font(className);
        QVERIFY2(themed.family() == QLatin1String("DejaVu Serif") && themed.italic(), className);
    }
    QVERIFY(QRadioButton().font().underline());

    const QStringList families = QFontDatabase::families();
    const QStringList styles = QFontDatabase::styles(Family);
    QVERIFY2(styles.contains(QStringLiteral("Regular")) && styles.contains(QStringLiteral("Bold")),
             qPrintable(styles.join(u',')));
    const QString name = setting();
    qInfo("font setting %s on %s", qPrintable(name), qPrintable(QGuiApplication::platformName()));
    if (name == QLatin1String("dejavu")) {
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        const QRegularExpression metricFaces(QStringLiteral("Liberation|Arimo|Nimbus|Arial|Helvet"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const QString& family : families)
            QVERIFY2(family == Family || !family.contains(metricFaces), qPrintable(family));
        // The machine's own faces of the family would bring their italics.
        QCOMPARE(styles.size(), 2);
    } else if (name == QLatin1String("liberation1")) {
        QVERIFY(!families.contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(styles.contains(QStringLiteral("Italic")));
        const QString installed = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        QVERIFY(QRawFont(installed, 11).fontTable("head") != embeddedHead(false));
    } else {
        QCOMPARE(name, QStringLiteral("machine"));
    }
}

void TestFonts::checkFont(const QWidget& widget, bool bold, const QString& what)
{
    const QFontInfo info(widget.font());
    QVERIFY2(info.family() == Family, qPrintable(what + QLatin1String(": ") + info.family()));
    QVERIFY2(info.pixelSize() == window::StoredFontPixels, qPrintable(what));
    QVERIFY2(info.weight() == (bold ? QFont::Bold : QFont::Normal), qPrintable(what));
    QVERIFY2(!info.italic() && !info.underline() && !info.strikeOut(), qPrintable(what));
    const QFont font = widget.font();
    QVERIFY2(font.capitalization() == QFont::MixedCase && font.letterSpacing() == 0
                 && font.stretch() != QFont::Condensed,
             qPrintable(what));
    // The face drawn is the carried file, not a face of the same name on the machine.
    QVERIFY2(QRawFont::fromFont(widget.font()).fontTable("head") == embeddedHead(bold), qPrintable(what));
    // Hinted the same way whatever the desktop chose, so every text is as wide everywhere.
    const QString sample = QStringLiteral("Uout = 78Lxx 79Mxx ohm");
    QVERIFY2(widget.fontMetrics().horizontalAdvance(sample) == embeddedAdvance(bold, sample), qPrintable(what));
}

void TestFonts::everyControlAndPopupDrawsTheCarriedFace()
{
    for (const window::ControlRow& row : window::Form1Controls) {
        const QWidget* const control = find(*form_, std::string(row.name).c_str());
        checkFont(*control, row.bold, control->objectName());
        if (QTest::currentTestFailed())
            return;
    }
    for (const char* name : {"Uout", "RR"}) {
        auto* list = find<QComboBox>(*form_, name);
        // Built only when first opened: a font set on the list would build it at once.
        QVERIFY2(list->findChildren<QWidget*>().isEmpty(), name);
        list->showPopup();
        QAbstractItemView* const view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        for (const QWidget* widget : {view->window(), static_cast<QWidget*>(view), view->viewport()}) {
            checkFont(*widget, false,
                      QLatin1String(name) + QLatin1String(" popup ") + widget->metaObject()->className());
            if (QTest::currentTestFailed())
                return;
        }
        // The entries as drawn: the ink of an entry that is not the chosen one
        // is as high and as wide as its text in the carried face.
        const QModelIndex entry = list->model()->index(1, 0);
        const QImage grab = view->viewport()->grab().toImage();
        const QRect area = view->visualRect(entry) & grab.rect();
        QVERIFY(!area.isEmpty());
        const QRect ink = inkIn(grab, area, grab.pixel(area.right(), area.center().y()));
        const QRect expected = QFontMetrics(window::ShippedFont(window::StoredFontPixels, false))
                                   .tightBoundingRect(entry.data().toString());
        QVERIFY2(qAbs(ink.width() - expected.width()) <= 2 && qAbs(ink.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1: the entry's ink is %2x%3, its text %4x%5")
                                .arg(QLatin1String(name))
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(expected.width())
                                .arg(expected.height())));
        list->hidePopup();
    }
}

// Each caption fits the room its control gives the text.
void TestFonts::captionsShowWhole()
{
    for (const window::ControlRow& row : window::Form1Controls) {
        if (row.caption.empty())
            continue;
        QWidget* const control = find(*form_, std::string(row.name).c_str());
        const QString text = strippedMnemonic(QString::fromUtf8(row.caption.data(), int(row.caption.size())));
        const int textWidth = control->fontMetrics().horizontalAdvance(text);
        int room = 0;
        switch (row.kind) {
        case window::ControlKind::OptionButton: {
            QStyleOptionButton option;
            option.initFrom(control);
            option.text = text;
            room = control->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, control).width();
            break;
        }
        case window::ControlKind::CommandButton: {
            QStyleOptionButton option;
            option.initFrom(control);
            option.text = text;
            room = control->style()->subElementRect(QStyle::SE_PushButtonContents, &option, control).width();
            break;
        }
        case window::ControlKind::Frame:
            // The caption stands about 8 pixels in from either side of the border.
            room = control->width() - 2 * 8;
            break;
        case window::ControlKind::Label:
            // A label grows with its text; whole is clear of its neighbours.
            checkLabelClear(*control, row, text);
            continue;
        case window::ControlKind::DropDownList:
        case window::ControlKind::ImageBox: break;
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(textWidth <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 pixels of text in %4")
                                                   .arg(control->objectName(), text)
                                                   .arg(textWidth)
                                                   .arg(room)));
    }
}

// The text drawn from the label's stored corner keeps a pixel from every other
// control of its container and stays inside the container.
void TestFonts::checkLabelClear(const QWidget& label, const window::ControlRow& row, const QString& text)
{
    const QRect textRect(window::PixelRect(row).topLeft(),
                         label.fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text).size());
    const QWidget* const container = label.parentWidget();
    QVERIFY2(container->rect().adjusted(1, 1, -1, -1).contains(textRect), qPrintable(label.objectName()));
    for (const QWidget* other : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == &label || other->inherits("window::Line"))
            continue;
        QVERIFY2(!textRect.adjusted(-1, -1, 1, 1).intersects(other->geometry()),
                 qPrintable(QStringLiteral("%1 \"%2\" (%3 pixels wide) touches %4")
                                .arg(label.objectName(), text)
                                .arg(textRect.width())
                                .arg(other->objectName())));
    }
}

// The widest sentence any voltage type and resistor give.
void TestFonts::potentiometerSentenceEndsLeftOfReset()
{
    auto* const label8 = find<QLabel>(*form_, "Label8");
    const QFontMetrics metrics(label8->font());
    const calculator::VoltageType* widestType = nullptr;
    QString widestResistor;
    int widest = 0;
    for (const calculator::VoltageType& type : calculator::VoltageTypes) {
        for (const std::string_view resistor : calculator::ResistorList) {
            const auto outcome = calculator::CalculateUout(resistor, type.ubText);
            if (!outcome.label8)
                continue;
            const int width
                = metrics.boundingRect(QRect(), Qt::AlignLeft, QString::fromStdString(*outcome.label8)).width();
            if (width > widest) {
                widest = width;
                widestType = &type;
                widestResistor = QString::fromUtf8(resistor.data(), int(resistor.size()));
            }
        }
    }
    QVERIFY(widestType);

    QTest::mouseClick(find(*form_, std::string(widestType->option).c_str()), Qt::LeftButton);
    QVERIFY(fixture::pick(find<QComboBox>(*form_, "RR"), widestResistor));
    QTest::mouseClick(find(*form_, "Command2"), Qt::LeftButton);

    QCOMPARE(label8->text().count(QLatin1Char('\n')), 1);
    const QRect text = metrics.boundingRect(QRect(), Qt::AlignLeft, label8->text());
    QCOMPARE(text.width(), widest);
    QVERIFY(label8->width() >= text.width() && label8->height() >= text.height());
    const QWidget* const reset = find(*form_, "Command4");
    QVERIFY2(label8->x() + text.width() < reset->x(),
             qPrintable(QStringLiteral("the sentence ends at %1, Reset starts at %2")
                            .arg(label8->x() + text.width())
                            .arg(reset->x())));
    QVERIFY(label8->geometry().bottom() < form_->height());
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
