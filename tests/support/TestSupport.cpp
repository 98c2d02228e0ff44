/*
 * Test helpers: a platform that answers dialogs from a script, a guard that installs it, a
 * temporary folder, a recorder of runtime steps and an event pump. The guard and the recorder
 * replace a framework global when made and put back the previous one when destroyed.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <fstream>

#include "framework/Runtime.h"
#include <random>

namespace testing_support {

std::string ScriptedPlatform::ChooseFileToOpen(std::string_view filterName,
                                               const std::vector<std::string>& extensions) {
  // Every call is recorded, even with nothing scripted; an empty queue answers "", which stands
  // for Cancel.
  dialogFilters.emplace_back(filterName);
  dialogExtensions.push_back(extensions);
  if (filesToChoose.empty()) return {};
  std::string next = filesToChoose.front();
  filesToChoose.pop_front();
  return next;
}

void ScriptedPlatform::ShowMessage(std::string_view text) { messages.emplace_back(text); }

void ScriptedPlatform::ShowURL(std::string_view url) { urls.emplace_back(url); }

PlatformGuard::PlatformGuard() {
  auto platform = std::make_unique<ScriptedPlatform>();
  // Taken before the move, since platform is empty after it.
  platform_ = platform.get();
  previous_ = fw::SetPlatform(std::move(platform));
}

PlatformGuard::~PlatformGuard() { fw::SetPlatform(std::move(previous_)); }

TempDir::TempDir() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("tabulet-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  const auto file = path_ / std::filesystem::u8path(name);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

StepRecorder::StepRecorder(std::string filter) {
  previous_ = fw::RuntimeSetStepObserver([this, filter = std::move(filter)](std::string_view step) {
    if (step.find(filter) != std::string_view::npos) calls.emplace_back(step);
  });
}

StepRecorder::~StepRecorder() { fw::RuntimeSetStepObserver(std::move(previous_)); }

void ProcessEvents() {
  // processEvents alone does not run queued deferred deletes, so they are sent before and after;
  // the second pass catches deletes queued while events ran.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testing_support
