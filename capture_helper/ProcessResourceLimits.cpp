#include "capture_helper/ProcessResourceLimits.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include "capture_helper_protocol/CaptureHelperProtocol.h"

namespace vorrel::ProcessResourceLimits {

using CaptureHelperProtocol::addressSpaceBytes;

Capability applyAddressSpaceLimit() {
    rlimit limit{addressSpaceBytes, addressSpaceBytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        if (errno == EINVAL) return Capability::watchdogRequired;
        throw Error(Failure::setFailure, std::strerror(errno));
    }
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != addressSpaceBytes ||
        limit.rlim_max != addressSpaceBytes) {
        throw Error(Failure::verificationFailure);
    }
    return Capability::hardLimit;
}

std::string capabilityReportLine(Capability capability) {
    const char* opening = capability == Capability::hardLimit
                              ? R"({"capability":"address-space-hard-limit","addressSpaceBytes":)"
                              : R"({"capability":"watchdog-required","attemptedAddressSpaceBytes":)";
    return opening + std::to_string(addressSpaceBytes) + R"(,"watchdogBytes":)" +
           std::to_string(CaptureHelperProtocol::watchdogBytes) + "}\n";
}

}  // namespace vorrel::ProcessResourceLimits
