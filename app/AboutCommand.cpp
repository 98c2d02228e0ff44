#include "app/App.h"
#include "windows/Window2.h"

// Help > About Tabulet...: the open about window, or a new one, shown without
// blocking the main window. A second command shows the same window again.
bool App::_HelpAboutTabulet_Action() {
  fw::Require(Window2::Instance(), "the about window").Show();
  return true;
}
