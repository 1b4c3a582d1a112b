#include <QFile>
#include <QImage>
#include <QSet>
#include <QVector>
#include <QtEndian>
#include <QtTest>

namespace {

// qRgb() sets alpha to 255, the value pixel() gives for the RGB32 images of picture(), so these
// constants can be compared with pixels as whole numbers.
const QRgb Background = qRgb(255, 255, 128);
const QRgb Black = qRgb(0, 0, 0);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb DarkGrey = qRgb(128, 128, 128);

QImage picture(const QString& name)
{
    return QImage(QStringLiteral(":/pictures/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
}

// Both corners belong to the rectangle, so the numbers are the first and last pixels themselves:
// span(99, 96, 109, 120) is 11 wide and 25 high, and its right() is 109.
QRect span(int x0, int y0, int x1, int y1)
{
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

bool isBlack(const QImage& image, int x, int y)
{
    return image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == 0;
}

// The pixels one step outside the rectangle.
QVector<QPoint> ring(const QRect& box)
{
    QVector<QPoint> points;
    const QRect outer = box.adjusted(-1, -1, 1, 1);
    for (int x = outer.left(); x <= outer.right(); ++x)
        points << QPoint(x, outer.top()) << QPoint(x, outer.bottom());
    for (int y = box.top(); y <= box.bottom(); ++y)
        points << QPoint(outer.left(), y) << QPoint(outer.right(), y);
    return points;
}

QRect blackBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isBlack(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void probe(const char* picture, const char* what, int x, int y, QRgb colour)
{
    QTest::newRow(qPrintable(QStringLiteral("%1 %2 (%3,%4)").arg(picture, what).arg(x).arg(y)))
        << QString::fromLatin1(picture) << QPoint(x, y) << colour;
}

// A terminal: a ring 7 pixels across, open inside, nothing past it.
void terminal(const char* picture, int x, int y)
{
    probe(picture, "terminal centre", x, y, Background);
    probe(picture, "terminal inside", x - 2, y - 1, Background);
    probe(picture, "terminal ring left", x - 3, y, Black);
    probe(picture, "terminal ring right", x + 3, y, Black);
    probe(picture, "terminal ring top", x, y - 3, Black);
    probe(picture, "terminal ring bottom", x, y + 3, Black);
    probe(picture, "terminal outside corner", x - 3, y - 3, Background);
    probe(picture, "terminal outside top", x, y - 4, Background);
}

// A junction: a dot 5 pixels across with its corners off.
void junction(const char* picture, int x, int y)
{
    probe(picture, "junction centre", x, y, Black);
    probe(picture, "junction left", x - 2, y, Black);
    probe(picture, "junction right", x + 2, y, Black);
    probe(picture, "junction top", x, y - 2, Black);
    probe(picture, "junction bottom", x, y + 2, Black);
    probe(picture, "junction off corner", x - 2, y - 2, Background);
    probe(picture, "junction off corner", x + 2, y + 2, Background);
}

// A capacitor: two plates 15 by 3, 3 pixels apart, across a vertical wire.
void capacitor(const char* picture, int x, int top)
{
    probe(picture, "capacitor wire above", x, top - 1, Black);
    probe(picture, "capacitor upper plate left", x - 7, top, Black);
    probe(picture, "capacitor upper plate right", x + 7, top + 2, Black);
    probe(picture, "capacitor beside upper plate", x - 8, top + 1, Background);
    probe(picture, "capacitor beside upper plate", x + 8, top + 1, Background);
    probe(picture, "capacitor above plate", x - 7, top - 1, Background);
    probe(picture, "capacitor gap", x, top + 3, Background);
    probe(picture, "capacitor gap", x, top + 5, Background);
    probe(picture, "capacitor lower plate left", x - 7, top + 6, Black);
    probe(picture, "capacitor lower plate right", x + 7, top + 8, Black);
    probe(picture, "capacitor below plate", x + 7, top + 9, Background);
    probe(picture, "capacitor wire below", x, top + 9, Black);
}

// A resistor: a 2-pixel black outline round light grey, wires at the middles of its ends.
void resistor(const char* picture, const QRect& box)
{
    const int x = box.center().x();
    const int y = box.center().y();
    probe(picture, "resistor outline corner", box.left(), box.top(), Black);
    probe(picture, "resistor outline corner", box.right(), box.bottom(), Black);
    probe(picture, "resistor outline left", box.left() + 1, y, Black);
    probe(picture, "resistor outline right", box.right() - 1, y, Black);
    probe(picture, "resistor outline top", x, box.top() + 1, Black);
    probe(picture, "resistor outline bottom", x, box.bottom() - 1, Black);
    probe(picture, "resistor fill edge", box.left() + 2, box.top() + 2, LightGrey);
    probe(picture, "resistor fill centre", x, y, LightGrey);
    probe(picture, "resistor fill edge", box.right() - 2, box.bottom() - 2, LightGrey);
    probe(picture, "resistor outside left", box.left() - 1, y, Background);
    probe(picture, "resistor outside right", box.right() + 1, y, Background);
    probe(picture, "resistor outside top corner", box.left(), box.top() - 1, Background);
    probe(picture, "resistor wire above", x, box.top() - 1, Black);
    probe(picture, "resistor wire below", x, box.bottom() + 1, Black);
}

// A regulator: a triangle with its vertical edge 33 high and its apex 32 to the right.
void regulator(const char* picture, int left, int top)
{
    const int middle = top + 16;
    probe(picture, "regulator edge top", left, top, Black);
    probe(picture, "regulator edge bottom", left, top + 32, Black);
    probe(picture, "regulator edge middle", left, middle - 5, Black);
    probe(picture, "regulator above edge", left, top - 1, Background);
    probe(picture, "regulator below edge", left, top + 33, Background);
    probe(picture, "regulator before edge", left - 1, top + 2, Background);
    probe(picture, "regulator fill", left + 2, middle + 8, LightGrey);
    probe(picture, "regulator fill", left + 24, middle, LightGrey);
    probe(picture, "regulator apex", left + 32, middle, Black);
    probe(picture, "regulator above apex", left + 32, middle - 2, Background);
    // Two columns left of the middle, clear of the common pin's wire: the edges lie 9 rows off.
    const int x = left + 14;
    probe(picture, "regulator above upper edge", x, middle - 10, Background);
    probe(picture, "regulator upper edge", x, middle - 9, Black);
    probe(picture, "regulator upper edge", x, middle - 8, Black);
    probe(picture, "regulator inside upper edge", x, middle - 7, LightGrey);
    probe(picture, "regulator inside lower edge", x, middle + 7, LightGrey);
    probe(picture, "regulator lower edge", x, middle + 8, Black);
    probe(picture, "regulator lower edge", x, middle + 9, Black);
    probe(picture, "regulator below lower edge", x, middle + 10, Background);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void probes_data();
    void probes();
    void labels_data();
    void labels();
    void marks_data();
    void marks();
    void plusSigns_data();
    void plusSigns();
    void groundSigns_data();
    void groundSigns();
    void packageDrawingsShared_data();
    void packageDrawingsShared();
};

void PicturesTest::format_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("circuit");
    QTest::newRow("Image1 positive circuit") << "Image1" << QSize(220, 167) << true;
    QTest::newRow("Image8 negative circuit") << "Image8" << QSize(220, 167) << true;
    for (const char* name : {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7"})
        QTest::newRow(qPrintable(QStringLiteral("%1 package").arg(name))) << name << QSize(167, 167) << false;
}

// Each picture is a true-colour PNG of 8 bits per channel without alpha or palette,
// holding exactly the colours its kind allows, each of them used.
void PicturesTest::format()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, circuit);

    // The file is read as bytes first, because picture() converts what it decodes and so no longer
    // shows how the pixels were stored.
    QFile file(QStringLiteral(":/pictures/%1.png").arg(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    // A PNG opens with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type.
    // That puts the type at 12 and the header's fields after it: width at 16, height at 20, bit
    // depth at 24 and colour type at 25, with the numbers in big-endian order.
    QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(size.width()));
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(size.height()));
    QCOMPARE(int(quint8(bytes[24])), 8); // bit depth
    QCOMPARE(int(quint8(bytes[25])), 2); // colour type: RGB, no alpha, no palette
    // Colour type 2 alone does not rule these out: the format lets an RGB file carry a suggested
    // palette or one transparent colour.
    QVERIFY(!bytes.contains("PLTE"));
    QVERIFY(!bytes.contains("tRNS"));

    const QImage image = picture(name);
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    // The sets are compared as a whole, so one blended pixel from smoothed edges fails the test
    // just as a missing colour does. Dark grey belongs to the package drawings alone.
    QSet<QRgb> expected{Background, Black, LightGrey};
    if (!circuit)
        expected.insert(DarkGrey);
    QCOMPARE(colours, expected);
}

void PicturesTest::probes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    const char* positive = "Image1";
    terminal(positive, 20, 32);
    terminal(positive, 192, 32);
    terminal(positive, 20, 140);
    terminal(positive, 192, 140);
    junction(positive, 56, 32);
    junction(positive, 148, 32);
    junction(positive, 104, 72);
    junction(positive, 104, 140);
    regulator(positive, 88, 16);
    capacitor(positive, 56, 50);
    capacitor(positive, 148, 50);
    resistor(positive, span(99, 96, 109, 120));
    probe(positive, "input wire", 40, 32, Black);
    probe(positive, "input wire", 87, 32, Black);
    probe(positive, "beside input wire", 40, 31, Background);
    probe(positive, "output wire", 121, 32, Black);
    probe(positive, "output wire", 170, 32, Black);
    probe(positive, "beside output wire", 170, 33, Background);
    probe(positive, "input capacitor wire", 56, 40, Black);
    probe(positive, "input capacitor wire", 56, 65, Black);
    probe(positive, "output capacitor wire", 148, 65, Black);
    probe(positive, "common wire corner", 56, 72, Black);
    probe(positive, "common wire corner", 148, 72, Black);
    probe(positive, "common wire", 80, 72, Black);
    probe(positive, "beyond common wire", 55, 72, Background);
    probe(positive, "beyond common wire", 149, 72, Background);
    probe(positive, "below common wire", 80, 73, Background);
    probe(positive, "common pin wire", 104, 41, Black);
    probe(positive, "common pin wire", 104, 60, Black);
    probe(positive, "beside common pin wire", 105, 60, Background);
    probe(positive, "wire to R", 104, 85, Black);
    probe(positive, "wire below R", 104, 130, Black);
    probe(positive, "ground wire", 60, 140, Black);
    probe(positive, "ground wire", 150, 140, Black);
    probe(positive, "below ground wire", 60, 141, Background);
    probe(positive, "nothing below the ground sign", 104, 151, Background);

    const char* negative = "Image8";
    terminal(negative, 20, 26);
    terminal(negative, 192, 26);
    terminal(negative, 20, 134);
    terminal(negative, 192, 134);
    junction(negative, 104, 26);
    junction(negative, 104, 94);
    junction(negative, 56, 134);
    junction(negative, 148, 134);
    regulator(negative, 88, 118);
    capacitor(negative, 56, 108);
    capacitor(negative, 148, 108);
    resistor(negative, span(99, 46, 109, 70));
    probe(negative, "top wire", 60, 26, Black);
    probe(negative, "top wire", 150, 26, Black);
    probe(negative, "below top wire", 60, 27, Background);
    probe(negative, "wire to R", 104, 36, Black);
    probe(negative, "wire below R", 104, 82, Black);
    probe(negative, "common wire", 80, 94, Black);
    probe(negative, "common wire corner", 56, 94, Black);
    probe(negative, "common wire corner", 148, 94, Black);
    probe(negative, "beyond common wire", 55, 94, Background);
    probe(negative, "beyond common wire", 149, 94, Background);
    probe(negative, "above common wire corner", 56, 93, Background);
    probe(negative, "input capacitor wire", 56, 100, Black);
    probe(negative, "input capacitor wire", 56, 125, Black);
    probe(negative, "output capacitor wire", 148, 125, Black);
    probe(negative, "common pin wire", 104, 110, Black);
    probe(negative, "common pin wire", 104, 125, Black);
    probe(negative, "input side wire", 40, 134, Black);
    probe(negative, "input side wire", 87, 134, Black);
    probe(negative, "above input side wire", 40, 133, Background);
    probe(negative, "output side wire", 121, 134, Black);
    probe(negative, "output side wire", 170, 134, Black);
    probe(negative, "below output side wire", 170, 135, Background);
    probe(negative, "no wire below the regulator", 104, 155, Background);

    for (const char* to220 : {"Image2", "Image7"}) {
        probe(to220, "tab corner", 63, 18, Black);
        probe(to220, "tab corner", 101, 38, Black);
        probe(to220, "above tab", 82, 17, Background);
        probe(to220, "tab edge", 82, 18, Black);
        probe(to220, "tab face", 66, 21, LightGrey);
        probe(to220, "tab face", 98, 36, LightGrey);
        probe(to220, "tab side above notch", 63, 26, Black);
        probe(to220, "left notch", 63, 28, Background);
        probe(to220, "left notch", 64, 28, Background);
        probe(to220, "left notch floor", 65, 28, Black);
        probe(to220, "right notch", 101, 28, Background);
        probe(to220, "right notch", 100, 28, Background);
        probe(to220, "right notch floor", 99, 28, Black);
        probe(to220, "hole", 81, 28, Background);
        probe(to220, "hole", 78, 25, Background);
        probe(to220, "hole rim left", 75, 28, Black);
        probe(to220, "hole rim right", 88, 29, Black);
        probe(to220, "hole rim top", 81, 22, Black);
        probe(to220, "hole rim bottom", 82, 35, Black);
        probe(to220, "tab beside hole", 74, 28, LightGrey);
        probe(to220, "top face", 80, 40, DarkGrey);
        probe(to220, "top face slant", 62, 39, DarkGrey);
        probe(to220, "before top face slant", 61, 39, Background);
        probe(to220, "top face slant", 59, 41, DarkGrey);
        probe(to220, "before top face slant", 58, 41, Background);
        probe(to220, "front face edge", 59, 60, Black);
        probe(to220, "front face edge", 96, 60, Black);
        probe(to220, "front face edge", 77, 42, Black);
        probe(to220, "front face edge", 77, 79, Black);
        probe(to220, "front face", 60, 43, LightGrey);
        probe(to220, "front face", 77, 60, LightGrey);
        probe(to220, "front face", 95, 78, LightGrey);
        probe(to220, "beside front face", 58, 60, Background);
        probe(to220, "right face", 97, 60, DarkGrey);
        probe(to220, "right face", 99, 77, DarkGrey);
        probe(to220, "right face edge", 100, 60, Black);
        probe(to220, "beside right face", 101, 60, Background);
        probe(to220, "below right face", 98, 78, Background);
        for (const int left : {65, 77, 89}) {
            probe(to220, "lead broad part", left, 80, Black);
            probe(to220, "lead broad part", left + 5, 89, Black);
            probe(to220, "beside lead broad part", left - 1, 85, Background);
            probe(to220, "beside lead broad part", left + 6, 85, Background);
            probe(to220, "lead", left + 2, 90, Black);
            probe(to220, "lead", left + 3, 111, Black);
            probe(to220, "beside lead", left + 1, 100, Background);
            probe(to220, "beside lead", left + 4, 100, Background);
            probe(to220, "below lead", left + 2, 112, Background);
        }
    }

    for (const char* smallTab : {"Image3", "Image6"}) {
        probe(smallTab, "tab corner", 63, 18, Black);
        probe(smallTab, "tab corner", 95, 51, Black);
        probe(smallTab, "above tab", 80, 17, Background);
        probe(smallTab, "beside tab", 62, 30, Background);
        probe(smallTab, "beside tab", 96, 30, Background);
        probe(smallTab, "tab face", 64, 19, LightGrey);
        probe(smallTab, "tab face", 80, 45, LightGrey);
        probe(smallTab, "hole", 79, 26, Background);
        probe(smallTab, "hole rim left", 74, 26, Black);
        probe(smallTab, "hole rim right", 85, 27, Black);
        probe(smallTab, "hole rim top", 80, 21, Black);
        probe(smallTab, "hole rim bottom", 79, 32, Black);
        probe(smallTab, "tab beside hole", 73, 26, LightGrey);
        probe(smallTab, "neck", 80, 52, DarkGrey);
        probe(smallTab, "neck", 68, 53, DarkGrey);
        probe(smallTab, "neck end", 67, 52, Black);
        probe(smallTab, "neck end", 92, 53, Black);
        probe(smallTab, "beside neck", 66, 52, Background);
        probe(smallTab, "beside neck", 93, 53, Background);
        probe(smallTab, "body edge", 62, 70, Black);
        probe(smallTab, "body left band", 64, 70, LightGrey);
        probe(smallTab, "body line", 67, 70, Black);
        probe(smallTab, "body front", 68, 70, LightGrey);
        probe(smallTab, "body front", 83, 60, LightGrey);
        probe(smallTab, "body line", 84, 70, Black);
        probe(smallTab, "body right face", 85, 70, DarkGrey);
        probe(smallTab, "body right face", 91, 80, DarkGrey);
        probe(smallTab, "body line", 92, 70, Black);
        probe(smallTab, "body narrow band", 93, 70, DarkGrey);
        probe(smallTab, "body narrow band", 94, 60, DarkGrey);
        probe(smallTab, "body edge", 95, 70, Black);
        probe(smallTab, "beside body", 96, 70, Background);
        probe(smallTab, "beside body", 61, 70, Background);
        probe(smallTab, "body top", 75, 54, Black);
        probe(smallTab, "body bottom", 75, 87, Black);
        probe(smallTab, "cut corner", 62, 54, Background);
        probe(smallTab, "cut corner", 95, 54, Background);
        probe(smallTab, "cut corner", 62, 87, Background);
        probe(smallTab, "cut corner", 95, 87, Background);
        for (const int left : {66, 76, 86}) {
            probe(smallTab, "lead edge", left, 88, Black);
            probe(smallTab, "lead edge", left, 110, Black);
            probe(smallTab, "lead core", left + 1, 100, DarkGrey);
            probe(smallTab, "lead edge", left + 2, 110, Black);
            probe(smallTab, "lead end", left + 1, 121, Black);
            probe(smallTab, "beside lead", left - 1, 100, Background);
            probe(smallTab, "beside lead", left + 3, 100, Background);
            probe(smallTab, "below lead", left + 1, 122, Background);
        }
    }

    for (const char* to92 : {"Image4", "Image5"}) {
        probe(to92, "front face top edge", 99, 58, Black);
        probe(to92, "front face top edge", 84, 58, Black);
        probe(to92, "front face left edge", 83, 60, Black);
        probe(to92, "front face right edge", 115, 60, Black);
        probe(to92, "beside front face", 82, 60, Background);
        probe(to92, "front face", 92, 66, LightGrey);
        probe(to92, "front face", 102, 74, LightGrey);
        probe(to92, "front face lowest", 94, 78, Black);
        probe(to92, "front face lowest", 102, 78, Black);
        probe(to92, "below front face", 98, 79, Background);
        probe(to92, "front face rounded corner", 84, 77, Background);
        probe(to92, "front face rounded corner", 114, 77, Background);
        probe(to92, "top face upper edge", 103, 38, Black);
        probe(to92, "top face upper edge", 120, 38, Black);
        probe(to92, "top face upper edge", 135, 38, Black);
        probe(to92, "above top face", 120, 37, Background);
        probe(to92, "top face", 110, 48, LightGrey);
        probe(to92, "top face", 100, 56, LightGrey);
        probe(to92, "top face", 118, 40, LightGrey);
        probe(to92, "left of top face", 92, 45, Background);
        probe(to92, "right face", 118, 60, DarkGrey);
        probe(to92, "right face", 117, 64, DarkGrey);
        probe(to92, "beyond right face", 125, 60, Background);
        probe(to92, "beyond right face", 136, 38, Background);
        probe(to92, "left lead start", 88, 62, Black);
        probe(to92, "left lead end", 35, 100, Black);
        probe(to92, "middle lead start", 97, 70, Black);
        probe(to92, "middle lead bend", 93, 86, Black);
        probe(to92, "middle lead end", 67, 113, Black);
        probe(to92, "right lead start", 107, 62, Black);
        probe(to92, "right lead bend", 105, 77, Black);
        probe(to92, "right lead end", 100, 110, Black);
        probe(to92, "between the leads", 75, 95, Background);
        probe(to92, "between the leads", 98, 95, Background);
    }
}

void PicturesTest::probes()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    const QImage image = picture(name);
    // A point off the image, or a picture that did not load, must fail here, since pixel() has no
    // meaningful result for it.
    QVERIFY(image.valid(at));
    // A QColor made from a QRgb ignores the alpha byte, so red, green and blue alone decide.
    QCOMPARE(QColor(image.pixel(at)), QColor(colour));
}

void PicturesTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("openRight"); // a title's end is where its letters end

    const auto label = [](const char* picture, const char* text, const QRect& box, bool openRight = false) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 at %3,%4").arg(picture, text).arg(box.left()).arg(box.top())))
            << QString::fromLatin1(picture) << box << openRight;
    };
    label("Image1", "Ub", span(13, 15, 27, 24));
    label("Image1", "IC1", span(94, 29, 105, 35));
    label("Image1", "Uout", span(177, 15, 204, 24));
    label("Image1", "100nF", span(59, 40, 84, 46));
    label("Image1", "100nF", span(151, 40, 174, 46));
    label("Image1", "R", span(113, 103, 120, 112));
    label("Image1", "GND", span(9, 123, 34, 132));
    label("Image1", "GND", span(181, 123, 206, 132));
    label("Image8", "Ub", span(14, 11, 28, 20));
    label("Image8", "Ub", span(185, 11, 199, 20));
    label("Image8", "R", span(115, 55, 122, 64));
    label("Image8", "100nF", span(59, 98, 84, 104));
    label("Image8", "100nF", span(151, 99, 174, 105));
    label("Image8", "IC1", span(94, 131, 105, 137));
    label("Image8", "GND-In", span(10, 120, 44, 127));
    label("Image8", "GND-Out", span(161, 120, 204, 127));
    for (const char* name : {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7"})
        label(name, "title", span(16, 17, 56, 24), true);
}

// A label's letters reach every edge of its box and nothing black lies just outside it.
void PicturesTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(bool, openRight);
    const QImage image = picture(name);
    QRect ink = blackBounds(image, box.adjusted(-1, -1, 1, 1));
    if (openRight) {
        QVERIFY(ink.right() > box.left() + 20);
        box.setRight(ink.right());
        ink = blackBounds(image, box.adjusted(-1, -1, 1, 1));
    }
    QCOMPARE(ink, box);
    for (const QPoint& point : ring(box))
        QVERIFY2(!isBlack(image, point.x(), point.y()),
                 qPrintable(QStringLiteral("black at %1,%2").arg(point.x()).arg(point.y())));
}

void PicturesTest::marks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("pointsRight");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QRect>("leadEnd"); // where a lead ends at the mark; its pixels may touch it

    const auto mark = [](const char* picture, const char* what, const QRect& box, bool right, bool filled,
                         const QRect& leadEnd = QRect()) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(picture, what)))
            << QString::fromLatin1(picture) << box << right << filled << leadEnd;
    };
    mark("Image1", "input", span(68, 20, 84, 28), true, false);
    mark("Image1", "output", span(124, 20, 140, 28), true, true);
    mark("Image8", "input", span(68, 138, 84, 146), true, false);
    mark("Image8", "output", span(124, 138, 140, 146), true, true);
    mark("Image2", "input at left lead", span(41, 99, 62, 113), true, false);
    mark("Image2", "output at right lead", span(97, 98, 118, 112), true, true);
    mark("Image3", "input at left lead", span(39, 111, 60, 125), true, false);
    mark("Image3", "output at right lead", span(96, 111, 117, 125), true, true);
    mark("Image4", "output at left lead", span(22, 102, 43, 116), false, true, span(34, 99, 37, 101));
    mark("Image4", "input at right lead", span(96, 107, 117, 121), false, false, span(99, 104, 102, 110));
    mark("Image5", "input at middle lead", span(54, 116, 75, 130), false, false);
    mark("Image5", "output at right lead", span(92, 110, 113, 124), false, true, span(99, 104, 102, 110));
    mark("Image6", "input below the leads", span(70, 131, 91, 145), true, false);
    mark("Image6", "output at right lead", span(96, 111, 117, 125), true, true);
    mark("Image7", "input below the leads", span(72, 119, 93, 133), true, false);
    mark("Image7", "output at right lead", span(97, 98, 118, 112), true, true);
}

// A mark is a triangle filling its box: its base is a full column of black, its apex one
// pixel at mid-height; the input mark is open inside, the output mark solid.
void PicturesTest::marks()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(bool, pointsRight);
    QFETCH(bool, filled);
    QFETCH(QRect, leadEnd);
    const QImage image = picture(name);
    const auto markBlack = [&](int x, int y) { return isBlack(image, x, y) && !leadEnd.contains(x, y); };
    const int base = pointsRight ? box.left() : box.right();
    const int apex = pointsRight ? box.right() : box.left();
    const int inward = pointsRight ? 1 : -1;
    const int middle = box.center().y();

    for (int y = box.top(); y <= box.bottom(); ++y)
        QVERIFY2(isBlack(image, base, y), qPrintable(QStringLiteral("base open at row %1").arg(y)));
    QVERIFY(isBlack(image, apex, middle));
    QVERIFY(!isBlack(image, apex, middle - 1));
    QVERIFY(!isBlack(image, apex, middle + 1));
    QVERIFY(isBlack(image, base + inward, box.top()));
    QVERIFY(isBlack(image, base + inward, box.bottom()));
    QVERIFY(!markBlack(base + 4 * inward, box.top()));
    QVERIFY(!markBlack(apex - 4 * inward, box.top()));
    QVERIFY(!markBlack(apex - 4 * inward, box.bottom()));
    QCOMPARE(isBlack(image, base + 4 * inward, middle), filled);
    QCOMPARE(isBlack(image, (base + apex) / 2, middle), filled);
    QCOMPARE(isBlack(image, base + 2 * inward, middle - 2), filled);
    for (const QPoint& point : ring(box))
        QVERIFY2(!markBlack(point.x(), point.y()),
                 qPrintable(QStringLiteral("black at %1,%2").arg(point.x()).arg(point.y())));
}

void PicturesTest::plusSigns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    // The box must be square, and its side and the stroke both odd or both even, or the arms would
    // differ by a pixel: 8 with 2 leaves arms of 3, and 13 with 3 leaves arms of 5.
    QTest::addColumn<int>("stroke");
    QTest::newRow("Image8 common pin") << "Image8" << span(108, 117, 115, 124) << 2;
    QTest::newRow("Image5 left lead") << "Image5" << span(20, 100, 32, 112) << 3;
    QTest::newRow("Image6 left lead") << "Image6" << span(47, 111, 59, 123) << 3;
    QTest::newRow("Image7 left lead") << "Image7" << span(46, 100, 58, 112) << 3;
}

// A plus sign: two strokes of the given width crossing at the centre, arms of equal length.
void PicturesTest::plusSigns()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(int, stroke);
    const QImage image = picture(name);
    const int first = (box.width() - stroke) / 2;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool inColumn = x - box.left() >= first && x - box.left() < first + stroke;
            const bool inRow = y - box.top() >= first && y - box.top() < first + stroke;
            QVERIFY2(isBlack(image, x, y) == (inColumn || inRow),
                     qPrintable(QStringLiteral("wrong at %1,%2").arg(x).arg(y)));
        }
    for (const QPoint& point : ring(box))
        QVERIFY2(!isBlack(image, point.x(), point.y()),
                 qPrintable(QStringLiteral("black at %1,%2").arg(point.x()).arg(point.y())));
}

void PicturesTest::groundSigns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("strokeX");
    QTest::addColumn<int>("strokeTop");
    QTest::addColumn<QRect>("bar");
    QTest::newRow("Image1 common pin") << "Image1" << 112 << 44 << span(108, 52, 116, 54);
    // The junction at (104, 140) ends in row 142, so a stroke from row 143 starts right at the
    // dot.
    QTest::newRow("Image1 under the ground junction") << "Image1" << 104 << 143 << span(100, 148, 108, 150);
    QTest::newRow("Image2 middle lead") << "Image2" << 80 << 119 << span(74, 126, 86, 128);
    QTest::newRow("Image3 middle lead") << "Image3" << 77 << 126 << span(71, 133, 83, 135);
    QTest::newRow("Image4 middle lead") << "Image4" << 71 << 114 << span(64, 123, 78, 125);
}

// A ground sign: a stroke 1 pixel wide standing on the middle of a bar 3 rows thick.
void PicturesTest::groundSigns()
{
    QFETCH(QString, name);
    QFETCH(int, strokeX);
    QFETCH(int, strokeTop);
    QFETCH(QRect, bar);
    const QImage image = picture(name);
    // This checks the table's own numbers, not the picture: the stroke's column must be the bar's
    // middle.
    QCOMPARE(bar.center().x(), strokeX);
    for (int y = strokeTop; y < bar.top(); ++y) {
        QVERIFY(isBlack(image, strokeX, y));
        QVERIFY(!isBlack(image, strokeX - 1, y));
        QVERIFY(!isBlack(image, strokeX + 1, y));
    }
    // The row above the bar is left out because the stroke stands there; the sides and the row
    // below must be free of black. Bounds alone would accept a hollow bar, so the loop after this
    // asks for black in all its pixels.
    QCOMPARE(blackBounds(image, bar.adjusted(-1, 0, 1, 1)), bar);
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            QVERIFY(isBlack(image, x, y));
}

void PicturesTest::packageDrawingsShared_data()
{
    QTest::addColumn<QString>("positive");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QVector<QRect>>("marks"); // the marks of both pictures
    QTest::newRow("TO-220 78xx and 79xx")
        << "Image2"
        << "Image7"
        << QVector<QRect>{span(41, 99, 62, 113), span(74, 119, 86, 128), span(97, 98, 118, 112), span(46, 100, 58, 112),
                          span(72, 119, 93, 133)};
    QTest::newRow("small tab 78Mxx and 79Mxx")
        << "Image3"
        << "Image6"
        << QVector<QRect>{span(39, 111, 60, 125), span(71, 126, 83, 135), span(96, 111, 117, 125),
                          span(47, 111, 59, 123), span(70, 131, 91, 145)};
    QTest::newRow("TO-92 78Lxx and 79Lxx")
        << "Image4"
        << "Image5" << QVector<QRect>{span(22, 102, 43, 116), span(64, 114, 78, 125), span(96, 107, 117, 121),
                                      span(20, 100, 32, 112), span(54, 116, 75, 130), span(92, 110, 113, 124)};
}

// The 78 and the 79 picture of a package class differ only in their titles and marks.
void PicturesTest::packageDrawingsShared()
{
    QFETCH(QString, positive);
    QFETCH(QString, negative);
    QFETCH(QVector<QRect>, marks);
    const QImage first = picture(positive);
    const QImage second = picture(negative);
    QCOMPARE(first.size(), second.size());
    const QRect titles = span(16, 17, 60, 24);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const auto marked = [&] {
                for (const QRect& mark : marks)
                    if (mark.contains(x, y))
                        return true;
                return titles.contains(x, y);
            };
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++differing;
                QVERIFY2(marked(), qPrintable(QStringLiteral("drawings differ at %1,%2").arg(x).arg(y)));
            }
        }
    QVERIFY(differing > 0);
}

// The tests use images only, which need no application object. The generated moc file is included
// after this because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_APPLESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
