#include "window/form1_description.h"

#include "calculator/output_voltage_list.h"
#include "calculator/tables.h"

#include <QtGlobal>

#include <cmath>

namespace window {

namespace {
// These short names only keep each table row on one line.
constexpr auto List = ControlKind::DropDownList;
constexpr auto Lbl = ControlKind::Label;
constexpr auto Frm = ControlKind::Frame;
constexpr auto Opt = ControlKind::OptionButton;
constexpr auto Cmd = ControlKind::CommandButton;
constexpr auto Img = ControlKind::ImageBox;

// None stands for leaving the platform's text colour in place, not for a transparent or black
// text.
constexpr auto None = TextColour::Platform;
constexpr auto Teal = TextColour::DarkTeal;
constexpr auto Green = TextColour::Green;
constexpr auto Red = TextColour::Red;
constexpr auto Blue = TextColour::Blue;
} // namespace

// The option buttons' captions, and which of them are chosen, are the core's:
// the voltage-type and current-type tables name each button.
const std::array<ControlRow, 49> Form1Controls = {{
    {"Uout", List, "", "", 840, 195, 975, 315, None, false, NoFlags},
    {"Label1", Lbl, "", "Uout =", 240, 240, 480, 195, Teal, false, NoFlags},
    {"Label2", Lbl, "", "V", 1920, 240, 105, 195, Teal, false, NoFlags},
    {"Frame1", Frm, "", "U-Typ", 5880, 30, 1935, 2655, Teal, true, NoFlags},
    {"Option1", Opt, "Frame1", "", 120, 360, 735, 255, Teal, false, NoFlags},
    {"Option2", Opt, "Frame1", "", 120, 600, 735, 255, Teal, false, NoFlags},
    {"Option3", Opt, "Frame1", "", 120, 840, 735, 255, Teal, false, NoFlags},
    {"Option4", Opt, "Frame1", "", 120, 1080, 735, 255, Teal, false, NoFlags},
    {"Option5", Opt, "Frame1", "", 120, 1320, 735, 255, Teal, false, NoFlags},
    {"Option6", Opt, "Frame1", "", 120, 1560, 735, 255, Teal, false, NoFlags},
    {"Option7", Opt, "Frame1", "", 120, 1800, 735, 255, Teal, false, NoFlags},
    {"Option8", Opt, "Frame1", "", 120, 2040, 735, 255, Teal, false, NoFlags},
    {"Option9", Opt, "Frame1", "", 120, 2280, 735, 255, Teal, false, NoFlags},
    {"Command1", Cmd, "", "&R   Berekening", 600, 1080, 1335, 375, None, false, NoFlags},
    {"Label4", Lbl, "", "R =", 240, 720, 315, 195, Blue, true, NoFlags},
    {"RR", List, "", "", 840, 1880, 975, 315, None, false, NoFlags},
    {"Label5", Lbl, "", "R =", 480, 1920, 255, 195, Teal, false, NoFlags},
    {"Label6", Lbl, "", "ohm", 1920, 1920, 300, 195, Teal, false, NoFlags},
    {"Command2", Cmd, "", "&Uout   Berekening", 360, 2760, 1695, 375, None, false, NoFlags},
    {"Label7", Lbl, "", "Uout =", 240, 2400, 585, 195, Red, true, NoFlags},
    {"Label8", Lbl, "", "", 2400, 2760, 75, 195, Green, true, NoFlags},
    {"Frame2", Frm, "", "I-Typ", 7920, 30, 1095, 2655, Teal, true, NoFlags},
    {"Option10", Opt, "Frame2", "", 120, 360, 735, 255, Teal, false, NoFlags},
    {"Option11", Opt, "Frame2", "", 120, 600, 855, 255, Teal, false, NoFlags},
    {"Option12", Opt, "Frame2", "", 120, 840, 735, 255, Teal, false, NoFlags},
    {"Command3", Cmd, "", "&Afsluiten", 10440, 2760, 1215, 375, None, false, CancelButton},
    {"Frame3", Frm, "Frame2", "Iout:", 120, 1920, 855, 615, Green, true, NoFlags},
    {"Label9", Lbl, "Frame3", "", 360, 240, 105, 195, Green, true, TextCentred},
    {"Option13", Opt, "Frame2", "", 120, 1200, 855, 255, Teal, false, NoFlags},
    {"Option14", Opt, "Frame2", "", 120, 1440, 855, 255, Teal, false, NoFlags},
    {"Option15", Opt, "Frame2", "", 120, 1680, 735, 255, Teal, false, NoFlags},
    {"Option16", Opt, "Frame1", "", 1080, 360, 735, 255, Teal, false, NoFlags},
    {"Option17", Opt, "Frame1", "", 1080, 600, 735, 255, Teal, false, NoFlags},
    {"Option18", Opt, "Frame1", "", 1080, 840, 735, 255, Teal, false, NoFlags},
    {"Option19", Opt, "Frame1", "", 1080, 1080, 735, 255, Teal, false, NoFlags},
    {"Option20", Opt, "Frame1", "", 1080, 1320, 735, 255, Teal, false, NoFlags},
    {"Option21", Opt, "Frame1", "", 1080, 1560, 735, 255, Teal, false, NoFlags},
    {"Option22", Opt, "Frame1", "", 1080, 1800, 735, 255, Teal, false, NoFlags},
    {"Option23", Opt, "Frame1", "", 1080, 2040, 735, 255, Teal, false, NoFlags},
    {"Option24", Opt, "Frame1", "", 1080, 2280, 735, 255, Teal, false, NoFlags},
    {"Command4", Cmd, "", "Rese&t", 9120, 2760, 1215, 375, None, false, NoFlags},
    {"Image1", Img, "", "", 2400, 120, 3360, 2565, None, false, ShownAtStart},
    {"Image8", Img, "", "", 2400, 120, 3360, 2565, None, false, NoFlags},
    {"Image2", Img, "", "", 9120, 120, 2565, 2565, None, false, ShownAtStart},
    {"Image3", Img, "", "", 9120, 120, 2565, 2565, None, false, NoFlags},
    {"Image4", Img, "", "", 9120, 120, 2565, 2565, None, false, NoFlags},
    {"Image5", Img, "", "", 9120, 120, 2565, 2565, None, false, NoFlags},
    {"Image6", Img, "", "", 9120, 120, 2565, 2565, None, false, NoFlags},
    {"Image7", Img, "", "", 9120, 120, 2565, 2565, None, false, NoFlags},
}};

// Each row gives two end points in twips and a thickness already in pixels. Line2 runs upwards at
// x = 960, between the option columns that end at 855 and begin at 1080. Line3 lies at y = 1140,
// between Option12, which ends at 1095, and Option13, which starts at 1200.
const std::array<LineRow, 3> Form1Lines = {{
    {"Line1", "", 240, 1680, 2160, 1680, 3},
    {"Line2", "Frame1", 960, 2520, 960, 240, 1},
    {"Line3", "Frame2", 120, 1140, 960, 1140, 1},
}};

std::string_view StoredCaption(const ControlRow& row)
{
    if (row.kind != ControlKind::OptionButton)
        return row.caption;
    for (const calculator::VoltageType& type : calculator::VoltageTypes) {
        if (type.option == row.name)
            return type.caption;
    }
    for (const calculator::CurrentType& type : calculator::CurrentTypes) {
        if (type.option == row.name)
            return type.caption;
    }
    qFatal("Form1: option button \"%.*s\" has no voltage or current type", static_cast<int>(row.name.size()),
           row.name.data());
}

bool ChosenAtStart(const ControlRow& row)
{
    return row.kind == ControlKind::OptionButton
           && (row.name == calculator::StartUpVoltageType.option || row.name == calculator::StartUpCurrentType.option);
}

// Dividing as double keeps the fraction, so lround can pick the nearest pixel; exact halves go
// away from zero.
int Pixels(int twips)
{
    // One stored place (RR's top, 1880) is no whole number of pixels.
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

QRect PixelRect(const ControlRow& row)
{
    // Each value is rounded by itself, so a right or bottom edge can differ by a pixel from the
    // rounded sum of place and size.
    return {Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)};
}

QRgb ColourValue(TextColour colour)
{
    // Stored as 0x00BBGGRR: red in the lowest byte.
    const auto stored = [colour]() -> unsigned {
        switch (colour) {
        case TextColour::DarkTeal: return 0x00404000;
        case TextColour::Green: return 0x00008000;
        case TextColour::Red: return 0x000000FF;
        case TextColour::Blue: return 0x00FF0000;
        case TextColour::Platform: break;
        }
        return 0;
    }();
    return qRgb(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

} // namespace window
