#include "calculator/number_text.h"
#include "calculator/output_voltage_list.h"
#include "calculator/tables.h"
#include "tests/test_texts.h"

#include <QtTest>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

using calculator::CurrentTypes;
using calculator::ReadNumberText;
using calculator::ResistorList;
using calculator::VoltageTypes;
using texts::qs;

namespace {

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
    void resistorList();
    void resistorValuesRiseStrictly();
    void quiescentCurrent();
};

void TestTables::voltageTypes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("volts");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("option");

    // The nominal voltages are the one fact no rule derives; each series
    // has all nine, 78 in Option1 to Option9, 79 in Option16 to Option24.
    const int volts[] = {5, 6, 8, 9, 10, 12, 15, 18, 24};
    static_assert(2 * std::size(volts) == std::tuple_size_v<decltype(VoltageTypes)>);
    for (int row = 0; row < 18; ++row) {
        const int series = row < 9 ? 78 : 79;
        const int v = volts[row % 9];
        const int optionNumber = row < 9 ? row + 1 : row + 7;
        QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(series).arg(v, 2, 10, QChar('0'))))
            << row << v << series << QStringLiteral("Option%1").arg(optionNumber);
    }
}

void TestTables::voltageTypes()
{
    QFETCH(int, row);
    QFETCH(int, volts);
    QFETCH(int, series);
    QFETCH(QString, option);

    const auto& type = VoltageTypes.at(std::size_t(row));
    QCOMPARE(qs(type.option), option);
    QCOMPARE(qs(type.ubText), QString::number(volts));
    // The caption is the series followed by the voltage in two digits.
    QCOMPARE(qs(type.caption), QStringLiteral("%1%2").arg(series).arg(volts, 2, 10, QChar('0')));
    QCOMPARE(qs(type.firstEntry), texts::tenthsText(volts * 10));
    QCOMPARE(qs(type.circuitShown), series == 78 ? QStringLiteral("Image1") : QStringLiteral("Image8"));
    QCOMPARE(qs(type.circuitHidden), series == 78 ? QStringLiteral("Image8") : QStringLiteral("Image1"));

    CountingList list;
    std::string text2;
    calculator::FillOutputVoltageList(text2, list, type.firstEntry, calculator::TypeFillLimit);
    QCOMPARE(list.entries, (40 - volts) * 10 + 1);
}

void TestTables::currentTypes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("packagePicture");

    // Which package drawing goes with which type follows no rule.
    const char* const pictures[] = {"Image4", "Image3", "Image2", "Image5", "Image6", "Image7"};
    for (int row = 0; row < 6; ++row)
        QTest::newRow(pictures[row]) << row << pictures[row];
}

void TestTables::currentTypes()
{
    QFETCH(int, row);
    QFETCH(QString, packagePicture);

    // Option10 to Option15: the three sizes of the 78 series, then of the 79.
    const auto& type = CurrentTypes.at(std::size_t(row));
    const char* const sizes[] = {"L", "M", ""};
    const char* const ratedCurrents[] = {"100mA", "500mA", "1000mA"};
    QCOMPARE(qs(type.option), QStringLiteral("Option%1").arg(10 + row));
    QCOMPARE(qs(type.caption), QStringLiteral("%1%2xx").arg(row < 3 ? 78 : 79).arg(sizes[row % 3]));
    QCOMPARE(qs(type.ratedCurrent), QString::fromLatin1(ratedCurrents[row % 3]));
    QCOMPARE(qs(type.packagePicture), packagePicture);
}

void TestTables::packagePicturesInSettingOrder()
{
    QStringList pictures;
    for (const auto picture : calculator::PackagePictures)
        pictures << qs(picture);
    QCOMPARE(pictures, QStringList({"Image2", "Image3", "Image4", "Image5", "Image6", "Image7"}));

    // Each row has a picture of its own, one that the setting order reaches.
    QStringList ofRows;
    for (const auto& type : CurrentTypes)
        ofRows << qs(type.packagePicture);
    std::sort(ofRows.begin(), ofRows.end());
    QCOMPARE(ofRows, pictures);
}

// The E12 series: twelve values to a decade, from 1,0 up to 5600 ohm.
void TestTables::resistorList()
{
    const int mantissaTenths[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    QStringList expected;
    for (int decade = 0; decade < 4; ++decade) {
        for (const int tenths : mantissaTenths) {
            // One decimal below ten ohm, whole numbers from there on.
            int whole = tenths;
            for (int i = 1; i < decade; ++i)
                whole *= 10;
            expected << (decade == 0 ? texts::tenthsText(tenths) : QString::number(whole));
            if (expected.back() == QLatin1String("5600"))
                break;
        }
    }
    QCOMPARE(expected.size(), 46);

    QStringList listed;
    for (const auto text : ResistorList)
        listed << qs(text);
    QCOMPARE(listed, expected);
}

void TestTables::resistorValuesRiseStrictly()
{
    double previous = 0.0;
    for (const auto text : ResistorList) {
        const auto value = ReadNumberText(text);
        QVERIFY2(value.has_value(), qPrintable(qs(text)));
        QVERIFY2(*value > previous, qPrintable(qs(text)));
        QVERIFY2(*value >= 1.0, qPrintable(qs(text)));
        // One decimal below ten ohm, whole numbers from there on.
        QCOMPARE(qs(text).contains(QChar(',')), *value < 10.0);
        previous = *value;
    }
}

void TestTables::quiescentCurrent()
{
    // The current in ampere, 6 mA. It is compared exactly, as QCOMPARE would accept a value that
    // is only very close.
    QVERIFY(calculator::QuiescentCurrent == 0.006);
}

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
