#include "calculator/number_text.h"
#include "calculator/output_voltage_list.h"
#include "tests/test_texts.h"

#include <QtTest>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using calculator::FillOutputVoltageList;
using calculator::FormatNumberText;
using calculator::NumberPattern;
using calculator::ReadNumberText;
using texts::qs;
using texts::tenthsText;

namespace {

// Records what a fill appends and how far it had got at each pending-events call.
class RecordingList : public calculator::ListFillTarget {
public:
    void AddItem(const std::string& text) override { entries.push_back(text); }
    void HandlePendingEvents() override { entriesAtEachPump.push_back(entries.size()); }

    std::vector<std::string> entries;
    // Holds the list size at each call, so a correct fill leaves 1, 2, 3 and so on. A call made
    // before its entry was added would show up as a size one too low.
    std::vector<std::size_t> entriesAtEachPump;
};

} // namespace

class TestOutputVoltageList : public QObject {
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
    void wholePartGainsADigit();
    void firstEntryAtOrAboveLimit_data();
    void firstEntryAtOrAboveLimit();
};

void TestOutputVoltageList::fill_data()
{
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastEntry");

    // The count is the distance in tenths plus one for the first entry: (40 - 5) * 10 + 1 = 351.
    QTest::newRow("5,0 to 40") << "5,0" << 40.0 << 351 << "40,0";
    QTest::newRow("6,0 to 40") << "6,0" << 40.0 << 341 << "40,0";
    QTest::newRow("8,0 to 40") << "8,0" << 40.0 << 321 << "40,0";
    QTest::newRow("9,0 to 40") << "9,0" << 40.0 << 311 << "40,0";
    QTest::newRow("10,0 to 40") << "10,0" << 40.0 << 301 << "40,0";
    QTest::newRow("12,0 to 40") << "12,0" << 40.0 << 281 << "40,0";
    QTest::newRow("15,0 to 40") << "15,0" << 40.0 << 251 << "40,0";
    QTest::newRow("18,0 to 40") << "18,0" << 40.0 << 221 << "40,0";
    QTest::newRow("24,0 to 40") << "24,0" << 40.0 << 161 << "40,0";
    QTest::newRow("start-up 5,0 to 37") << "5,0" << 37.0 << 321 << "37,0";
}

void TestOutputVoltageList::fill()
{
    QFETCH(QString, firstEntry);
    QFETCH(double, limit);
    QFETCH(int, count);
    QFETCH(QString, lastEntry);

    RecordingList list;
    std::string text2 = "stale";
    FillOutputVoltageList(text2, list, firstEntry.toStdString(), limit);

    QCOMPARE(int(list.entries.size()), count);
    QCOMPARE(qs(list.entries.front()), firstEntry);
    QCOMPARE(qs(list.entries.back()), lastEntry);
    QCOMPARE(qs(text2), lastEntry);

    const int firstTenths = int(std::lround(*ReadNumberText(firstEntry.toStdString()) * 10));
    const std::string pastLimit = tenthsText(int(std::lround(limit * 10)) + 1).toStdString(); // "37,1", "40,1"
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        QCOMPARE(qs(list.entries[i]), tenthsText(firstTenths + int(i)));
        if (i > 0) {
            const auto previous = ReadNumberText(list.entries[i - 1]);
            QVERIFY(previous.has_value());
            QCOMPARE(qs(list.entries[i]), qs(FormatNumberText(*previous + 0.1, NumberPattern::OneDecimal)));
        }
        QVERIFY(list.entries[i] != pastLimit);
    }

    // Once per entry, the last included, and only after that entry is in the list.
    QCOMPARE(int(list.entriesAtEachPump.size()), count);
    for (std::size_t i = 0; i < list.entriesAtEachPump.size(); ++i)
        QCOMPARE(list.entriesAtEachPump[i], i + 1);
}

void TestOutputVoltageList::wholePartGainsADigit()
{
    RecordingList list;
    std::string text2;
    // Crosses from 9,9 to 10,0, where the text gets longer. The limit of 10.1 has no exact binary
    // form, and the list must still end on 10,1 and not run on to 10,2.
    FillOutputVoltageList(text2, list, "9,8", 10.1);
    const std::vector<std::string> expected{"9,8", "9,9", "10,0", "10,1"};
    QCOMPARE(list.entries, expected);
}

void TestOutputVoltageList::firstEntryAtOrAboveLimit_data()
{
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<double>("limit");
    // The first entry is added whatever the limit is. The rows above the limit matter most: a fill
    // that stopped only on equality would never end when starting from 41,5.
    QTest::newRow("equal to 40") << "40,0" << 40.0;
    QTest::newRow("equal to 37") << "37,0" << 37.0;
    QTest::newRow("above 40") << "41,5" << 40.0;
    QTest::newRow("40 above 37") << "40,0" << 37.0;
}

void TestOutputVoltageList::firstEntryAtOrAboveLimit()
{
    QFETCH(QString, firstEntry);
    QFETCH(double, limit);

    RecordingList list;
    std::string text2;
    FillOutputVoltageList(text2, list, firstEntry.toStdString(), limit);
    QCOMPARE(list.entries, std::vector<std::string>{firstEntry.toStdString()});
    QCOMPARE(qs(text2), firstEntry);
    QCOMPARE(list.entriesAtEachPump, std::vector<std::size_t>{1});
}

QTEST_APPLESS_MAIN(TestOutputVoltageList)
#include "tst_output_voltage_list.moc"
