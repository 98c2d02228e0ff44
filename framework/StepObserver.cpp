// The test hook that hears the framework's steps.
#include <utility>

#include "framework/Runtime.h"

namespace fw {

namespace {
StepObserver& Observer() {
  static StepObserver observer;
  return observer;
}
}  // namespace

StepObserver RuntimeSetStepObserver(StepObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

void RuntimeNoteStep(std::string_view step) {
  if (Observer()) Observer()(step);
}

}  // namespace fw
