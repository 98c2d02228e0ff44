#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ClassInfo.h"

namespace fw {

// The font of a control's text, shared by the controls that show text (Label,
// PushButton, Listbox); each declares the six properties as its own:
//   label->SetFontName("System");  // the system's user-interface font
//   label->SetFontSize(0);         // at its default size
// FontUnit: 0 default (points), 1 pixels, 2 points, 3 inches, 4 millimetres.
class ControlFont {
 public:
  struct Description {
    std::string name = "System";
    float size = 0.0f;
    int64_t unit = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };

  const std::string& FontName() const { return font_.name; }
  float FontSize() const { return font_.size; }
  int64_t FontUnit() const { return font_.unit; }
  bool Bold() const { return font_.bold; }
  bool Italic() const { return font_.italic; }
  bool Underline() const { return font_.underline; }
  void SetFontName(std::string name);
  void SetFontSize(float size);
  void SetFontUnit(int64_t unit);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetUnderline(bool underline);

  const Description& Font() const { return font_; }

 protected:
  ControlFont() = default;
  ~ControlFont() = default;
  // The control shows its text in the font as it now is.
  virtual void FontChanged() = 0;

 private:
  template <class V>
  void ChangeFont(V Description::*field, V value);

  Description font_;
};

// A control class's own properties followed by the six font properties, as
// that class declares them.
template <class C>
std::vector<Property> WithFontProperties(std::vector<Property> own) {
  using T = PropertyType;
  for (auto& p : {Declare<T::String>("FontName", &C::SetFontName),
                  Declare<T::Single>("FontSize", &C::SetFontSize),
                  Declare<T::FontUnit>("FontUnit", &C::SetFontUnit),
                  Declare<T::Boolean>("Bold", &C::SetBold),
                  Declare<T::Boolean>("Italic", &C::SetItalic),
                  Declare<T::Boolean>("Underline", &C::SetUnderline)}) {
    own.push_back(p);
  }
  return own;
}

}  // namespace fw
