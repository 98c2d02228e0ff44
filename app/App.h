#pragma once

#include <memory>

#include "framework/Application.h"
#include "framework/FolderItem.h"

// The application object: one for the whole run.
class App : public fw::Application {
  FW_CLASS()
 public:
  // The loader: fills Window1's list from a delimited text file and puts the
  // file's name into the window's title. The caller empties the list first.
  void ProcessFile(std::shared_ptr<fw::FolderItem> item);
};
