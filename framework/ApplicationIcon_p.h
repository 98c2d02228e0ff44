#pragma once

// Framework-internal: the application icon.

#include <QIcon>

namespace fw::detail {

// The toolkit gives a new window the application's icon twice (when it makes
// the native window and again when the widget takes it over), each time
// converting the 256 x 256 picture and sending its 256 KiB to the display. So
// the windows of the start-up are made before the application has an icon and
// then get it once: the first windows as their own (ApplicationIcon), the
// start-up dialog through ApplyApplicationIcon. Windows made later get the
// application's icon as usual.

// Starts reading the executable's icon, if it carries one, on a worker thread;
// when the toolkit starts.
void StartReadingApplicationIcon();
// Waits for the worker and lets go of the icon; before the toolkit ends.
void ForgetApplicationIcon();
// Whether the executable carries an icon that is not yet the application's.
bool ApplicationIconPending();
// The executable's icon (null when it carries none), waiting for its pictures.
QIcon ApplicationIcon();
// Makes the executable's icon the application's, the icon of every window
// without one of its own; once. Called before a modal dialog shows and when
// the event loop has run the launch events.
void ApplyApplicationIcon();

}  // namespace fw::detail
