#include "platform/imaging/Orientation.h"

#include <algorithm>
#include <array>

namespace vorrel::imaging {
namespace {

/// What to do to the stored picture: the mirroring comes first.
struct Transform {
    bool mirrorsColumns = false;
    bool mirrorsRows = false;
    bool transposes = false;

    bool operator==(const Transform&) const = default;
};

Transform transformFor(int orientation) {
    constexpr std::array<Transform, 8> transforms{{{false, false, false},
                                                   {true, false, false},
                                                   {true, true, false},
                                                   {false, true, false},
                                                   {false, false, true},
                                                   {false, true, true},
                                                   {true, true, true},
                                                   {true, false, true}}};
    return orientation >= 1 && orientation <= 8 ? transforms[orientation - 1] : Transform{};
}

}  // namespace

int exifOrientation(ByteView exif) {
    // Reads as 0 beyond the end.
    const auto number = [&](std::size_t offset, std::size_t size) {
        Bytes digits(exif.substr(std::min(offset, exif.size()), size));
        if (digits.size() < size) return std::size_t{0};
        if (exif.starts_with("II")) std::ranges::reverse(digits);
        std::size_t value = 0;
        for (const unsigned char digit : digits) value = value << 8 | digit;
        return value;
    };
    constexpr std::size_t orientationTag = 0x0112;
    constexpr std::size_t entrySize = 12;
    const std::size_t directory = number(4, 4);
    for (std::size_t index = 0, count = number(directory, 2); index < count; ++index) {
        const std::size_t entry = directory + 2 + index * entrySize;
        if (number(entry, 2) == orientationTag) return static_cast<int>(number(entry + 8, 2));
    }
    return 1;
}

PixelSize uprightSize(PixelSize stored, int orientation) {
    return transformFor(orientation).transposes ? PixelSize{stored.height, stored.width} : stored;
}

Bitmap upright(Bitmap stored, int orientation) {
    const Transform transform = transformFor(orientation);
    if (transform == Transform{}) return stored;

    const auto [width, height] = stored.size();
    Bitmap shown(uprightSize(stored.size(), orientation));
    for (int y = 0; y < height; ++y) {
        const int row = transform.mirrorsRows ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const int column = transform.mirrorsColumns ? width - 1 - x : x;
            (transform.transposes ? shown.at(row, column) : shown.at(column, row)) = stored.at(x, y);
        }
    }
    return shown;
}

}  // namespace vorrel::imaging
