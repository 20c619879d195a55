#include "fuzz/Fuzzer.h"
#include "platform/x11/FileList.h"

namespace vorrel {

void fuzz(ByteView input) {
    const std::vector<Path> files = decodeFileList(input);
    for (const Path& file : files) {
        require(file.is_absolute(), "a copied file has an absolute path");
        require(file.native().find('\0') == std::string::npos, "the system sees all of a path");
    }
    require(decodeFileList(encodeFileList(files)) == files, "pasting names the files that were copied");
}

}  // namespace vorrel
