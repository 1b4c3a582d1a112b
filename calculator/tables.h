#pragma once

#include <array>
#include <string_view>

// The program's constant tables. Controls are named as the window names its
// widgets, so the window finds each row's controls by name.
namespace calculator {

// The current through the regulator's common pin, in amperes.
inline constexpr double QuiescentCurrent = 0.006;

struct VoltageType {
    std::string_view option; // option button, "Option1"
    std::string_view caption; // "7805": the series, 78 or 79, and the voltage in two digits
    std::string_view ubText; // nominal voltage as held in Ub, "5"
    std::string_view firstEntry; // first entry of the Uout list, "5,0"
    std::string_view circuitShown; // "Image1" for the 78 rows, "Image8" for the 79 rows
    std::string_view circuitHidden; // the other one
};

struct CurrentType {
    std::string_view option; // "Option10"
    std::string_view caption; // "78Lxx"
    std::string_view ratedCurrent; // text of Label9, "100mA"
    std::string_view packagePicture; // "Image4"
};

// Option1..Option9 ("7805".."7824"), then Option16..Option24 ("7905".."7924").
extern const std::array<VoltageType, 18> VoltageTypes;

// Option10..Option15: "78Lxx", "78Mxx", "78xx", "79Lxx", "79Mxx", "79xx".
extern const std::array<CurrentType, 6> CurrentTypes;

// The order in which choosing a current type sets the package pictures.
extern const std::array<std::string_view, 6> PackagePictures;

// The E12 values from "1,0" to "5600" ohm, 46 texts as the RR list shows them.
extern const std::array<std::string_view, 46> ResistorList;

} // namespace calculator
