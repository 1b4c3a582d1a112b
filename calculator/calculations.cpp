#include "calculator/calculations.h"

#include "calculator/number_text.h"
#include "calculator/tables.h"

#include <cmath>

namespace calculator {

namespace {

// In volts; a written result of exactly 37,00 still passes.
constexpr double UoutLimit = 37.0;

// A sum too large for a double fails the step, as an overflow does.
std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

RCalculationOutcome CalculateR(std::string_view uoutText, std::string_view ubText)
{
    RCalculationOutcome outcome;
    const auto uout = ReadNumberText(uoutText);
    if (!uout)
        return outcome;
    const auto ub = ReadNumberText(ubText);
    if (!ub)
        return outcome;
    // For "8,0" and "5" this is 3 / 0.006, so 500 ohm.
    const auto r = finite((*uout - *ub) / QuiescentCurrent);
    if (!r)
        return outcome;

    // Write, then read back, so the sign test sees whole ohms.
    outcome.text3 = FormatNumberText(*r, NumberPattern::Whole);
    const auto written = ReadNumberText(*outcome.text3);
    if (!written)
        return outcome;
    // For "4,0" and "5" the text is "-167", which stays in the outcome beside the warning. A
    // result of -0.3 is written "-0" and does not count as negative.
    if (*written < 0) {
        outcome.message = "Uout kan alleen groter zijn dan of gelijk zijn aan de nominale uitgangsspanning!";
        outcome.focus = FocusTarget::Uout;
        return outcome;
    }
    outcome.label4 = "R = " + *outcome.text3 + " ohm";
    return outcome;
}

UoutCalculationOutcome CalculateUout(std::string_view rrText, std::string_view ubText)
{
    UoutCalculationOutcome outcome;
    const auto r = ReadNumberText(rrText);
    if (!r)
        return outcome;
    const auto ub = ReadNumberText(ubText);
    if (!ub)
        return outcome;
    const auto uout = finite(*r * QuiescentCurrent + *ub);
    if (!uout)
        return outcome;

    // Write, then read back, so the limit test sees hundredths of a volt.
    outcome.text1 = FormatNumberText(*uout, NumberPattern::TwoDecimals);
    const auto written = ReadNumberText(*outcome.text1);
    if (!written)
        return outcome;
    if (*written > UoutLimit) {
        outcome.label7 = "Uout > Uin (max 37V) !";
        return outcome;
    }
    if (*r < 0) {
        outcome.message = "De aangegeven weerstandswaarde is kleiner dan nul!";
        outcome.focus = FocusTarget::RR;
        return outcome;
    }
    outcome.label7 = "Uout = " + *outcome.text1 + "V";
    outcome.label8 = "Wordt in plaats van een vaste weerstand een potmeter van  " + std::string(rrText)
                     + " ohm gebruikt," + "\n" + "dan kan Uout tussen  " + std::string(ubText) + " en " + *outcome.text1
                     + " V worden ingesteld!";
    return outcome;
}

} // namespace calculator
