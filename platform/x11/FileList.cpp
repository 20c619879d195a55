#include "platform/x11/FileList.h"

#include "base/FileURL.h"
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

}  // namespace

Bytes encodeFileList(const std::vector<Path>& files) {
    Bytes list;
    for (const Path& file : files) list += "file://" + percentEncoded(file.native()) + "\r\n";
    return list;
}

std::vector<Path> decodeFileList(ByteView list) {
    std::vector<Path> files;
    for (const std::string_view line : split(list, '\n')) {
        if (auto file = pathOfFileURL(strip(line, std::string_view("\r\0", 2)))) files.push_back(std::move(*file));
    }
    return files;
}

}  // namespace vorrel
