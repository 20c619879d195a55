#include "platform/x11/KeyCodes.h"

#include <array>

#include "base/Ranges.h"

namespace vorrel::KeyCodes {
namespace {

struct Key {
    std::string_view label;
    std::uint16_t stored;
    /// The kernel's number for the key plus 8, as every X server on Linux has it.
    std::uint8_t scan;
};

constexpr auto keys = std::to_array<Key>({
    {"A", 0, 38},           {"B", 11, 56},         {"C", 8, 54},          {"D", 2, 40},
    {"E", 14, 26},          {"F", 3, 41},          {"G", 5, 42},          {"H", 4, 43},
    {"I", 34, 31},          {"J", 38, 44},         {"K", 40, 45},         {"L", 37, 46},
    {"M", 46, 58},          {"N", 45, 57},         {"O", 31, 32},         {"P", 35, 33},
    {"Q", 12, 24},          {"R", 15, 27},         {"S", 1, 39},          {"T", 17, 28},
    {"U", 32, 30},          {"V", 9, 55},          {"W", 13, 25},         {"X", 7, 53},
    {"Y", 16, 29},          {"Z", 6, 52},          {"1", 18, 10},         {"2", 19, 11},
    {"3", 20, 12},          {"4", 21, 13},         {"5", 23, 14},         {"6", 22, 15},
    {"7", 26, 16},          {"8", 28, 17},         {"9", 25, 18},         {"0", 29, 19},
    {"-", 27, 20},          {"=", 24, 21},         {"[", 33, 34},         {"]", 30, 35},
    {";", 41, 47},          {"'", 39, 48},         {"`", 50, 49},         {"\\", 42, 51},
    {",", 43, 59},          {".", 47, 60},         {"/", 44, 61},         {"ISO", 10, 94},
    {"Yen", 93, 132},       {"Ro", 94, 97},        {"Space", 49, 65},     {"Enter", 36, 36},
    {"Tab", 48, 23},        {"Backspace", 51, 22}, {"Delete", 117, 119},  {"Escape", 53, 9},
    {"Left", 123, 113},     {"Right", 124, 114},   {"Up", 126, 111},      {"Down", 125, 116},
    {"Home", 115, 110},     {"End", 119, 115},     {"Page Up", 116, 112}, {"Page Down", 121, 117},
    {"F1", 122, 67},        {"F2", 120, 68},       {"F3", 99, 69},        {"F4", 118, 70},
    {"F5", 96, 71},         {"F6", 97, 72},        {"F7", 98, 73},        {"F8", 100, 74},
    {"F9", 101, 75},        {"F10", 109, 76},      {"F11", 103, 95},      {"F12", 111, 96},
    {"Pad 0", 82, 90},      {"Pad 1", 83, 87},     {"Pad 2", 84, 88},     {"Pad 3", 85, 89},
    {"Pad 4", 86, 83},      {"Pad 5", 87, 84},     {"Pad 6", 88, 85},     {"Pad 7", 89, 79},
    {"Pad 8", 91, 80},      {"Pad 9", 92, 81},     {"Pad .", 65, 91},     {"Pad *", 67, 63},
    {"Pad +", 69, 86},      {"Pad /", 75, 106},    {"Pad -", 78, 82},     {"Pad =", 81, 125},
    {"Pad Enter", 76, 104},
});

}  // namespace

std::optional<std::uint8_t> scanCode(std::uint16_t storedCode) {
    const Key* key = findIn(keys, storedCode, &Key::stored);
    return key ? std::optional(key->scan) : std::nullopt;
}

std::optional<std::uint16_t> storedCode(std::uint32_t scanCode) {
    const Key* key = findIn(keys, scanCode, &Key::scan);
    return key ? std::optional(key->stored) : std::nullopt;
}

std::optional<std::uint16_t> storedCodeLabelled(std::string_view label) {
    const Key* key = findIn(keys, label, &Key::label);
    return key ? std::optional(key->stored) : std::nullopt;
}

}  // namespace vorrel::KeyCodes
