#pragma once

#include "calculator/tables.h"

#include <string>
#include <string_view>

namespace calculator {

// What a fill needs of the list it fills.
class ListFillTarget {
public:
    virtual ~ListFillTarget() = default;
    virtual void AddItem(const std::string& text) = 0;
    // Lets the window repaint and handle what waits; called after every entry.
    virtual void HandlePendingEvents() = 0;
};

// Appends firstEntry and every 0,1 step above it, up to and including the
// first entry at or above limit. Works through text2, the working text, which
// afterwards holds the last entry. Neither empties the list nor chooses in it.
void FillOutputVoltageList(std::string& text2, ListFillTarget& list, std::string_view firstEntry, double limit);

// The window starts with "7805" and "78xx" chosen; its first fill runs from
// the first entry of "7805" up to 37, and every voltage-type choice fills
// up to 40.
inline const VoltageType& StartUpVoltageType = VoltageTypes[0];
inline const CurrentType& StartUpCurrentType = CurrentTypes[2];
inline constexpr double StartUpFillLimit = 37.0;
inline constexpr double TypeFillLimit = 40.0;

// A Uout text above this value sends the list back to its first entry.
inline constexpr double UoutTextLimit = 40.0;

} // namespace calculator
