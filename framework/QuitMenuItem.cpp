/*
 * Defines a menu item that ends the application by itself. Its Action runs QuitMenuAction, which
 * quits with exit code 0 and reports the event as handled.
 */
#include "framework/QuitMenuItem.h"

#include "framework/Application.h"
#include "framework/ClassInfo.h"
#include "framework/Runtime.h"

namespace fw {

const ClassInfo& QuitMenuItem::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "QuitMenuItem",
                                               .base = &MenuItem::StaticClass(),
                                               .create = Factory<QuitMenuItem>()});
  return cls;
}

bool QuitMenuItem::Event_Action() { return QuitMenuAction(); }

bool QuitMenuAction() {
  Quit(0);
  return true;
}

}  // namespace fw
