#include "calculator/number_text.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

using calculator::FormatNumberText;
using calculator::NumberPattern;
using calculator::ReadNumberText;

// Lets NumberPattern be used as a test data column and in QFETCH. The macro has to stand at global
// scope, hence the qualified name.
Q_DECLARE_METATYPE(calculator::NumberPattern)

namespace {

// One text and the exact double it must read as. Plain pointers keep the table constexpr.
struct ReadCase {
    const char* name;
    const char* text;
    double value;
};

// The forms the program holds: Ub, list entries, results.
constexpr ReadCase ReadCases[] = {
    {"whole 5", "5", 5.0},
    {"whole 12", "12", 12.0},
    {"whole 24", "24", 24.0},
    {"whole 10", "10", 10.0},
    {"whole 5600", "5600", 5600.0},
    {"one decimal 5,0", "5,0", 5.0},
    {"one decimal 24,0", "24,0", 24.0},
    {"one decimal 1,0", "1,0", 1.0},
    {"one decimal 2,2", "2,2", 2.2},
    {"one decimal 8,2", "8,2", 8.2},
    {"two decimals 11,00", "11,00", 11.0},
    {"two decimals 5,01", "5,01", 5.01},
    {"negative whole -167", "-167", -167.0},
    {"zero", "0", 0.0},
};

// One value and pattern with the exact text expected.
struct FormatCase {
    const char* name;
    double value;
    NumberPattern pattern;
    const char* text;
};

constexpr FormatCase FormatCases[] = {
    {"11 two decimals", 11.0, NumberPattern::TwoDecimals, "11,00"},
    {"5.006 rounds up", 5.006, NumberPattern::TwoDecimals, "5,01"},
    {"37.2 trailing zero", 37.2, NumberPattern::TwoDecimals, "37,20"},
    {"below one keeps a leading zero", 0.5, NumberPattern::TwoDecimals, "0,50"},
    {"no thousands grouping", 12345.678, NumberPattern::TwoDecimals, "12345,68"},
    {"5833.33 whole", 5833.33, NumberPattern::Whole, "5833"},
    {"-166.67 whole", -166.67, NumberPattern::Whole, "-167"},
    {"0 whole", 0.0, NumberPattern::Whole, "0"},
    {"500 whole", 500.0, NumberPattern::Whole, "500"},
    {"16.67 whole", 16.67, NumberPattern::Whole, "17"},
    {"5 + 0.1 one decimal", 5.0 + 0.1, NumberPattern::OneDecimal, "5,1"},
    {"39.9 + 0.1 one decimal", 39.9 + 0.1, NumberPattern::OneDecimal, "40,0"},
    {"40 one decimal", 40.0, NumberPattern::OneDecimal, "40,0"},
    {"negative one decimal", -1.5, NumberPattern::OneDecimal, "-1,5"},
    {"-0.3 whole is zero without a sign", -0.3, NumberPattern::Whole, "0"},
    {"-0.5 whole rounds to zero without a sign", -0.5, NumberPattern::Whole, "0"},
    {"-0.6 whole rounds to -1", -0.6, NumberPattern::Whole, "-1"},
    {"-0.04 one decimal is zero without a sign", -0.04, NumberPattern::OneDecimal, "0,0"},
    {"-0.004 two decimals is zero without a sign", -0.004, NumberPattern::TwoDecimals, "0,00"},
    {"-0.0 whole", -0.0, NumberPattern::Whole, "0"},
    {"-0.0 two decimals", -0.0, NumberPattern::TwoDecimals, "0,00"},
};

struct FailingText {
    const char* name;
    const char* text;
};

constexpr FailingText FailingTexts[] = {
    {"empty", ""},
    {"letters", "abc"},
    {"one letter", "R"},
    {"letter after digits", "5a"},
    {"minus alone", "-"},
    {"comma alone", ","},
    {"no whole part", ",5"},
    {"no fraction", "5,"},
    {"two minus signs", "--1"},
    {"leading blank", " 5"},
    {"trailing blank", "5 "},
    {"trailing line feed", "5\n"},
    {"plus sign", "+5"},
    {"decimal point", "1.000"},
    {"thousands point and comma", "1.000,5"},
    {"exponent", "1e3"},
    {"Arabic-Indic digit five", "\xd9\xa5"},
    {"fullwidth digit five", "\xef\xbc\x95"},
};

// "0," and "-0," followed by 400 zeros and a 1: well-formed, and far below
// the smallest double.
std::string belowSmallestDouble(bool negative)
{
    return std::string(negative ? "-0," : "0,") + std::string(400, '0') + "1";
}

// Beyond the largest double, about 1.8e308.
std::string beyondLargestDouble(bool negative)
{
    return std::string(negative ? "-2" : "2") + std::string(308, '0');
}

QString describe(double value)
{
    return QString::number(value, 'g', 17);
}

// Steps from "5,0" as the output-voltage list does: read, add 0.1, write.
std::vector<std::string> stepFromFive(int count)
{
    // Each step starts from the written text and not from the running sum, so rounding to one
    // decimal discards the error of every addition. Index i holds 5,0 plus i tenths; index 320 is
    // 37,0.
    std::vector<std::string> texts{"5,0"};
    while (static_cast<int>(texts.size()) < count)
        texts.push_back(FormatNumberText(*ReadNumberText(texts.back()) + 0.1, NumberPattern::OneDecimal));
    return texts;
}

// Puts the C and the C++ global locale back however the test ends.
class GlobalLocaleGuard {
public:
    GlobalLocaleGuard()
        : m_c(std::setlocale(LC_ALL, nullptr))
        , m_cpp(std::locale())
    {
    }
    ~GlobalLocaleGuard()
    {
        std::locale::global(m_cpp);
        std::setlocale(LC_ALL, m_c.c_str());
    }
    GlobalLocaleGuard(const GlobalLocaleGuard&) = delete;
    GlobalLocaleGuard& operator=(const GlobalLocaleGuard&) = delete;

private:
    const std::string m_c;
    const std::locale m_cpp;
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readFails_data();
    void readFails();
    void format_data();
    void format();
    void steppingHitsTheLimitsExactly();
    void independentOfGlobalLocale_data();
    void independentOfGlobalLocale();
};

void TestNumberText::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    for (const auto& c : ReadCases)
        QTest::newRow(c.name) << QString::fromUtf8(c.text) << c.value;
    QTest::newRow("below the smallest double reads 0") << QString::fromStdString(belowSmallestDouble(false)) << 0.0;
    QTest::newRow("below the smallest double, negative, reads -0")
        << QString::fromStdString(belowSmallestDouble(true)) << -0.0;
    QTest::newRow("the smallest subnormal double") << "0," + QString(323, '0') + "5" << 4.9406564584124654e-324;
}

void TestNumberText::read()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto read = ReadNumberText(text.toStdString());
    QVERIFY(read.has_value());
    QVERIFY2(*read == value && std::signbit(*read) == std::signbit(value), qPrintable(describe(*read)));
}

void TestNumberText::readFails_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const auto& c : FailingTexts)
        QTest::newRow(c.name) << QByteArray(c.text);
    QTest::newRow("beyond the largest double") << QByteArray::fromStdString(beyondLargestDouble(false));
    QTest::newRow("beyond the lowest double") << QByteArray::fromStdString(beyondLargestDouble(true));
}

void TestNumberText::readFails()
{
    QFETCH(QByteArray, text);
    const auto read = ReadNumberText(text.toStdString());
    QVERIFY2(!read.has_value(), qPrintable(describe(read.value_or(0.0))));
}

void TestNumberText::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<NumberPattern>("pattern");
    QTest::addColumn<QString>("text");
    for (const auto& c : FormatCases)
        QTest::newRow(c.name) << c.value << c.pattern << QString::fromUtf8(c.text);
}

void TestNumberText::format()
{
    QFETCH(double, value);
    QFETCH(NumberPattern, pattern);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatNumberText(value, pattern)), text);
}

void TestNumberText::steppingHitsTheLimitsExactly()
{
    // 351 entries are 5,0 and 350 steps of 0.1, which ends at 40,0.
    const auto texts = stepFromFive(351);
    QCOMPARE(QString::fromStdString(texts[1]), QStringLiteral("5,1"));
    QCOMPARE(QString::fromStdString(texts[320]), QStringLiteral("37,0"));
    QCOMPARE(QString::fromStdString(texts[350]), QStringLiteral("40,0"));
    // The entry must equal the limit exactly when read back, not just look like it, so that
    // comparing it with 37.0 as a double is reliable.
    QVERIFY2(*ReadNumberText(texts[320]) == 37.0, qPrintable(describe(*ReadNumberText(texts[320]))));
    QVERIFY2(*ReadNumberText(texts[350]) == 40.0, qPrintable(describe(*ReadNumberText(texts[350]))));
}

void TestNumberText::independentOfGlobalLocale_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<char>("decimalPoint");
    // Both kinds of decimal point are needed: a conversion that follows the locale could pass
    // under a comma locale and fail under a point locale, or the reverse.
    QTest::newRow("point en_US") << QByteArray("en_US.UTF-8") << '.';
    QTest::newRow("comma de_DE") << QByteArray("de_DE.UTF-8") << ',';
    QTest::newRow("comma nl_NL") << QByteArray("nl_NL.UTF-8") << ',';
}

void TestNumberText::independentOfGlobalLocale()
{
    QFETCH(QByteArray, name);
    QFETCH(char, decimalPoint);

    const GlobalLocaleGuard guard;
    // A missing locale is a broken set-up, not a reason to skip.
    QVERIFY2(std::setlocale(LC_ALL, name.constData()) != nullptr, name.constData());
    try {
        std::locale::global(std::locale(name.constData()));
    } catch (const std::runtime_error&) {
        QFAIL(name.constData());
    }
    QCOMPARE(std::localeconv()->decimal_point[0], decimalPoint);
    QCOMPARE(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), decimalPoint);

    for (const auto& c : ReadCases) {
        const auto read = ReadNumberText(c.text);
        QVERIFY2(read && *read == c.value, c.name);
    }
    for (const auto& c : FailingTexts)
        QVERIFY2(!ReadNumberText(c.text).has_value(), c.name);
    for (const auto& c : FormatCases)
        QCOMPARE(QString::fromStdString(FormatNumberText(c.value, c.pattern)), QString::fromUtf8(c.text));
    const auto texts = stepFromFive(351);
    QCOMPARE(QString::fromStdString(texts[320]), QStringLiteral("37,0"));
    QCOMPARE(QString::fromStdString(texts[350]), QStringLiteral("40,0"));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
