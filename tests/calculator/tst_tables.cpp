#include "calculator/number_text.h"
#include "calculator/output_voltage_list.h"
#include "calculator/tables.h"

#include <QtTest>

#include <iterator>
#include <string>
#include <string_view>

using calculator::CurrentTypes;
using calculator::ReadNumberText;
using calculator::ResistorList;
using calculator::VoltageTypes;

namespace {

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

class CountingList : public calculator::ListFillTarget {
public:
    void AddItem(const std::string&) override { ++entries; }
    void HandlePendingEvents() override { }
    int entries = 0;
};

} // namespace

class TestTables : public QObject {
    Q_OBJECT

private slots:
    void voltageTypes_data();
    void voltageTypes();
    void currentTypes_data();
    void currentTypes();
    void packagePicturesInSettingOrder();
    void resistorList_data();
    void resistorList();
    void resistorValuesRiseStrictly();
    void quiescentCurrent();
};

void TestTables::voltageTypes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("ubText");
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<QString>("circuitShown");
    QTest::addColumn<QString>("circuitHidden");
    QTest::addColumn<int>("listEntries");

    QTest::newRow("7805") << 0 << "Option1"
                          << "7805" << 78 << "5"
                          << "5,0"
                          << "Image1"
                          << "Image8" << 351;
    QTest::newRow("7806") << 1 << "Option2"
                          << "7806" << 78 << "6"
                          << "6,0"
                          << "Image1"
                          << "Image8" << 341;
    QTest::newRow("7808") << 2 << "Option3"
                          << "7808" << 78 << "8"
                          << "8,0"
                          << "Image1"
                          << "Image8" << 321;
    QTest::newRow("7809") << 3 << "Option4"
                          << "7809" << 78 << "9"
                          << "9,0"
                          << "Image1"
                          << "Image8" << 311;
    QTest::newRow("7810") << 4 << "Option5"
                          << "7810" << 78 << "10"
                          << "10,0"
                          << "Image1"
                          << "Image8" << 301;
    QTest::newRow("7812") << 5 << "Option6"
                          << "7812" << 78 << "12"
                          << "12,0"
                          << "Image1"
                          << "Image8" << 281;
    QTest::newRow("7815") << 6 << "Option7"
                          << "7815" << 78 << "15"
                          << "15,0"
                          << "Image1"
                          << "Image8" << 251;
    QTest::newRow("7818") << 7 << "Option8"
                          << "7818" << 78 << "18"
                          << "18,0"
                          << "Image1"
                          << "Image8" << 221;
    QTest::newRow("7824") << 8 << "Option9"
                          << "7824" << 78 << "24"
                          << "24,0"
                          << "Image1"
                          << "Image8" << 161;
    QTest::newRow("7905") << 9 << "Option16"
                          << "7905" << 79 << "5"
                          << "5,0"
                          << "Image8"
                          << "Image1" << 351;
    QTest::newRow("7906") << 10 << "Option17"
                          << "7906" << 79 << "6"
                          << "6,0"
                          << "Image8"
                          << "Image1" << 341;
    QTest::newRow("7908") << 11 << "Option18"
                          << "7908" << 79 << "8"
                          << "8,0"
                          << "Image8"
                          << "Image1" << 321;
    QTest::newRow("7909") << 12 << "Option19"
                          << "7909" << 79 << "9"
                          << "9,0"
                          << "Image8"
                          << "Image1" << 311;
    QTest::newRow("7910") << 13 << "Option20"
                          << "7910" << 79 << "10"
                          << "10,0"
                          << "Image8"
                          << "Image1" << 301;
    QTest::newRow("7912") << 14 << "Option21"
                          << "7912" << 79 << "12"
                          << "12,0"
                          << "Image8"
                          << "Image1" << 281;
    QTest::newRow("7915") << 15 << "Option22"
                          << "7915" << 79 << "15"
                          << "15,0"
                          << "Image8"
                          << "Image1" << 251;
    QTest::newRow("7918") << 16 << "Option23"
                          << "7918" << 79 << "18"
                          << "18,0"
                          << "Image8"
                          << "Image1" << 221;
    QTest::newRow("7924") << 17 << "Option24"
                          << "7924" << 79 << "24"
                          << "24,0"
                          << "Image8"
                          << "Image1" << 161;
}

void TestTables::voltageTypes()
{
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(int, series);
    QFETCH(QString, ubText);
    QFETCH(QString, firstEntry);
    QFETCH(QString, circuitShown);
    QFETCH(QString, circuitHidden);
    QFETCH(int, listEntries);

    const auto& type = VoltageTypes.at(std::size_t(row));
    QCOMPARE(q(type.option), option);
    QCOMPARE(q(type.caption), caption);
    QCOMPARE(type.series, series);
    QCOMPARE(q(type.ubText), ubText);
    QCOMPARE(q(type.firstEntry), firstEntry);
    QCOMPARE(q(type.circuitShown), circuitShown);
    QCOMPARE(q(type.circuitHidden), circuitHidden);

    // The row's fields must agree with one another, not only with the rows above.
    QCOMPARE(q(type.firstEntry), q(type.ubText) + QStringLiteral(",0"));
    QCOMPARE(q(type.caption), QString::number(type.series) + q(type.ubText).rightJustified(2, QChar('0')));
    QCOMPARE(q(type.circuitShown), type.series == 78 ? QStringLiteral("Image1") : QStringLiteral("Image8"));
    QVERIFY(type.circuitShown != type.circuitHidden);
    QVERIFY(ReadNumberText(type.ubText).has_value());

    CountingList list;
    std::string text2;
    calculator::FillOutputVoltageList(text2, list, type.firstEntry, 40.0);
    QCOMPARE(list.entries, listEntries);
}

void TestTables::currentTypes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ratedCurrent");
    QTest::addColumn<QString>("packagePicture");

    QTest::newRow("78Lxx") << 0 << "Option10"
                           << "78Lxx"
                           << "100mA"
                           << "Image4";
    QTest::newRow("78Mxx") << 1 << "Option11"
                           << "78Mxx"
                           << "500mA"
                           << "Image3";
    QTest::newRow("78xx") << 2 << "Option12"
                          << "78xx"
                          << "1000mA"
                          << "Image2";
    QTest::newRow("79Lxx") << 3 << "Option13"
                           << "79Lxx"
                           << "100mA"
                           << "Image5";
    QTest::newRow("79Mxx") << 4 << "Option14"
                           << "79Mxx"
                           << "500mA"
                           << "Image6";
    QTest::newRow("79xx") << 5 << "Option15"
                          << "79xx"
                          << "1000mA"
                          << "Image7";
}

void TestTables::currentTypes()
{
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(QString, ratedCurrent);
    QFETCH(QString, packagePicture);

    const auto& type = CurrentTypes.at(std::size_t(row));
    QCOMPARE(q(type.option), option);
    QCOMPARE(q(type.caption), caption);
    QCOMPARE(q(type.ratedCurrent), ratedCurrent);
    QCOMPARE(q(type.packagePicture), packagePicture);
}

void TestTables::packagePicturesInSettingOrder()
{
    QStringList pictures;
    for (const auto picture : calculator::PackagePictures)
        pictures << q(picture);
    QCOMPARE(pictures, QStringList({"Image2", "Image3", "Image4", "Image5", "Image6", "Image7"}));

    // Every row's picture is one that the setting order reaches.
    for (const auto& type : CurrentTypes)
        QVERIFY(pictures.contains(q(type.packagePicture)));
}

void TestTables::resistorList_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    const char* const texts[] = {
        "1,0",  "1,2",  "1,5",  "1,8",  "2,2",  "2,7",  "3,3",  "3,9",  "4,7",  "5,6",  "6,8", "8,2",
        "10",   "12",   "15",   "18",   "22",   "27",   "33",   "39",   "47",   "56",   "68",  "82",
        "100",  "120",  "150",  "180",  "220",  "270",  "330",  "390",  "470",  "560",  "680", "820",
        "1000", "1200", "1500", "1800", "2200", "2700", "3300", "3900", "4700", "5600",
    };
    static_assert(std::size(texts) == std::tuple_size_v<decltype(ResistorList)>);
    for (int i = 0; i < int(std::size(texts)); ++i)
        QTest::newRow(qPrintable(QStringLiteral("position %1: %2").arg(i + 1).arg(texts[i]))) << i + 1 << texts[i];
}

void TestTables::resistorList()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QCOMPARE(q(ResistorList.at(std::size_t(position - 1))), text);
}

void TestTables::resistorValuesRiseStrictly()
{
    double previous = 0.0;
    for (const auto text : ResistorList) {
        const auto value = ReadNumberText(text);
        QVERIFY2(value.has_value(), qPrintable(q(text)));
        QVERIFY2(*value > previous, qPrintable(q(text)));
        QVERIFY2(*value >= 1.0, qPrintable(q(text)));
        // One decimal below ten ohm, whole numbers from there on.
        QCOMPARE(q(text).contains(QChar(',')), *value < 10.0);
        previous = *value;
    }
}

void TestTables::quiescentCurrent()
{
    QVERIFY(calculator::QuiescentCurrent == 0.006);
}

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
