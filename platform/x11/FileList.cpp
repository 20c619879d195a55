#include "platform/x11/FileList.h"

#include <array>
#include <climits>

#include "base/PercentEncoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

std::string percentEncoded(std::string_view path) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const char byte : path) {
        const auto value = static_cast<unsigned char>(byte);
        text += contains(plain, byte) ? std::string{byte} : std::string{'%', digits[value / 16], digits[value % 16]};
    }
    return text;
}

bool isThisComputer(std::string_view host) {
    std::array<char, HOST_NAME_MAX + 1> name{};
    gethostname(name.data(), name.size() - 1);
    return host.empty() || asciiLowercased(host) == "localhost" || host == name.data();
}

std::optional<Path> localFile(std::string_view uri) {
    constexpr std::string_view scheme = "file:";
    if (asciiLowercased(uri.substr(0, scheme.size())) != scheme) return std::nullopt;
    uri.remove_prefix(scheme.size());
    if (uri.starts_with("//")) {
        const std::string_view host = uri.substr(2, uri.find('/', 2) - 2);
        if (!isThisComputer(host)) return std::nullopt;
        uri.remove_prefix(2 + host.size());
    }
    std::string path = percentDecoded(uri);
    if (!path.starts_with('/') || contains(path, '\0')) return std::nullopt;
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    return path;
}

}  // namespace

Bytes encodeFileList(const std::vector<Path>& files) {
    Bytes list;
    for (const Path& file : files) list += "file://" + percentEncoded(file.native()) + "\r\n";
    return list;
}

std::vector<Path> decodeFileList(ByteView list) {
    std::vector<Path> files;
    for (const std::string_view line : split(list, '\n')) {
        if (auto file = localFile(strip(line, std::string_view("\r\0", 2)))) files.push_back(std::move(*file));
    }
    return files;
}

}  // namespace vorrel
