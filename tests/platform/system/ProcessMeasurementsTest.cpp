#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <cstring>
#include <limits>

#include "base/Files.h"
#include "platform/system/InternetSockets.h"
#include "platform/system/ProcessFootprint.h"

namespace vorrel {
namespace {

TEST(ProcessFootprint, CountsMemoryOnceItIsUsed) {
    constexpr std::int64_t size = 64 * MiB;
    const std::int64_t before = currentMemoryBytes().value();
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_LT(currentMemoryBytes().value() - before, size / 4);
    std::memset(memory, 1, size);
    EXPECT_NEAR(currentMemoryBytes().value() - before, size, size / 4.0);
    munmap(memory, size);

    EXPECT_EQ(ProcessFootprintReader().footprint(std::numeric_limits<pid_t>::max()), std::nullopt);
}

TEST(InternetSockets, CountsOnlyIpSockets) {
    const int before = openInternetSocketCount().value();
    const FileDescriptor local(socket(AF_UNIX, SOCK_STREAM, 0));
    const FileDescriptor version4(socket(AF_INET, SOCK_STREAM, 0));
    const FileDescriptor version6(socket(AF_INET6, SOCK_DGRAM, 0));  // Not every kernel has it.
    EXPECT_EQ(openInternetSocketCount(), before + 1 + bool(version6));
}

}  // namespace
}  // namespace vorrel
