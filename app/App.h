#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Application.h"
#include "framework/FolderItem.h"

// The application object: one for the whole run, made by the start-up
// (CreateApp) and reached through CurrentApp().
class App : public fw::Application {
  FW_CLASS()
 public:
  // Does nothing: the framework sets up Application's state when it creates
  // the object.
  void Constructor();

  // Whether App implements the event of that name: true exactly for
  // HandleAppleEvent, Open and OpenDocument.
  bool IsEventImplemented(std::string_view eventName);

  // Events raised by the framework.
  void Event_Open() override;
  void Event_OpenDocument(std::shared_ptr<fw::FolderItem> item) override;
  // An open-documents request (macOS): loads its first document.
  bool Event_HandleAppleEvent(std::shared_ptr<fw::AppleEvent> event, std::string eventClass,
                              std::string eventID) override;

  // File > Open...: the open-file dialog, then loading; always handled.
  virtual bool _fileOpen_Action();
  // Help > About Tabulet...: shows the about window; always handled.
  virtual bool _HelpAboutTabulet_Action();

  // The open-file dialog, limited to the program's file type; the chosen file
  // replaces the list's contents. Cancel changes nothing.
  void GetFile();

  // The loader: fills Window1's list from a delimited text file and puts the
  // file's name into the window's title. The caller empties the list first.
  void ProcessFile(std::shared_ptr<fw::FolderItem> item);

  // The one route into the loader, for the dialog, a document handed over by
  // the system and a drop: empties the main window's list, then loads the file.
  void Load(std::shared_ptr<fw::FolderItem> file);
};
