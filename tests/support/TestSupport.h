#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Platform.h"

namespace testing_support {

// Answers the platform's modal dialogs from a script and records what was asked,
// so no test ever waits on a real modal box.
class ScriptedPlatform : public fw::PlatformServices {
 public:
  std::string ChooseFileToOpen(std::string_view filterName,
                               const std::vector<std::string>& extensions) override;
  void ShowMessage(std::string_view text) override;
  void ShowURL(std::string_view url) override;

  std::deque<std::string> filesToChoose;  // "" means Cancel
  std::vector<std::string> dialogFilters;
  std::vector<std::vector<std::string>> dialogExtensions;
  std::vector<std::string> messages;
  std::vector<std::string> urls;
};

// Installs a ScriptedPlatform for the life of the guard.
class PlatformGuard {
 public:
  PlatformGuard();
  ~PlatformGuard();
  ScriptedPlatform& operator*() { return *platform_; }
  ScriptedPlatform* operator->() { return platform_; }

 private:
  ScriptedPlatform* platform_;
  std::unique_ptr<fw::PlatformServices> previous_;
};

// A fresh folder for the test's files, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to a file of that name and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Records the runtime's steps whose text contains `filter` while it lives,
// e.g. StepRecorder("FileType") for the file-type registry calls.
class StepRecorder {
 public:
  explicit StepRecorder(std::string filter);
  ~StepRecorder();
  std::vector<std::string> calls;

 private:
  std::function<void(std::string_view)> previous_;
};

// Runs the toolkit's pending events (deferred deletes included).
void ProcessEvents();

}  // namespace testing_support
