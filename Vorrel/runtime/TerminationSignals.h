#pragma once

namespace vorrel {

/// From now on SIGTERM and SIGINT end the main loop with status 0, at once or as soon as it runs, so that the process
/// unwinds in order. The same signal a second time kills it. Call it once, after the application object is made.
void quitOnTerminationSignals();

}  // namespace vorrel
