#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Control.h"

namespace fw {

// A control with a rectangle in its window. Positions are the window's content
// coordinates, also for a control inside a parent control; edge locks keep
// the control's margins when the window is resized:
//   list->SetLockRight(true);  // the right margin stays as the window grows
class RectControl : public Control {
  FW_CLASS()
 public:
  RectControl();
  ~RectControl() override;

  // The default construction; only on the user-interface thread.
  void Constructor();

  int64_t Left() const;
  int64_t Top() const;
  int64_t Width() const;
  int64_t Height() const;
  void SetLeft(int64_t left);
  void SetTop(int64_t top);
  void SetWidth(int64_t width);
  void SetHeight(int64_t height);

  bool LockLeft() const;
  bool LockTop() const;
  bool LockRight() const;
  bool LockBottom() const;
  void SetLockLeft(bool lock);
  void SetLockTop(bool lock);
  void SetLockRight(bool lock);
  void SetLockBottom(bool lock);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);

  // Keyboard focus order among the window's controls (lowest first), and
  // whether the Tab key stops at the control at all.
  int64_t TabIndex() const;
  void SetTabIndex(int64_t index);
  bool TabStop() const;
  void SetTabStop(bool stop);

  std::string Tooltip() const;
  void SetTooltip(std::string text);

  // The name of the window's control that contains this one ("" = the window
  // itself). The control's position stays in window content coordinates.
  const std::string& InitialParent() const;
  void SetInitialParent(std::string name);

  // Stored for the program; they change nothing on this platform.
  bool Transparent() const;
  void SetTransparent(bool transparent);
  bool AllowAutoDeactivate() const;
  void SetAllowAutoDeactivate(bool allow);

  struct Impl;
  Impl& impl() const { return *d; }

 private:
  std::unique_ptr<Impl> const d;
};

}  // namespace fw
