// The routes by which a file reaches the loader. Every route empties the list
// first: the loader only adds rows, so the rows of two files never mix.

#include <memory>

#include "app/App.h"
#include "app/ProgramMain.h"
#include "framework/FileType.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"
#include "windows/Window1.h"

void App::GetFile() {
  // The dialog's filter is this literal, deliberately not DocumentFileTypes::FilterName().
  std::shared_ptr<fw::FolderItem> file = fw::RuntimeGetOpenFolderItem("application/text");
  if (!file) return;
  fw::Require(fw::Require(Window1::Instance(), "Window1").Listbox1(), "Window1.Listbox1")
      .DeleteAllRows();
  ProcessFile(file);
}

void App::Event_Open() { GetFile(); }

bool App::_fileOpen_Action() {
  GetFile();
  return true;
}

void App::Event_OpenDocument(std::shared_ptr<fw::FolderItem> item) {
  fw::Require(fw::Require(Window1::Instance(), "Window1").Listbox1(), "Window1.Listbox1")
      .DeleteAllRows();
  fw::Require(CurrentApp(), "the application").ProcessFile(item);
}
