#include "platform/system/ProcessFootprint.h"

#include <unistd.h>

#include <system_error>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

/// The figure of a line such as "RssAnon:    1234 kB".
std::optional<std::uint64_t> kibibytes(std::string_view status, std::string_view label) {
    for (const std::string_view line : split(status, '\n')) {
        if (line.starts_with(label)) return parseInteger<std::uint64_t>(strip(line.substr(label.size()), " \tkB"));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> ProcessFootprintReader::footprint(pid_t process) const try {
    const Bytes status = readFile("/proc/" + std::to_string(process) + "/status");
    const auto resident = kibibytes(status, "RssAnon:");
    if (!resident) return std::nullopt;
    return (*resident + kibibytes(status, "VmSwap:").value_or(0)) * KiB;
} catch (const std::system_error&) {
    return std::nullopt;
}

std::optional<std::int64_t> currentMemoryBytes() {
    return ProcessFootprintReader().footprint(getpid());
}

}  // namespace vorrel
