#include "fuzz/Fuzzer.h"

#include <cstdio>
#include <cstdlib>

#include "base/Encoding.h"

namespace vorrel {

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", property);
    std::abort();
}

std::string asText(ByteView input) {
    return toUtf8(toUtf16(input));
}

}  // namespace vorrel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorrel::fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}
