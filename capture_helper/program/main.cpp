// VorrelCaptureHelper reads one copy for the application, in a process whose memory and life are bounded. It reports
// by its exit status and by "result.json", and never logs.

#include <malloc.h>
#include <sysexits.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <new>

#include "capture_helper/CaptureHelperProcessor.h"
#include "capture_helper/ProcessResourceLimits.h"
#include "capture_helper/SelectionRepresentationReader.h"
#include "capture_helper/ValidatedRequestDirectory.h"
#include "capture_helper/Watchdog.h"

namespace vorrel {
namespace {

using ProcessResourceLimits::Capability;

void prepareProcess() {
    // Another arena, which any second thread would get, reserves a quarter of the address space.
    mallopt(M_ARENA_MAX, 1);
    std::set_new_handler([] { _exit(EX_TEMPFAIL); });
    std::signal(SIGPIPE, SIG_IGN);
    // Staged files must have exactly the mode they are created with.
    umask(077);
    // Some libraries, XCB and fontconfig among them, offer no other way to keep them quiet.
    [[maybe_unused]] const auto* silenced = std::freopen("/dev/null", "w", stderr);
}

int serve(const std::string& requestPath) {
    int failure = EX_DATAERR;
    try {
        const ValidatedRequestDirectory directory(requestPath);
        const auto request = CaptureHelperRequest::decode(directory.request());
        failure = EX_SOFTWARE;
        SelectionRepresentationReader pasteboard(request.generation);
        directory.publishResult(CaptureHelperProcessor(pasteboard, directory.descriptor()).process(request));
        return EX_OK;
    } catch (const std::bad_alloc&) {
        return EX_TEMPFAIL;
    } catch (const std::exception&) {
        return failure;
    }
}

int dispatch(const std::vector<std::string>& arguments, Capability capability) {
    if (arguments.size() == 1 && arguments[0] == "--report-resource-limit") {
        writeAll(STDOUT_FILENO, capabilityReportLine(capability));
        return EX_OK;
    }
    if (arguments.size() == 2 && arguments[0] == "--request") {
        return capability == Capability::hardLimit ? serve(arguments[1]) : EX_TEMPFAIL;
    }
    if (arguments.size() == 4 && arguments[0] == "--request" && arguments[2] == "--watchdog-fd") {
        if (const auto descriptor = parseWatchdogDescriptor(arguments[3])) {
            return installWatchdog(*descriptor, EX_TEMPFAIL) ? serve(arguments[1]) : EX_TEMPFAIL;
        }
    }
    return EX_USAGE;
}

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) try {
    const auto capability = vorrel::ProcessResourceLimits::applyAddressSpaceLimit();
    vorrel::prepareProcess();
    return vorrel::dispatch({argv + (argc > 0), argv + argc}, capability);
} catch (const std::exception&) {
    return EX_TEMPFAIL;
}
