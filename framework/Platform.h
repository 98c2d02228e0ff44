#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Forward.h"

namespace fw {

// The three things a test cannot click through: the modal open-file dialog, the
// modal message box and opening a web address. The default implementation uses
// the toolkit's dialogs and the desktop's browser; tests install a scripted one:
//   auto previous = fw::SetPlatform(std::make_unique<ScriptedPlatform>());
class PlatformServices {
 public:
  virtual ~PlatformServices();

  // A modal open-file dialog offering files whose extension (with its dot,
  // matched without regard to letter case) is one of `extensions`; an empty
  // list offers every file. Returns the chosen path, or "" on Cancel.
  virtual std::string ChooseFileToOpen(std::string_view filterName,
                                       const std::vector<std::string>& extensions) = 0;

  // A modal message box with one text; returns when it is dismissed.
  virtual void ShowMessage(std::string_view text) = 0;

  // Opens the address in the user's default web browser.
  virtual void ShowURL(std::string_view url) = 0;
};

PlatformServices& Platform();

// Opens the address in the user's default web browser, through the installed services.
void GlobalShowURL(std::string_view url);

// Installs `services` and returns the one it replaces.
std::unique_ptr<PlatformServices> SetPlatform(std::unique_ptr<PlatformServices> services);

}  // namespace fw
