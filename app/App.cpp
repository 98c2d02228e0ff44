#include "app/App.h"

#include "framework/ClassInfo.h"

const fw::ClassInfo& App::StaticClass() {
  static const fw::ClassInfo& cls =
      fw::RegisterClass({.name = "App",
                         .base = &fw::Application::StaticClass(),
                         .create = fw::Factory<App>(),
                         .events = {"HandleAppleEvent", "Open", "OpenDocument"}});
  return cls;
}
