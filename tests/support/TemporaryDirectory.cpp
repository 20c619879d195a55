#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>

namespace vorrel {

TemporaryDirectory::TemporaryDirectory() {
    std::string name = std::filesystem::canonical(std::filesystem::temp_directory_path()) / "vorrel-XXXXXX";
    if (!mkdtemp(name.data())) throwSystemError("mkdtemp");
    path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vorrel
