/*
 * Each font setter writes one field of the description through a member pointer and then calls
 * FontChanged, so the deriving control shows its text in the new font. All setters require the
 * user-interface thread.
 */
#include "framework/ControlFont.h"

#include <utility>

#include "framework/Runtime.h"

namespace fw {

template <class V>
void ControlFont::ChangeFont(V Description::*field, V value) {
  CheckUIThread();
  // The field is written before FontChanged runs, so the override reads the new value through
  // Font().
  font_.*field = std::move(value);
  FontChanged();
}

void ControlFont::SetFontName(std::string name) { ChangeFont(&Description::name, std::move(name)); }
void ControlFont::SetFontSize(float size) { ChangeFont(&Description::size, size); }
void ControlFont::SetFontUnit(int64_t unit) { ChangeFont(&Description::unit, unit); }
void ControlFont::SetBold(bool bold) { ChangeFont(&Description::bold, bold); }
void ControlFont::SetItalic(bool italic) { ChangeFont(&Description::italic, italic); }
void ControlFont::SetUnderline(bool underline) { ChangeFont(&Description::underline, underline); }

}  // namespace fw
