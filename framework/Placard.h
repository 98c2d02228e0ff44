#pragma once

#include "framework/RectControl.h"

namespace fw {

// The Appearance Pak's framed, bevelled panel: raised while Value is false,
// sunken while it is true. It can be the parent of other controls. The class
// lives in the plug-in library that the framework loads at start-up; the
// program names it through this interface and never links the plug-in:
//   auto panel = fw::RuntimeCheckCast<fw::Placard>(window->__New(fw::Placard::StaticClass()));
//   panel->SetValue(false);
// StaticClass() raises FunctionNotFoundException while the plug-in is not loaded.
class Placard : public RectControl {
  FW_CLASS()
 public:
  virtual bool Value() const = 0;
  virtual void SetValue(bool value) = 0;
};

}  // namespace fw
