#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {

// The standard 16-colour palette as an icon file stores it: blue, green, red, zero.
const quint8 StandardPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Byte by byte, so that a short file reads as zeros past its end instead of beyond it.
quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | (at + i < bytes.size() ? quint8(bytes.at(at + i)) : 0u);
    return value;
}

quint16 word(const QByteArray& bytes, int at)
{
    return quint16(littleEndian(bytes, at, 2));
}

quint32 dword(const QByteArray& bytes, int at)
{
    return littleEndian(bytes, at, 4);
}

QByteArray iconBytes()
{
    // A file that cannot be opened gives an empty array, which the size check in fileLayout()
    // rejects.
    QFile file(QStringLiteral(":/pictures/icon.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage iconImage(int size)
{
    // jumpToImage() selects the image that the next read() decodes. An image that fails to decode
    // has width 0 and is passed over; if no width fits, the result is null, so callers check for
    // that before reading pixels.
    QImageReader reader(QStringLiteral(":/pictures/icon.ico"));
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        QImage image = reader.read();
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void fileLayout_data();
    void fileLayout();
    void qtReadsBothSizes();
    void pixels_data();
    void pixels();
    void textRows_data();
    void textRows();
    void largeIconsRepeatEachPixel_data();
    void largeIconsRepeatEachPixel();
};

void WindowIconTest::fileLayout_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("size");
    QTest::newRow("32 x 32 first") << 0 << 32;
    QTest::newRow("16 x 16 second") << 1 << 16;
}

// Each image: 4 bits per pixel, the standard palette, and an AND mask of zeros, which
// leaves no pixel transparent.
void WindowIconTest::fileLayout()
{
    QFETCH(int, entry);
    QFETCH(int, size);
    const QByteArray bytes = iconBytes();
    QVERIFY(bytes.size() > 6);
    QCOMPARE(word(bytes, 0), quint16(0));
    QCOMPARE(word(bytes, 2), quint16(1));
    QCOMPARE(word(bytes, 4), quint16(2));

    const int directory = 6 + 16 * entry;
    QCOMPARE(int(quint8(bytes[directory])), size);
    QCOMPARE(int(quint8(bytes[directory + 1])), size);
    QCOMPARE(int(quint8(bytes[directory + 2])), 16);
    QCOMPARE(word(bytes, directory + 6), quint16(4));
    const int length = int(dword(bytes, directory + 8));
    const int offset = int(dword(bytes, directory + 12));
    QVERIFY(offset + length <= bytes.size());

    QCOMPARE(dword(bytes, offset), quint32(40));
    QCOMPARE(dword(bytes, offset + 4), quint32(size));
    QCOMPARE(dword(bytes, offset + 8), quint32(2 * size));
    QCOMPARE(word(bytes, offset + 12), quint16(1));
    QCOMPARE(word(bytes, offset + 14), quint16(4));
    QCOMPARE(dword(bytes, offset + 16), quint32(0)); // uncompressed

    const int palette = offset + 40;
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(quint8(bytes[palette + 4 * i]), StandardPalette[i][2]);
        QCOMPARE(quint8(bytes[palette + 4 * i + 1]), StandardPalette[i][1]);
        QCOMPARE(quint8(bytes[palette + 4 * i + 2]), StandardPalette[i][0]);
        QCOMPARE(quint8(bytes[palette + 4 * i + 3]), quint8(0));
    }

    const int colourRow = size / 2; // 4 bits a pixel; both widths fill whole 4-byte rows
    const int maskRow = 4; // 1 bit a pixel, rows padded to 4 bytes
    const int mask = palette + 64 + colourRow * size;
    QCOMPARE(length, 40 + 64 + (colourRow + maskRow) * size);
    QCOMPARE(bytes.mid(mask, maskRow * size), QByteArray(maskRow * size, '\0'));
}

void WindowIconTest::qtReadsBothSizes()
{
    QImageReader reader(QStringLiteral(":/pictures/icon.ico"));
    QCOMPARE(reader.imageCount(), 2);
    QSet<int> widths;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        widths.insert(image.width());
        // Alpha is read from the image as decoded, without the RGB32 conversion of iconImage(),
        // which would make it 255 in any case.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);
    }
    // The parentheses round the set keep the macro from splitting its arguments at the comma
    // between the braces.
    QCOMPARE(widths, (QSet<int>{16, 32}));

    const QIcon icon(QStringLiteral(":/pictures/icon.ico"));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
}

void WindowIconTest::pixels_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    const QColor yellow(255, 255, 0);
    const QColor black(0, 0, 0);
    const QColor grey(192, 192, 192);

    QTest::newRow("32: frame top left") << 32 << QPoint(0, 0) << black;
    QTest::newRow("32: frame bottom right") << 32 << QPoint(31, 31) << black;
    QTest::newRow("32: frame left middle") << 32 << QPoint(0, 16) << black;
    QTest::newRow("32: yellow inside frame") << 32 << QPoint(1, 1) << yellow;
    QTest::newRow("32: yellow below the common lead") << 32 << QPoint(15, 30) << yellow;
    QTest::newRow("32: wire input end") << 32 << QPoint(3, 18) << black;
    QTest::newRow("32: before wire") << 32 << QPoint(2, 18) << yellow;
    QTest::newRow("32: wire output end") << 32 << QPoint(27, 18) << black;
    QTest::newRow("32: after wire") << 32 << QPoint(28, 18) << yellow;
    QTest::newRow("32: triangle left edge top") << 32 << QPoint(9, 12) << black;
    QTest::newRow("32: triangle left edge bottom") << 32 << QPoint(9, 24) << black;
    QTest::newRow("32: above triangle") << 32 << QPoint(9, 11) << yellow;
    QTest::newRow("32: triangle inside") << 32 << QPoint(12, 16) << grey;
    QTest::newRow("32: apex") << 32 << QPoint(21, 18) << black;
    QTest::newRow("32: beside apex above") << 32 << QPoint(21, 16) << yellow;
    QTest::newRow("32: common lead end") << 32 << QPoint(15, 29) << black;
    QTest::newRow("32: beside common lead") << 32 << QPoint(14, 27) << yellow;

    // The small image has black along its right and bottom edges only, unlike the frame round the
    // large one.
    QTest::newRow("16: right edge") << 16 << QPoint(15, 0) << black;
    QTest::newRow("16: bottom edge") << 16 << QPoint(0, 15) << black;
    QTest::newRow("16: no top edge") << 16 << QPoint(7, 0) << yellow;
    QTest::newRow("16: no left edge") << 16 << QPoint(0, 7) << yellow;
    QTest::newRow("16: wire input end") << 16 << QPoint(1, 8) << black;
    QTest::newRow("16: wire output end") << 16 << QPoint(12, 8) << black;
    QTest::newRow("16: after wire") << 16 << QPoint(13, 8) << yellow;
    QTest::newRow("16: triangle left edge") << 16 << QPoint(4, 6) << black;
    QTest::newRow("16: triangle left edge bottom") << 16 << QPoint(4, 11) << black;
    QTest::newRow("16: triangle inside") << 16 << QPoint(5, 9) << grey;
    QTest::newRow("16: common lead end") << 16 << QPoint(7, 13) << black;
    QTest::newRow("16: below common lead") << 16 << QPoint(7, 14) << yellow;
}

void WindowIconTest::pixels()
{
    QFETCH(int, size);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const QImage image = iconImage(size);
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(at), colour);
}

void WindowIconTest::textRows_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

// The text rows hold navy letters in the large image, black blocks in the small one.
void WindowIconTest::textRows()
{
    QFETCH(int, size);
    const QImage image = iconImage(size);
    QVERIFY(!image.isNull());
    const QRect text = size == 32 ? QRect(QPoint(4, 2), QPoint(26, 9)) : QRect(QPoint(1, 1), QPoint(12, 4));
    const QRgb ink = size == 32 ? qRgb(0, 0, 128) : qRgb(0, 0, 0);
    QRect inked;
    // The last column is left out because the small image's right edge is black, the same colour
    // as its text. The scan ends one row below the text, row 5 in the small image, before the
    // triangle whose left edge is black in row 6. Text running one row too low still enlarges the
    // bounds and fails.
    for (int y = 0; y <= text.bottom() + 1; ++y)
        for (int x = 0; x < size - 1; ++x)
            if (image.pixel(x, y) == ink)
                inked |= QRect(x, y, 1, 1);
    QCOMPARE(inked, text);
}

void WindowIconTest::largeIconsRepeatEachPixel_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("64") << 64;
    QTest::newRow("128") << 128;
    QTest::newRow("256") << 256;
}

// The desktop's larger icons are the 32-pixel image with every pixel made a square.
void WindowIconTest::largeIconsRepeatEachPixel()
{
    QFETCH(int, size);
    const QImage source = QImage(QStringLiteral(":/pictures/icon-32.png"), "PNG");
    QCOMPARE(source.size(), QSize(32, 32));
    const QImage large = QImage(QStringLiteral(LARGE_ICONS_DIR "/icon-%1.png").arg(size), "PNG");
    QCOMPARE(large.size(), QSize(size, size));
    const int factor = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (large.pixel(x, y) != source.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, its source pixel %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(large.pixel(x, y), 8, 16)
                                     .arg(source.pixel(x / factor, y / factor), 8, 16)));
}

// QIcon works with pixmaps, which need an application object, so this macro creates one before the
// tests run.
QTEST_MAIN(WindowIconTest)
#include "tst_window_icon.moc"
