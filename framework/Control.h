#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/Object.h"

namespace fw {

// A control of a window: anything the window holds under a name.
class Control : public Object {
  FW_CLASS()
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int64_t Index() const { return index_; }
  void SetIndex(int64_t index) { index_ = index; }
  int64_t TabPanelIndex() const { return tabPanelIndex_; }
  void SetTabPanelIndex(int64_t index) { tabPanelIndex_ = index; }

  // NOTE: a plain back-pointer; the window holds its controls, and it is null
  // until the control is added to a window.
  fw::Window* Window() const { return window_; }

  // The event bindings made with RuntimeAddEventHandler (framework/Delegate.h),
  // by event number; the control holds them, so they end with it.
  std::map<int64_t, std::shared_ptr<EventBinding>>& _EventBindings() { return eventBindings_; }

 private:
  friend class fw::Window;
  std::map<int64_t, std::shared_ptr<EventBinding>> eventBindings_;
  std::string name_;
  int64_t index_ = 0;
  int64_t tabPanelIndex_ = 0;
  fw::Window* window_ = nullptr;
};

}  // namespace fw
