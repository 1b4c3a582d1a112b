// Fuzzes the two number-text operations against independent references:
// - ReadNumberText accepts a text exactly when the plain grammar matcher below
//   does, and then gives the double that strtod gives for the same text with a
//   point under the "C" locale (same bits, sign of zero included), a text too
//   small for a double reading as zero of its sign; only a text too large for
//   a double may be refused;
// - every text that FormatNumberText writes, for any finite value and each of
//   the three patterns, has the pattern's shape, carries a minus sign exactly
//   when it reads below zero, and reads back to the value rounded to the
//   pattern's decimals.
// Any broken property aborts, which libFuzzer reports as a finding.

#include "calculator/number_text.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

using calculator::FormatNumberText;
using calculator::NumberPattern;
using calculator::ReadNumberText;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, double value)
{
    std::fprintf(stderr, "number text property broken: %s\n  text: \"%.*s\"\n  value: %.17g\n", what,
                 static_cast<int>(text.size()), text.data(), value);
    std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The grammar as a state machine: -? [0-9]+ ( , [0-9]+ )?
bool matchesNumberText(std::string_view text)
{
    enum class State { Start, Sign, Whole, Comma, Fraction };
    State state = State::Start;
    for (const char c : text) {
        switch (state) {
        case State::Start:
            if (c == '-')
                state = State::Sign;
            else if (isDigit(c))
                state = State::Whole;
            else
                return false;
            break;
        case State::Sign:
            if (!isDigit(c))
                return false;
            state = State::Whole;
            break;
        case State::Whole:
            if (c == ',')
                state = State::Comma;
            else if (!isDigit(c))
                return false;
            break;
        case State::Comma:
        case State::Fraction:
            if (!isDigit(c))
                return false;
            state = State::Fraction;
            break;
        }
    }
    return state == State::Whole || state == State::Fraction;
}

// strtod by the "C" locale, whatever locale the process runs under.
double readWithStrtod(std::string_view text)
{
    std::string withPoint(text);
    const auto comma = withPoint.find(',');
    if (comma != std::string::npos)
        withPoint[comma] = '.';
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char* end = nullptr;
    const double value = strtod_l(withPoint.c_str(), &end, cLocale);
    freelocale(cLocale);
    if (end != withPoint.c_str() + withPoint.size())
        fail("strtod stopped early on a grammatical text", text, value);
    return value;
}

void checkRead(std::string_view text)
{
    const std::optional<double> read = ReadNumberText(text);
    const bool grammatical = matchesNumberText(text);
    if (!grammatical) {
        if (read)
            fail("ReadNumberText accepted a text outside the grammar", text, *read);
        return;
    }
    const double expected = readWithStrtod(text);
    if (!read) {
        // Only a text too large for a double, one that reads as infinite, may be refused.
        if (!std::isinf(expected))
            fail("ReadNumberText refused a grammatical text", text, expected);
        return;
    }
    if (*read != expected || std::signbit(*read) != std::signbit(expected))
        fail("ReadNumberText differs from strtod", text, *read);
}

int decimalsOf(NumberPattern pattern)
{
    switch (pattern) {
    case NumberPattern::Whole: return 0;
    case NumberPattern::OneDecimal: return 1;
    case NumberPattern::TwoDecimals: return 2;
    }
    return 0;
}

// The distance from x to the next double away from zero.
double spacingAt(double x)
{
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, INFINITY) - magnitude;
}

void checkFormat(double value, NumberPattern pattern)
{
    const int decimals = decimalsOf(pattern);
    const std::string text = FormatNumberText(value, pattern);

    // Shape: the grammar, exactly `decimals` digits after the comma, no
    // superfluous leading zero, and a minus sign only for a value below zero.
    if (!matchesNumberText(text))
        fail("FormatNumberText wrote a text outside the grammar", text, value);
    const auto comma = text.find(',');
    const std::size_t fraction = comma == std::string::npos ? 0 : text.size() - comma - 1;
    if (fraction != static_cast<std::size_t>(decimals))
        fail("FormatNumberText wrote the wrong number of decimals", text, value);
    const bool minus = text.front() == '-';
    const std::size_t wholeStart = minus ? 1 : 0;
    const std::size_t wholeEnd = comma == std::string::npos ? text.size() : comma;
    if (wholeEnd - wholeStart > 1 && text[wholeStart] == '0')
        fail("FormatNumberText wrote a leading zero", text, value);
    if (minus && !(value < 0.0))
        fail("FormatNumberText wrote a minus sign for a value not below zero", text, value);

    // Read back: the text stands for a multiple of 10^-decimals within half a
    // step of the value, and reading it rounds once more to the nearest
    // double, so the two may differ by half a step plus the spacing of the
    // doubles there.
    const std::optional<double> read = ReadNumberText(text);
    if (!read)
        fail("ReadNumberText refused a text that FormatNumberText wrote", text, value);
    const double halfStep = 0.5 * std::pow(10.0, -decimals);
    const double tolerance = halfStep + std::fmax(spacingAt(value), spacingAt(*read));
    if (!(std::fabs(*read - value) <= tolerance))
        fail("FormatNumberText does not read back to the rounded value", text, value);
    if (value < 0.0 && *read > 0.0)
        fail("a negative value read back above zero", text, value);
    if (*read < 0.0 && !minus)
        fail("a text without minus read back below zero", text, value);
    if (minus && !(*read < 0.0))
        fail("a value that rounds to zero was written with a minus sign", text, value);
}

void checkFormatAllPatterns(double value)
{
    if (!std::isfinite(value))
        return;
    checkFormat(value, NumberPattern::Whole);
    checkFormat(value, NumberPattern::OneDecimal);
    checkFormat(value, NumberPattern::TwoDecimals);
}

} // namespace

// The operations must not depend on the process locale: take the one the
// environment names, so that a run under a comma locale tests exactly that.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkRead(text);

    // Values of any magnitude: the first eight bytes as a double's bits ...
    if (size >= sizeof(double)) {
        double bits = 0.0;
        std::memcpy(&bits, data, sizeof bits);
        checkFormatAllPatterns(bits);
    }
    // ... and the value of the text itself, which reaches the decimal values
    // near the half-way points of the patterns.
    if (const std::optional<double> read = ReadNumberText(text))
        checkFormatAllPatterns(*read);
    return 0;
}
