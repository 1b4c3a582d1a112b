#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <QtTest>

namespace {

const QRgb Background = qRgb(255, 255, 128);
const QRgb Black = qRgb(0, 0, 0);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb DarkGrey = qRgb(128, 128, 128);

QImage picture(const QString &name)
{
    return QImage(QStringLiteral(":/pictures/%1.png").arg(name));
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
};

void PicturesTest::format_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("circuit");
    QTest::newRow("Image1 positive circuit") << "Image1" << QSize(220, 167) << true;
    QTest::newRow("Image8 negative circuit") << "Image8" << QSize(220, 167) << true;
    for (const char *name : {"Image2", "Image3", "Image4", "Image5", "Image6", "Image7"})
        QTest::newRow(qPrintable(QStringLiteral("%1 package").arg(name))) << name << QSize(167, 167) << false;
}

// Each picture is a true-colour PNG of 8 bits per channel without alpha or palette,
// holding exactly the colours its kind allows, each of them used.
void PicturesTest::format()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, circuit);

    QFile file(QStringLiteral(":/pictures/%1.png").arg(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(size.width()));
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(size.height()));
    QCOMPARE(int(quint8(bytes[24])), 8); // bit depth
    QCOMPARE(int(quint8(bytes[25])), 2); // colour type: RGB, no alpha, no palette
    QVERIFY(!bytes.contains("PLTE"));
    QVERIFY(!bytes.contains("tRNS"));

    const QImage image = picture(name);
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    QSet<QRgb> expected{Background, Black, LightGrey};
    if (!circuit)
        expected.insert(DarkGrey);
    QCOMPARE(colours, expected);
}

QTEST_APPLESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
