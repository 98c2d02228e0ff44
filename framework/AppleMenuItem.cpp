/*
 * Registers AppleMenuItem as a concrete class with MenuItem as its base and a factory, so the
 * registry can create it and IsA finds MenuItem.
 */
#include "framework/AppleMenuItem.h"

#include "framework/ClassInfo.h"
#include "framework/Runtime.h"

namespace fw {

const ClassInfo& AppleMenuItem::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "AppleMenuItem",
                                               .base = &MenuItem::StaticClass(),
                                               .create = Factory<AppleMenuItem>()});
  return cls;
}

}  // namespace fw
