#pragma once

// Framework-internal: the application icon, set once the first window exists.

namespace fw::detail {

// Whether the executable carries an icon that is not set yet.
bool ApplicationIconPending();
// Makes the executable's icon the icon of every window, once. Called before a
// window or a modal dialog can show, and before the event loop starts.
void ApplyApplicationIcon();

}  // namespace fw::detail
