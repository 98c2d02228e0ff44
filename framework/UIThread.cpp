#include "framework/Runtime.h"
#include "framework/Runtime_p.h"

namespace fw {

namespace {
// Whether this thread is the user-interface thread. Every user-interface
// operation asks, for every cell of a load, so the answer is one load of a
// thread-local flag (initial-exec: the framework is loaded with the program,
// never later).
__attribute__((tls_model("initial-exec"))) thread_local bool onUiThread = false;
}  // namespace

void detail::BecomeUIThread() { onUiThread = true; }

void CheckUIThread() {
  if (!onUiThread) {
    throw ThreadAccessingUIException(
        "a user-interface object was used outside the user-interface thread");
  }
}

}  // namespace fw
