// The Appearance Pak: appearance controls that the framework loads as a
// plug-in library at start-up. It holds one control, the Placard.

#include <QFrame>

#include <memory>

#include "framework/ClassInfo.h"
#include "framework/Placard.h"
#include "framework/RectControl.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"

#if defined(_WIN32)
#define APPEARANCE_PAK_EXPORT extern "C" __declspec(dllexport)
#else
#define APPEARANCE_PAK_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// A panel drawn as a bevelled frame; controls placed inside it become
// children of its frame widget.
class PlacardPanel final : public fw::Placard {
 public:
  PlacardPanel() {
    fw::CheckUIThread();
    auto* frame = new QFrame();
    frame->setFrameShape(QFrame::Panel);
    frame->setLineWidth(2);
    fw::detail::SetWidget(*this, frame);
    Draw();
  }

  bool Value() const override { return value_; }
  void SetValue(bool value) override {
    fw::CheckUIThread();
    value_ = value;
    Draw();
  }

 private:
  void Draw() {
    if (auto* frame = fw::detail::WidgetAs<QFrame>(*this)) {
      frame->setFrameShadow(value_ ? QFrame::Sunken : QFrame::Raised);
    }
  }

  bool value_ = false;
};

void RegisterPlacard() {
  fw::RegisterClass({.name = "Placard",
                     .base = &fw::RectControl::StaticClass(),
                     .create = fw::Factory<PlacardPanel>(),
                     .properties = {fw::Declare<fw::PropertyType::Boolean>(
                         "Value", &fw::Placard::SetValue)}});
}

}  // namespace

// The plug-in's entry point (the name the framework looks up), called once
// after loading.
APPEARANCE_PAK_EXPORT int fwPluginEntry(double frameworkVersion) {
  if (frameworkVersion < 1.0) return 1;
  try {
    RegisterPlacard();
    return 0;
  } catch (...) {
    return 1;
  }
}
