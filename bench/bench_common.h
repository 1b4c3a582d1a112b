#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace bench {

// The texts of a Uout list in tenths of a volt, "5,0" to "37,0" and so on.
QStringList VoltageTexts(int firstVolts, int limitVolts);

// Appends the texts, letting pending events run after each one as the
// window's own fill does.
void FillWithPendingEvents(QComboBox& list, const QStringList& texts);

// Ends the process once the window is exposed, the list holds count
// entries with the first one chosen, and the event loop has nothing left:
// neither time nor instructions then include tearing the window down. With
// a path (the program's first argument), saves what the window shows there
// first, as a PNG.
void EndWhenReady(QWidget& window, const QComboBox& list, int count, const QString& picturePath);

// Runs the loop until the same condition holds, without quitting.
void WaitUntilReady(QWidget& window, const QComboBox& list, int count);

double Median(std::vector<double> values);

} // namespace bench
