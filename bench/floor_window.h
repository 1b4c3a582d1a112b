#pragma once

#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace bench {

// Sets the calculator's style and loads the two faces it carries, the same
// way it does; call once, before the first window is built.
void PrepareFloorApplication();

// The floor of the benchmarks: the calculator's window as a plain Qt
// program would write it, with the same controls in the same places, the
// same fonts, colours and the two pictures shown at start, but no stored
// description, no form layer and no held input. Once shown it fills Uout
// as the calculator does at start-up.
class FloorWindow : public QWidget {
public:
    FloorWindow();

    QComboBox* Uout() const { return uout_; }

    // What choosing "7805" does: show its circuit, refill Uout to 40,0 with
    // pending events after each entry, choose the first entry and reset the
    // result captions.
    void ChooseFirstVoltageType();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();

    QComboBox* uout_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image8_ = nullptr;
    bool shownBefore_ = false;
};

} // namespace bench
