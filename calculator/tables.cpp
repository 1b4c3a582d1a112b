#include "calculator/tables.h"

namespace calculator {

const std::array<VoltageType, 18> VoltageTypes = {{
    {"Option1", "7805", "5", "5,0", "Image1", "Image8"},
    {"Option2", "7806", "6", "6,0", "Image1", "Image8"},
    {"Option3", "7808", "8", "8,0", "Image1", "Image8"},
    {"Option4", "7809", "9", "9,0", "Image1", "Image8"},
    {"Option5", "7810", "10", "10,0", "Image1", "Image8"},
    {"Option6", "7812", "12", "12,0", "Image1", "Image8"},
    {"Option7", "7815", "15", "15,0", "Image1", "Image8"},
    {"Option8", "7818", "18", "18,0", "Image1", "Image8"},
    {"Option9", "7824", "24", "24,0", "Image1", "Image8"},
    {"Option16", "7905", "5", "5,0", "Image8", "Image1"},
    {"Option17", "7906", "6", "6,0", "Image8", "Image1"},
    {"Option18", "7908", "8", "8,0", "Image8", "Image1"},
    {"Option19", "7909", "9", "9,0", "Image8", "Image1"},
    {"Option20", "7910", "10", "10,0", "Image8", "Image1"},
    {"Option21", "7912", "12", "12,0", "Image8", "Image1"},
    {"Option22", "7915", "15", "15,0", "Image8", "Image1"},
    {"Option23", "7918", "18", "18,0", "Image8", "Image1"},
    {"Option24", "7924", "24", "24,0", "Image8", "Image1"},
}};

const std::array<CurrentType, 6> CurrentTypes = {{
    {"Option10", "78Lxx", "100mA", "Image4"},
    {"Option11", "78Mxx", "500mA", "Image3"},
    {"Option12", "78xx", "1000mA", "Image2"},
    {"Option13", "79Lxx", "100mA", "Image5"},
    {"Option14", "79Mxx", "500mA", "Image6"},
    {"Option15", "79xx", "1000mA", "Image7"},
}};

// Ordered by picture number, unlike the current types, whose first three rows use Image4, Image3
// and Image2.
const std::array<std::string_view, 6> PackagePictures = {
    "Image2", "Image3", "Image4", "Image5", "Image6", "Image7",
};

const std::array<std::string_view, 46> ResistorList = {
    "1,0",  "1,2",  "1,5",  "1,8",  "2,2",  "2,7",  "3,3",  "3,9",  "4,7",  "5,6",  "6,8", "8,2",
    "10",   "12",   "15",   "18",   "22",   "27",   "33",   "39",   "47",   "56",   "68",  "82",
    "100",  "120",  "150",  "180",  "220",  "270",  "330",  "390",  "470",  "560",  "680", "820",
    "1000", "1200", "1500", "1800", "2200", "2700", "3300", "3900", "4700", "5600",
};

} // namespace calculator
