// The path every piece of program code runs through, and what happens to an
// exception that escapes it.
#include <functional>
#include <string>

#include "framework/Application.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "framework/Runtime_p.h"

namespace fw {

namespace {

int64_t unhandled = 0;  // user-interface thread only

// The application's UnhandledException event, else a message naming the
// exception.
void Report(std::exception_ptr exception) {
  std::string text;
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException& e) {
    // The application's handler is program code too: if it fails in turn, the
    // user still hears of the first exception, and nothing escapes to the
    // toolkit frame that called us.
    bool handled = false;
    try {
      auto app = detail::CurrentRun().application;
      handled = app && app->Event_UnhandledException(e);
    } catch (...) {
    }
    if (handled) return;
    text = std::string("An exception of class ") + e.ClassName() + " was not handled.\n\n" +
           e.Message();
  } catch (const std::exception& e) {
    text = std::string("An unexpected error occurred.\n\n") + e.what();
  } catch (...) {
    text = "An unexpected error occurred.";
  }
  Platform().ShowMessage(text);
}

}  // namespace

void RuntimeSetExceptionHelper(ExceptionBridge bridge) {
  RuntimeNoteStep("RuntimeSetExceptionHelper");
  detail::CurrentRun().bridge = bridge;
}

bool detail::RunProgramCodeThrough(void (*call)(void*), void* code) noexcept {
  std::exception_ptr raised;
  // The caller is the toolkit (an event, a signal, a queued call), which must
  // never be unwound: whatever the bridge lets through (std::bad_alloc, a
  // std::out_of_range of the program) stops here too.
  try {
    if (auto bridge = CurrentRun().bridge) {
      raised = bridge(call, code);
    } else {
      call(code);
    }
  } catch (...) {
    raised = std::current_exception();
  }
  if (!raised) return true;
  DefaultHandling(raised);
  return false;
}

void RuntimeUnhandledException(std::exception_ptr exception) {
  if (!exception) return;
  detail::Run& run = detail::CurrentRun();
  if (run.phase != detail::Phase::Running) run.failedOutsideTheLoop = true;
  detail::DefaultHandling(exception);
}

int64_t RuntimeUnhandledExceptionCount() { return unhandled; }

void detail::DefaultHandling(std::exception_ptr exception) noexcept {
  ++unhandled;
  // Telling the user takes memory, which may be what ran out: then the
  // shortest message is tried, and failing that the event loop goes on.
  try {
    Report(exception);
  } catch (...) {
    try {
      Platform().ShowMessage("An unexpected error occurred.");
    } catch (...) {
    }
  }
}

}  // namespace fw
