#pragma once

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

} // namespace calculator
