#include "calculator/calculations.h"
#include "calculator/number_text.h"
#include "calculator/tables.h"
#include "tests/test_texts.h"

#include <QtTest>

#include <map>
#include <optional>
#include <set>
#include <string>

using calculator::CalculateR;
using calculator::CalculateUout;
using calculator::FocusTarget;

namespace {

const QString RMessage
    = QStringLiteral("Uout kan alleen groter zijn dan of gelijk zijn aan de nominale uitgangsspanning!");
const QString ResistorMessage = QStringLiteral("De aangegeven weerstandswaarde is kleiner dan nul!");
const QString LimitText = QStringLiteral("Uout > Uin (max 37V) !");

// An invalid QVariant stands for a field the calculation left unset, which is not the same as a
// field set to an empty text.
const QVariant Absent;

QVariant present(const QString& text)
{
    return QVariant(text);
}

QVariant toVariant(const std::optional<std::string>& text)
{
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QVariant toVariant(const std::optional<FocusTarget>& focus)
{
    // Unset focus maps to the same invalid value as Absent, so the data tables can use one marker
    // for every optional column.
    if (!focus)
        return QVariant();
    return QVariant(*focus == FocusTarget::Uout ? QStringLiteral("Uout") : QStringLiteral("RR"));
}

// Builds the expected label8. rr and ub go in exactly as they were entered, while text1 is the
// calculated result with two decimals.
QString sentence(const QString& rr, const QString& ub, const QString& text1)
{
    return QStringLiteral("Wordt in plaats van een vaste weerstand een potmeter van  ") + rr
           + QStringLiteral(" ohm gebruikt,") + QChar('\n') + QStringLiteral("dan kan Uout tussen  ") + ub
           + QStringLiteral(" en ") + text1 + QStringLiteral(" V worden ingesteld!");
}

// A list or resistor text as a whole number of tenths, without going through doubles.
long long tenthsOf(const std::string& text)
{
    // Expects a non-negative text with at most one digit after the comma, as the tables hold:
    // "4,7" gives 4 * 10 + 7 = 47 and "12" gives 120.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::stoll(text) * 10;
    return std::stoll(text.substr(0, comma)) * 10 + std::stoll(text.substr(comma + 1));
}

// Hundredths as the result field writes them, "36,20".
std::string hundredthsText(long long hundredths)
{
    // A single-digit remainder needs a zero in front: 501 splits into 5 and 1 and must become
    // "5,01", not "5,1".
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "," + (cents.size() == 1 ? "0" : "") + cents;
}

// 17 digits and 292 zeros make about 1.797e308, right at the top of the double range. The text
// itself still reads as a finite number, but dividing it by 0.006 or adding 1e306 to it goes past
// the range.
const std::string OverflowingNumber = "17976931348623157" + std::string(292, '0');

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but fills the rows for the slot of the same name without that ending.
class TestCalculations : public QObject {
    Q_OBJECT

private slots:
    void rCalculation_data();
    void rCalculation();
    void rThatRoundsToZeroPasses();
    void rOverEveryListEntry();
    void uoutCalculation_data();
    void uoutCalculation();
    void potentiometerSentence_data();
    void potentiometerSentence();
    void limitOverEveryTypeAndResistor();
    void messageTitle();
};

void TestCalculations::rCalculation_data()
{
    QTest::addColumn<QString>("uout");
    QTest::addColumn<QString>("ub");
    QTest::addColumn<QVariant>("text3");
    QTest::addColumn<QVariant>("label4");
    QTest::addColumn<QVariant>("message");
    QTest::addColumn<QVariant>("focus");

    const QVariant uoutFocus = present(QStringLiteral("Uout"));
    QTest::newRow("12 to 15,0 gives 500") << "15,0"
                                          << "12" << present("500") << present("R = 500 ohm") << Absent << Absent;
    QTest::newRow("Uout equal to Ub gives 0") << "5,0"
                                              << "5" << present("0") << present("R = 0 ohm") << Absent << Absent;
    QTest::newRow("16.67 rounds to 17") << "5,1"
                                        << "5" << present("17") << present("R = 17 ohm") << Absent << Absent;
    QTest::newRow("5833.33 rounds to 5833") << "40,0"
                                            << "5" << present("5833") << present("R = 5833 ohm") << Absent << Absent;
    QTest::newRow("2666.67 rounds to 2667") << "40,0"
                                            << "24" << present("2667") << present("R = 2667 ohm") << Absent << Absent;
    QTest::newRow("below Ub is rejected") << "11,0"
                                          << "12" << present("-167") << Absent << present(RMessage) << uoutFocus;
    QTest::newRow("-0.67 rounds to -1 and is rejected")
        << "4,996"
        << "5" << present("-1") << Absent << present(RMessage) << uoutFocus;
    QTest::newRow("empty Uout") << ""
                                << "5" << Absent << Absent << Absent << Absent;
    QTest::newRow("letters in Uout") << "abc"
                                     << "5" << Absent << Absent << Absent << Absent;
    QTest::newRow("empty Ub") << "15,0"
                              << "" << Absent << Absent << Absent << Absent;
    QTest::newRow("letters in Ub") << "15,0"
                                   << "xyz" << Absent << Absent << Absent << Absent;
    QTest::newRow("both bad") << "abc"
                              << "" << Absent << Absent << Absent << Absent;
    QTest::newRow("overflowing R") << QString::fromStdString(OverflowingNumber) << "0" << Absent << Absent << Absent
                                   << Absent;
}

void TestCalculations::rCalculation()
{
    QFETCH(QString, uout);
    QFETCH(QString, ub);
    QFETCH(QVariant, text3);
    QFETCH(QVariant, label4);
    QFETCH(QVariant, message);
    QFETCH(QVariant, focus);

    const auto outcome = CalculateR(uout.toStdString(), ub.toStdString());
    QCOMPARE(toVariant(outcome.text3), text3);
    QCOMPARE(toVariant(outcome.label4), label4);
    QCOMPARE(toVariant(outcome.message), message);
    QCOMPARE(toVariant(outcome.focus), focus);
}

void TestCalculations::rThatRoundsToZeroPasses()
{
    // -0.33 ohm is written as a zero, without a sign, which is not below zero.
    const auto outcome = CalculateR("4,998", "5");
    QVERIFY(!outcome.message);
    QVERIFY(!outcome.focus);
    QCOMPARE(toVariant(outcome.text3), present("0"));
    QCOMPARE(toVariant(outcome.label4), present("R = 0 ohm"));
}

void TestCalculations::rOverEveryListEntry()
{
    // R in whole ohms is round(tenths * 100 / 6); no list value lies near a half.
    for (const auto& type : calculator::VoltageTypes) {
        const long long ubTenths = tenthsOf(std::string(type.ubText));
        for (long long uoutTenths = ubTenths; uoutTenths <= 400; ++uoutTenths) {
            const std::string uout = texts::tenthsText(int(uoutTenths)).toStdString();
            const long long ohms = ((uoutTenths - ubTenths) * 100 + 3) / 6;
            const auto outcome = CalculateR(uout, type.ubText);
            const QString expected = QStringLiteral("R = %1 ohm").arg(ohms);
            QVERIFY2(toVariant(outcome.label4) == present(expected),
                     qPrintable(QStringLiteral("Ub %1, Uout %2: %3")
                                    .arg(texts::qs(type.ubText), QString::fromStdString(uout),
                                         toVariant(outcome.label4).toString())));
            QVERIFY(!outcome.message);
        }
    }
}

void TestCalculations::uoutCalculation_data()
{
    QTest::addColumn<QString>("rr");
    QTest::addColumn<QString>("ub");
    QTest::addColumn<QVariant>("text1");
    QTest::addColumn<QVariant>("label7");
    QTest::addColumn<QVariant>("label8");
    QTest::addColumn<QVariant>("message");
    QTest::addColumn<QVariant>("focus");

    const auto shown = [](const char* rr, const char* ub, const char* text1) {
        QTest::newRow(qPrintable(QStringLiteral("Ub %1 with %2 shows %3").arg(ub, rr, text1)))
            << QString(rr) << QString(ub) << present(text1) << present(QStringLiteral("Uout = %1V").arg(text1))
            << present(sentence(rr, ub, text1)) << Absent << Absent;
    };
    const auto limited = [](const char* rr, const char* ub, const char* text1) {
        QTest::newRow(qPrintable(QStringLiteral("Ub %1 with %2 gives the limit at %3").arg(ub, rr, text1)))
            << QString(rr) << QString(ub) << present(text1) << present(LimitText) << Absent << Absent << Absent;
    };
    const auto unchanged = [](const char* name, const QString& rr, const char* ub) {
        QTest::newRow(name) << rr << QString(ub) << Absent << Absent << Absent << Absent << Absent;
    };

    shown("1000", "5", "11,00");
    shown("1,0", "5", "5,01");
    shown("100", "12", "12,60");
    shown("4700", "8", "36,20");
    limited("4700", "9", "37,20");
    limited("2200", "24", "37,20");
    unchanged("empty RR", "", "5");
    QTest::newRow("negative resistor is rejected")
        << "-10"
        << "5" << present("4,94") << Absent << Absent << present(ResistorMessage) << present("RR");

    shown("1000", "31", "37,00");
    shown("0,5", "37", "37,00");
    limited("1,0", "37", "37,01");
    shown("0", "5", "5,00");
    limited("-10", "40", "39,94");

    unchanged("letters in RR", "abc", "5");
    unchanged("empty Ub", "1000", "");
    unchanged("letters in Ub", "1000", "xyz");
    unchanged("both bad", "abc", "");
    unchanged("overflowing Uout", "1" + QString(306, '0'), OverflowingNumber.c_str());
}

void TestCalculations::uoutCalculation()
{
    QFETCH(QString, rr);
    QFETCH(QString, ub);
    QFETCH(QVariant, text1);
    QFETCH(QVariant, label7);
    QFETCH(QVariant, label8);
    QFETCH(QVariant, message);
    QFETCH(QVariant, focus);

    const auto outcome = CalculateUout(rr.toStdString(), ub.toStdString());
    QCOMPARE(toVariant(outcome.text1), text1);
    QCOMPARE(toVariant(outcome.label7), label7);
    QCOMPARE(toVariant(outcome.label8), label8);
    QCOMPARE(toVariant(outcome.message), message);
    QCOMPARE(toVariant(outcome.focus), focus);
}

void TestCalculations::potentiometerSentence_data()
{
    QTest::addColumn<QString>("rr");
    QTest::addColumn<QString>("ub");
    QTest::addColumn<QByteArray>("label8");
    QTest::newRow("5 with 1000") << "1000"
                                 << "5"
                                 << QByteArray(
                                        "Wordt in plaats van een vaste weerstand een potmeter van  1000 ohm gebruikt,\n"
                                        "dan kan Uout tussen  5 en 11,00 V worden ingesteld!");
    QTest::newRow("24 with 1,0 keeps both texts as held")
        << "1,0"
        << "24"
        << QByteArray("Wordt in plaats van een vaste weerstand een potmeter van  1,0 ohm gebruikt,\n"
                      "dan kan Uout tussen  24 en 24,01 V worden ingesteld!");
}

void TestCalculations::potentiometerSentence()
{
    QFETCH(QString, rr);
    QFETCH(QString, ub);
    QFETCH(QByteArray, label8);

    const auto outcome = CalculateUout(rr.toStdString(), ub.toStdString());
    QVERIFY(outcome.label8.has_value());
    QCOMPARE(QByteArray::fromStdString(*outcome.label8), label8);
}

void TestCalculations::limitOverEveryTypeAndResistor()
{
    const std::map<std::string, std::set<std::string>> limited = {
        {"5", {"5600"}},
        {"6", {"5600"}},
        {"8", {"5600"}},
        {"9", {"4700", "5600"}},
        {"10", {"4700", "5600"}},
        {"12", {"4700", "5600"}},
        {"15", {"3900", "4700", "5600"}},
        {"18", {"3300", "3900", "4700", "5600"}},
        {"24", {"2200", "2700", "3300", "3900", "4700", "5600"}},
    };

    int limitCount = 0;
    for (const auto& [ub, resistors] : limited) {
        for (const auto rrView : calculator::ResistorList) {
            const std::string rr(rrView);
            const QString where
                = QStringLiteral("Ub %1 with %2").arg(QString::fromStdString(ub), QString::fromStdString(rr));
            const auto outcome = CalculateUout(rr, ub);

            // Uout in units of 0.1 mV is exact: Ub * 10000 + R in tenths * 6.
            const long long tenthMillivolts = tenthsOf(ub) * 1000 + tenthsOf(rr) * 6;
            const std::string text1 = hundredthsText((tenthMillivolts + 50) / 100);
            QVERIFY2(outcome.text1 == text1, qPrintable(where));
            QVERIFY2(!outcome.message && !outcome.focus, qPrintable(where));

            if (resistors.count(rr)) {
                ++limitCount;
                QVERIFY2(toVariant(outcome.label7) == present(LimitText), qPrintable(where));
                QVERIFY2(!outcome.label8, qPrintable(where));
            } else {
                const QString shown = QStringLiteral("Uout = %1V").arg(QString::fromStdString(text1));
                QVERIFY2(toVariant(outcome.label7) == present(shown), qPrintable(where));
                QVERIFY2(outcome.label8.has_value(), qPrintable(where));
            }
        }
    }
    QCOMPARE(limitCount, 3 * 1 + 3 * 2 + 3 + 4 + 6);
}

void TestCalculations::messageTitle()
{
    QCOMPARE(texts::qs(calculator::MessageTitle), QStringLiteral("Invoerfout"));
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCalculations)
#include "tst_calculations.moc"
