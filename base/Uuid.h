#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrel {

/// A 128-bit identifier. The default value is the nil UUID.
class Uuid {
public:
    /// A new version 4 identifier from the kernel's random source.
    static Uuid random();

    /// Reads the 8-4-4-4-12 form in either case.
    static std::optional<Uuid> parse(std::string_view text);

    /// The 8-4-4-4-12 form in upper case.
    std::string toString() const;

    auto operator<=>(const Uuid&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace vorrel
