#include "assets/draw/canvas.h"
#include "assets/draw/elements.h"
#include "assets/draw/pictures.h"

namespace assets {

namespace {

constexpr int CircuitWidth = 220;
constexpr int CircuitHeight = 167;

// Both corners belong to the rectangle: span(99, 96, 109, 120) is 11 columns by 25 rows, with
// column 104 in the middle.
QRect span(int x0, int y0, int x1, int y1)
{
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Wires first, so that bodies, plates and terminals can stop them where they begin.
const Placement PositiveCircuit[] = {
    Wire{{20, 32}, {88, 32}},
    Wire{{120, 32}, {192, 32}},
    Wire{{56, 32}, {56, 72}},
    Wire{{148, 32}, {148, 72}},
    Wire{{56, 72}, {148, 72}},
    Wire{{104, 41}, {104, 140}},
    Wire{{20, 140}, {192, 140}},
    Regulator{88, 16},
    Capacitor{56, 50},
    Capacitor{148, 50},
    Resistor{span(99, 96, 109, 120)},
    Terminal{{20, 32}},
    Terminal{{192, 32}},
    Terminal{{20, 140}},
    Terminal{{192, 140}},
    Junction{{56, 32}},
    Junction{{148, 32}},
    Junction{{104, 72}},
    Junction{{104, 140}},
    InputMark{span(68, 20, 84, 28), Pointing::Right},
    OutputMark{span(124, 20, 140, 28), Pointing::Right},
    GroundSign{span(108, 52, 116, 54), 44},
    GroundSign{span(100, 148, 108, 150), 143},
    Label{bold10(), "Ub", span(13, 15, 27, 24)},
    Label{bold10(), "Uout", span(177, 15, 204, 24)},
    Label{regular7(), "100nF", span(59, 40, 84, 46)},
    Label{regular7(), "100nF", span(151, 40, 174, 46)},
    Label{bold10(), "R", span(113, 103, 120, 112)},
    Label{bold10(), "GND", span(9, 123, 34, 132)},
    Label{bold10(), "GND", span(181, 123, 206, 132)},
};

// Here too the wires must come before the bodies that cover them. Coordinates of neighbouring
// elements depend on each other: the regulator at (88, 118) has its middle row at 134, and at
// column 104 its triangle covers rows 126 to 142, so the wire coming down that column ends at 125.
// Moving one element means adjusting the wires that meet it.
const Placement NegativeCircuit[] = {
    Wire{{20, 26}, {192, 26}},
    Wire{{104, 26}, {104, 125}},
    Wire{{56, 94}, {148, 94}},
    Wire{{56, 94}, {56, 134}},
    Wire{{148, 94}, {148, 134}},
    Wire{{20, 134}, {88, 134}},
    Wire{{120, 134}, {192, 134}},
    Regulator{88, 118},
    Resistor{span(99, 46, 109, 70)},
    Capacitor{56, 108},
    Capacitor{148, 108},
    Terminal{{20, 26}},
    Terminal{{192, 26}},
    Terminal{{20, 134}},
    Terminal{{192, 134}},
    Junction{{104, 26}},
    Junction{{104, 94}},
    Junction{{56, 134}},
    Junction{{148, 134}},
    PlusSign{span(108, 117, 115, 124), 2},
    InputMark{span(68, 138, 84, 146), Pointing::Right},
    OutputMark{span(124, 138, 140, 146), Pointing::Right},
    Label{bold10(), "Ub", span(14, 11, 28, 20)},
    Label{bold10(), "Ub", span(185, 11, 199, 20)},
    Label{bold10(), "R", span(115, 55, 122, 64)},
    Label{regular7(), "100nF", span(59, 98, 84, 104)},
    Label{regular7(), "100nF", span(151, 99, 174, 105)},
    Label{bold8(), "GND-In", span(10, 120, 44, 127)},
    Label{bold8(), "GND-Out", span(161, 120, 204, 127)},
};

template <std::size_t N>
std::optional<QImage> drawCircuit(const Placement (&placements)[N])
{
    Canvas canvas(CircuitWidth, CircuitHeight, Background);
    for (const Placement& placement : placements)
        if (!draw(canvas, placement))
            return std::nullopt;
    return canvas.image();
}

} // namespace

std::optional<QImage> drawPositiveCircuit()
{
    return drawCircuit(PositiveCircuit);
}

std::optional<QImage> drawNegativeCircuit()
{
    return drawCircuit(NegativeCircuit);
}

} // namespace assets
