#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two regulator calculations, free of any window: each takes the texts
// it reads and returns what the window must change. An absent member means
// "leave that control as it is". A step that fails (an empty or non-numeric
// input text) ends the run silently, keeping what was written before it.
namespace calculator {

inline constexpr std::string_view MessageTitle = "Invoerfout";

enum class FocusTarget { Uout, RR };

struct RCalculationOutcome {
    std::optional<std::string> text3; // R through "0"
    std::optional<std::string> label4; // "R = 500 ohm"
    std::optional<std::string> message; // warning text, shown with MessageTitle
    std::optional<FocusTarget> focus; // where the focus goes once the message is closed
};

struct UoutCalculationOutcome {
    std::optional<std::string> text1; // Uout through "0.00"
    std::optional<std::string> label7; // "Uout = 11,00V" or the limit text
    std::optional<std::string> label8; // the two-line potentiometer sentence
    std::optional<std::string> message;
    std::optional<FocusTarget> focus;
};

// R = (Uout - Ub) / QuiescentCurrent, for the Uout list's text and Ub's text.
RCalculationOutcome CalculateR(std::string_view uoutText, std::string_view ubText);

// Uout = Ub + R * QuiescentCurrent, for the RR list's text and Ub's text.
UoutCalculationOutcome CalculateUout(std::string_view rrText, std::string_view ubText);

} // namespace calculator
