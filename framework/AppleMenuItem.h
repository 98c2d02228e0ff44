#pragma once

#include "framework/MenuItem.h"

namespace fw {

// The class of an application's About item. It behaves as a plain MenuItem on
// this platform; the class tells code that looks at the item what it is.
class AppleMenuItem : public MenuItem {
  FW_CLASS()
};

}  // namespace fw
