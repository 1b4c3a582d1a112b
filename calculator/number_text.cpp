#include "calculator/number_text.h"

#include <charconv>
#include <cmath>

namespace calculator {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A start at the end of the text gives 0, which is how "5," is refused.
std::size_t countDigits(std::string_view text, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < text.size() && isDigit(text[from + n]))
        ++n;
    return n;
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

} // namespace

std::optional<double> ReadNumberText(std::string_view text)
{
    // Check the grammar first, then hand std::from_chars the same text with a
    // point: from_chars is locale-independent and rounds correctly.
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-')
        ++pos;
    const std::size_t whole = countDigits(text, pos);
    if (whole == 0)
        return std::nullopt;
    pos += whole;
    if (pos < text.size()) {
        if (text[pos] != ',')
            return std::nullopt;
        const std::size_t fraction = countDigits(text, pos + 1);
        if (fraction == 0 || pos + 1 + fraction != text.size())
            return std::nullopt;
    }

    std::string withPoint(text);
    if (pos < withPoint.size())
        withPoint[pos] = '.';
    double value = 0.0;
    const char* first = withPoint.data();
    const char* last = first + withPoint.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (end != last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Out of range with a whole part of zeros only is a value too small
        // for a double, which is as near to zero as a double gets; one with
        // a nonzero whole part is too large, an overflow.
        const std::string_view wholeDigits = text.substr(text[0] == '-' ? 1 : 0, whole);
        if (wholeDigits.find_first_not_of('0') != std::string_view::npos)
            return std::nullopt;
        return text[0] == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

std::string FormatNumberText(double value, NumberPattern pattern)
{
    const int decimals = decimalsOf(pattern);
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    const auto point = text.find('.');
    if (point != std::string::npos)
        text[point] = ',';
    // A value that rounds to zero is written as zero, without a sign.
    if (text[0] == '-' && text.find_first_not_of("0,", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace calculator
