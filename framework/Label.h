#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ControlFont.h"
#include "framework/Delegate.h"
#include "framework/RectControl.h"

namespace fw {

// A text label. A mouse press anywhere on it raises MouseDown (number 16) with
// the press position in the label's coordinates; when the handler returns
// true the label follows the press and raises MouseUp (18) on the release:
//   fw::RuntimeAddEventHandler(label, fw::Label::kMouseDown,
//                              &fw::Label::MouseDownTrampoline, delegate);
// TextAlignment: 0 default (left), 1 left, 2 centred, 3 right; the text
// stands at the top. TextColor is 0xTTRRGGBB, TT the transparency (0 opaque).
// MultiLine wraps long lines; line breaks (CR LF, LF or CR) always show.
class Label : public RectControl, public ControlFont {
  FW_CLASS()
 public:
  // Event numbers, after Control's and RectControl's.
  enum Event : int64_t { kAcceleratorKey = 15, kMouseDown, kMouseDrag, kMouseUp };
  enum Alignment : int64_t { kAlignDefault = 0, kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };

  Label();
  ~Label() override;

  std::string Text() const;
  void SetText(std::string text);
  bool MultiLine() const;
  void SetMultiLine(bool multiLine);
  bool Selectable() const;
  void SetSelectable(bool selectable);
  // Raises InvalidArgumentException for a value other than 0..3.
  int64_t TextAlignment() const;
  void SetTextAlignment(int64_t alignment);
  uint32_t TextColor() const;
  void SetTextColor(uint32_t color);

  // Kept for the layout lists; this framework binds no data sources.
  std::string DataSource() const;
  void SetDataSource(std::string source);
  std::string DataField() const;
  void SetDataField(std::string field);

  // The trampolines of the MouseDown and MouseUp events.
  static bool MouseDownTrampoline(Control& control, int64_t x, int64_t y);
  static void MouseUpTrampoline(Control& control, int64_t x, int64_t y);
  // The trampoline of an event that can be bound; InvalidArgumentException
  // for any other event.
  static Trampoline TrampolineFor(int64_t eventNumber);

  struct Impl;

 private:
  void FontChanged() override;

  std::unique_ptr<Impl> const p;
};

}  // namespace fw
