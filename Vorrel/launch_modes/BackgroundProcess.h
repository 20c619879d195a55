#pragma once

/// Lets a command end for its caller while its work goes on, as it must to leave something on X11's clipboard.
namespace vorrel::BackgroundProcess {

/// Returns in a child process. The process that called stands in for it: it exits as the child does, and takes the
/// child along if it is killed. Call it before any thread is started. Throws std::system_error.
void fork();

/// Has the stand-in exit with success, and lets go of the caller's terminal and pipes. Throws std::system_error.
void detach();

}  // namespace vorrel::BackgroundProcess
