#include "platform/system/InternetSockets.h"

#include <sys/socket.h>

#include <filesystem>

#include "base/Numbers.h"

namespace vorrel {

std::optional<int> openInternetSocketCount() try {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = parseInteger<int>(entry.path().filename().string()).value_or(-1);
        int family = AF_UNSPEC;  // Stays so for what is no socket, or has been closed since.
        socklen_t size = sizeof family;
        getsockopt(descriptor, SOL_SOCKET, SO_DOMAIN, &family, &size);
        if (family == AF_INET || family == AF_INET6) ++count;
    }
    return count;
} catch (const std::filesystem::filesystem_error&) {
    return std::nullopt;
}

}  // namespace vorrel
