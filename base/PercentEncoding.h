#pragma once

#include <string>
#include <string_view>

namespace vorrel {

/// Undoes the %XX escapes of a URL. A percent sign that starts no escape stands for itself.
std::string percentDecoded(std::string_view text);

}  // namespace vorrel
