/*
 * Shows the modal message box through the current platform services, so services installed with
 * SetPlatform receive the text instead.
 */
#include "framework/MessageDialog.h"

#include "framework/ClassInfo.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"

namespace fw {

const ClassInfo& MessageDialog::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "MessageDialog", .base = &Object::StaticClass(), .create = Factory<MessageDialog>()});
  return cls;
}

void MessageDialog::Show(std::string_view text) {
  CheckUIThread();
  Platform().ShowMessage(text);
}

}  // namespace fw
