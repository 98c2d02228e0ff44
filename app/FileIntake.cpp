// The routes by which a file reaches the loader. Every route empties the list
// first: the loader only adds rows, so the rows of two files never mix.

#include <memory>

#include "app/App.h"
#include "app/ProgramMain.h"
#include "framework/AppleEvent.h"
#include "framework/FileType.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"
#include "framework/Text.h"
#include "windows/Window1.h"

void App::Load(std::shared_ptr<fw::FolderItem> file) {
  fw::Require(Window1::Instance()->Listbox1(), "Window1.Listbox1").DeleteAllRows();
  ProcessFile(std::move(file));
}

void App::GetFile() {
  // The dialog's filter is this literal, deliberately not DocumentFileTypes::FilterName().
  std::shared_ptr<fw::FolderItem> file = fw::RuntimeGetOpenFolderItem("application/text");
  if (!file) return;
  Load(file);
}

void App::Event_Open() { GetFile(); }

bool App::_fileOpen_Action() {
  GetFile();
  return true;
}

void App::Event_OpenDocument(std::shared_ptr<fw::FolderItem> item) { Load(std::move(item)); }

bool App::Event_HandleAppleEvent(std::shared_ptr<fw::AppleEvent> event, std::string eventClass,
                                 std::string eventID) {
  if (fw::RuntimeStringCompare(eventClass, "aevt") != 0) return false;
  if (fw::RuntimeStringCompare(eventID, "odoc") != 0) return false;
  std::shared_ptr<fw::AppleEventDescList> documents =
      fw::Require(event, "the request").DescListParam("----");
  if (!documents) return true;
  // Only the first document; the list keeps one file's rows at a time.
  Load(documents->FolderItemItem(1));
  return true;
}
