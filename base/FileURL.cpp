#include "base/FileURL.h"

#include <array>
#include <climits>

#include "base/PercentEncoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

bool isThisComputer(std::string_view host) {
    std::array<char, HOST_NAME_MAX + 1> name{};
    gethostname(name.data(), name.size() - 1);
    return host.empty() || asciiLowercased(host) == "localhost" || host == name.data();
}

}  // namespace

std::optional<Path> pathOfFileURL(std::string_view url) {
    constexpr std::string_view scheme = "file:";
    if (asciiLowercased(url.substr(0, scheme.size())) != scheme) return std::nullopt;
    url.remove_prefix(scheme.size());
    if (url.starts_with("//")) {
        const std::string_view host = url.substr(2, url.find('/', 2) - 2);
        if (!isThisComputer(host)) return std::nullopt;
        url.remove_prefix(2 + host.size());
    }
    std::string path = percentDecoded(url);
    if (!path.starts_with('/') || contains(path, '\0')) return std::nullopt;
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

}  // namespace vorrel
