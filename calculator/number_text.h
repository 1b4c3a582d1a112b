#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every number of the program lives as a text with a decimal comma ("5,0",
// "2,2", "-167"). These two functions are the only way between such a text
// and a double, and they never look at the process locale.
namespace calculator {

// The write patterns: "0", "0.0" and "0.00", the point standing for the comma.
enum class NumberPattern { Whole, OneDecimal, TwoDecimals };

// An optional "-", digits, and optionally a comma followed by digits.
// Empty or anything else gives no value, and so does a text too large for a
// double; one too small for it reads as zero of its sign.
std::optional<double> ReadNumberText(std::string_view text);

// Rounds to the pattern's decimals and writes them all, trailing zeros
// included, with a comma, no grouping and a leading "-" when the rounded
// value is below zero.
std::string FormatNumberText(double value, NumberPattern pattern);

} // namespace calculator
