#pragma once

#include <string_view>

#include "framework/Object.h"

namespace fw {

// Modal message box with one text:  fw::MessageDialog::Show("Not a valid CSV file.");
class MessageDialog : public Object {
  FW_CLASS()
 public:
  // Returns when the user has dismissed the box.
  static void Show(std::string_view text);
};

}  // namespace fw
