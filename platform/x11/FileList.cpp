#include "platform/x11/FileList.h"

#include "base/FileURL.h"
#include "base/PercentEncoding.h"
#include "base/Strings.h"

namespace vorrel {

Bytes encodeFileList(const std::vector<Path>& files) {
    Bytes list;
    for (const Path& file : files) list += "file://" + percentEncoded(file.native(), "/") + "\r\n";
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
