#pragma once

#include "framework/MenuItem.h"

namespace fw {

// The item that ends the application by itself (File > Exit): choosing it
// runs QuitMenuAction; no menu handler is needed.
class QuitMenuItem : public MenuItem {
  FW_CLASS()
 public:
  bool Event_Action() override;
  bool HandledByFramework() const override { return true; }
};

// The framework's quit action: asks the application to quit; returns true.
bool QuitMenuAction();

}  // namespace fw
