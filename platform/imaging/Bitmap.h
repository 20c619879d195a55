#pragma once

#include <cstdint>
#include <vector>

namespace vorrel {

struct PixelSize {
    int width = 0;
    int height = 0;

    std::int64_t area() const { return std::int64_t{width} * height; }
    bool operator==(const PixelSize&) const = default;
};

/// Eight bits a channel, in this order in memory, not premultiplied: what Qt calls Format_RGBA8888.
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Rgba&) const = default;
};

/// Someone else's Rgba pixels: rows from the top down, with no padding between them.
struct BitmapView {
    PixelSize size;
    const std::uint8_t* bytes = nullptr;

    const std::uint8_t* row(int y) const { return bytes + sizeof(Rgba) * size.width * y; }
};

/// An image in memory.
class Bitmap {
public:
    Bitmap() = default;
    /// All transparent.
    explicit Bitmap(PixelSize size) : size_(size), pixels_(size.area()) {}

    PixelSize size() const { return size_; }
    Rgba& at(int x, int y) { return pixels_[std::size_t(y) * size_.width + x]; }
    const Rgba& at(int x, int y) const { return pixels_[std::size_t(y) * size_.width + x]; }

    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    operator BitmapView() const { return {size_, bytes()}; }

    bool operator==(const Bitmap&) const = default;

private:
    PixelSize size_;
    std::vector<Rgba> pixels_;
};

}  // namespace vorrel
