#pragma once

#include <QColor>
#include <QRect>

#include <array>
#include <string_view>

// Form1 as stored: every control with its place in twips, its caption, colour
// and font, the lines, and the window's own settings. Form1 builds itself
// from these rows; nothing else in the program knows a coordinate.
namespace window {

enum class ControlKind { DropDownList, Label, Frame, OptionButton, CommandButton, ImageBox };

// The stored colours; Platform leaves the text colour to the style.
enum class TextColour { Platform, DarkTeal, Green, Red, Blue };

enum ControlFlag : unsigned {
    NoFlags = 0,
    ShownAtStart = 1u << 0, // an image box visible in the stored window
    TextCentred = 1u << 1, // a label that centres its text in its container
    CancelButton = 1u << 2, // the push button that Esc presses
};

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    std::string_view container; // empty: the window's client area
    std::string_view caption; // none for option buttons: see StoredCaption
    int left; // twips, from the container's top-left corner
    int top;
    int width;
    int height;
    TextColour colour;
    bool bold;
    unsigned flags;
};

struct LineRow {
    std::string_view name;
    std::string_view container;
    int x1; // twips
    int y1;
    int x2;
    int y2;
    int widthPixels;
};

// In the tab order, followed by the image boxes.
extern const std::array<ControlRow, 49> Form1Controls;
extern const std::array<LineRow, 3> Form1Lines;

// A control's caption. An option button's is its row's in the voltage-type
// or current-type table; an option button that has no row there ends the
// program with a message.
std::string_view StoredCaption(const ControlRow& row);

// Whether an option button is chosen in the stored window: the voltage and
// current types that the program starts with.
bool ChosenAtStart(const ControlRow& row);

inline constexpr std::string_view Form1Caption = "Uitgangsspanning voor spanningsregelaars uit de series 78xx en 79xx";
inline constexpr int Form1ClientWidth = 11775; // twips
inline constexpr int Form1ClientHeight = 3210;

// The stored description was made at 96 dots per inch: 15 twips to a pixel.
inline constexpr int TwipsPerPixel = 15;
int Pixels(int twips);
QRect PixelRect(const ControlRow& row);
QRgb ColourValue(TextColour colour); // only for colours other than Platform

// The stored face and size; 8.25 points at 96 dots per inch are 11 pixels.
// The window draws the face with the one it carries, of the same metrics.
inline constexpr std::string_view StoredFontFamily = "MS Sans Serif";
inline constexpr int StoredFontPixels = 11;

} // namespace window
