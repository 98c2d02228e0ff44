/*
 * Registers App with the framework once, on first call, with its base class, factory and three
 * implemented events, and answers event queries by passing this object and the name "App" to the
 * runtime.
 */
#include "app/App.h"

#include "framework/ClassInfo.h"
#include "framework/Runtime.h"

const fw::ClassInfo& App::StaticClass() {
  static const fw::ClassInfo& cls =
      fw::RegisterClass({.name = "App",
                         .base = &fw::Application::StaticClass(),
                         .create = fw::Factory<App>(),
                         .events = {"HandleAppleEvent", "Open", "OpenDocument"}});
  return cls;
}

void App::Constructor() {}

bool App::IsEventImplemented(std::string_view eventName) {
  return fw::RuntimeUserIsEventHandled(shared_from_this(), "App", eventName);
}

