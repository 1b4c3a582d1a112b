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

// Quits the application once the window is exposed, the list holds count
// entries with the first one chosen, and the event loop has nothing left.
void QuitWhenReady(QWidget& window, const QComboBox& list, int count);

// Runs the loop until the same condition holds, without quitting.
void WaitUntilReady(QWidget& window, const QComboBox& list, int count);

double Median(std::vector<double> values);

} // namespace bench
