#pragma once

// Framework-internal: a run of the program, and what the runtime's files share.

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Runtime.h"

namespace fw::detail {

// The parts of a run's life. Starting: from RuntimeInit until the event loop
// starts. Running: while the loop runs. Quitting: once the loop has returned,
// or the start-up failed, until RuntimePerformFinalizers ends the run.
enum class Phase { Starting, Running, Quitting };

// One run of the program, from RuntimeInit to RuntimePerformFinalizers: what
// it was launched with, its application object, and how it ends.
struct Run {
  Phase phase = Phase::Starting;
  std::vector<std::string> documents;
  std::shared_ptr<Application> application;
  ExceptionBridge bridge = nullptr;
  double programFrameworkVersion = 0;
  // An exception reached the default handling outside the event loop.
  bool failedOutsideTheLoop = false;
  int loopExitCode = 0;
};

// The exit code of a run, the one rule: 1 when an exception reached the
// default handling while the event loop was not running (the user was told of
// a failure the program could not carry on from), else the code the loop
// returned: 0, or what the application quit with.
inline int ExitCode(const Run& run) { return run.failedOutsideTheLoop ? 1 : run.loopExitCode; }

// The run under way; outside any run an empty one that nothing keeps.
Run& CurrentRun();
// The number of the run under way: 1 for the program's own, more for a nested
// run (the test seam of RuntimeInit), 0 outside any run.
size_t CurrentRunNumber();

// Marks the calling thread as the user-interface thread (UIThread.cpp).
void BecomeUIThread();

// The default handling of an exception nobody handled: the application's
// UnhandledException event, else a message (UnhandledException.cpp).
void DefaultHandling(std::exception_ptr exception) noexcept;

// Framework work the toolkit calls for: an event, a signal, a queued call.
// The toolkit's frames are not written to be unwound, so nothing leaves
// here. Work done for the user (a window closed, a file dropped) that fails,
// for want of memory say, gets the default handling as program code does;
// work the toolkit asks for as it goes (painting, measuring, a drag passing
// over, a flush) is left undone quietly: a message box from inside a paint
// would do more harm than a missing pixel, and the next pass tries again.
template <class Work>
void FromToolkit(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
    DefaultHandling(std::current_exception());
  }
}
template <class Work>
void QuietlyFromToolkit(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

// The plug-in class bound under that member name (RuntimeStartup.cpp); raises
// when the plug-in was not loaded or did not register it.
const ClassInfo& PluginClass(std::string_view member);

}  // namespace fw::detail
