#include "calculator/output_voltage_list.h"

#include "calculator/number_text.h"

namespace calculator {

namespace {
constexpr double Step = 0.1;
}

void FillOutputVoltageList(std::string& text2, ListFillTarget& list, std::string_view firstEntry, double limit)
{
    // Each next entry comes from the text just written, never from a double
    // carried along, so no rounding error builds up over hundreds of steps.
    // Every text read here is one written just before, so reading never fails.
    text2 = std::string(firstEntry);
    for (;;) {
        list.AddItem(text2);
        list.HandlePendingEvents();
        if (ReadNumberText(text2).value_or(limit) >= limit)
            return;
        text2 = FormatNumberText(*ReadNumberText(text2) + Step, NumberPattern::OneDecimal);
    }
}

} // namespace calculator
