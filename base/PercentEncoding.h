#pragma once

#include <string>
#include <string_view>

namespace vorrel {

/// Writes every byte as %XX, but for ASCII letters and digits, "-._~" and those in `kept`.
std::string percentEncoded(std::string_view text, std::string_view kept);

/// Undoes the %XX escapes of a URL. A percent sign that starts no escape stands for itself.
std::string percentDecoded(std::string_view text);

}  // namespace vorrel
