#pragma once

// Framework-internal: how a control raises its bound events.

#include <cstdint>

#include "framework/Delegate.h"

namespace fw::detail {

// Raising a bound event: when the control has a binding for the event, its
// trampoline runs as program code; otherwise nothing runs. MouseDown gives the
// handler's result, false when nothing is bound or the handler failed.
void RaiseAction(Control& control, int64_t eventNumber);
void RaiseMouse(Control& control, int64_t eventNumber, int64_t x, int64_t y);
bool RaiseMouseDown(Control& control, int64_t eventNumber, int64_t x, int64_t y);
bool HasBinding(Control& control, int64_t eventNumber);

}  // namespace fw::detail
