/*
 * Drives the application's ways of loading a CSV file into the main window (the Open Documents
 * Apple event, the File > Open dialog, GetFile and Event_OpenDocument) and checks what the window
 * is left showing. The fixture registers the document file types, creates the App and shows
 * old.csv, so every case starts from a known title and three rows. PlatformGuard scripts the
 * dialog's answer and records dialog filters and messages, which the cases compare alongside
 * titles, row counts and thrown exceptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "app/ProgramMain.h"
#include "framework/AppleEvent.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

using testing_support::PlatformGuard;
using testing_support::TempDir;

class FileIntake : public ::testing::Test {
 protected:
  void SetUp() override {
    DocumentFileTypes::Initialize();
    DocumentFileTypes::Register();
    app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
    // A heading line and three data lines, so Rows() is 3 and the title is old.csv before each
    // case.
    old = dir.Write("old.csv", "a,b\n1,2\n3,4\n5,6\n");
    ShowOldFile();
  }
  // Where every case starts: the main window shows old.csv's three rows.
  void ShowOldFile() {
    // ProcessFile is handed an emptied list, the way its callers hand it one.
    Window1::Instance()->Listbox1()->DeleteAllRows();
    app->ProcessFile(std::make_shared<fw::FolderItem>(old.string()));
  }
  std::string Title() { return Window1::Instance()->Title(); }
  int64_t Rows() { return Window1::Instance()->Listbox1()->RowCount(); }

  TempDir dir;
  std::shared_ptr<App> app;
  std::filesystem::path old;
};

TEST_F(FileIntake, OpenDocumentsRequestsAsOneTable) {
  const auto one = dir.Write("one.csv", "h\nx\n");
  const auto two = dir.Write("two.csv", "h\nx\ny\n");
  const auto three = dir.Write("three.csv", "h\nx\ny\nz\n");
  auto files = std::make_shared<fw::AppleEventDescList>();
  for (const auto& f : {one, two, three}) {
    files->AppendFolderItem(std::make_shared<fw::FolderItem>(f.string()));
  }
  // Of three listed documents only the first, one.csv with its one data line, ends up shown. An
  // odoc without a direct object is still handled but changes nothing. Another event ID or event
  // class is declined with false and leaves the old table.
  const struct {
    const char* name;
    const char* eventClass;
    const char* eventID;
    bool withList;
    bool result;
    const char* title;
    int64_t rows;
  } cases[] = {
      {"three-documents", "aevt", "odoc", true, true, "one.csv", 1},
      {"no-direct-object", "aevt", "odoc", false, true, "old.csv", 3},
      {"other-id", "aevt", "quit", true, false, "old.csv", 3},
      {"other-class", "core", "odoc", true, false, "old.csv", 3},
  };
  // Restores old.csv before each case, since a case that loads would otherwise change the starting
  // point of the next.
  for (const auto& c : cases) {
    ShowOldFile();
    auto event = std::make_shared<fw::AppleEvent>(c.eventClass, c.eventID);
    // "----" is the direct-object keyword, under which the event carries its document list.
    if (c.withList) event->SetDescListParam("----", files);
    EXPECT_EQ(app->Event_HandleAppleEvent(event, c.eventClass, c.eventID), c.result) << c.name;
    EXPECT_EQ(Title(), c.title) << c.name;
    EXPECT_EQ(Rows(), c.rows) << c.name;
  }
}

TEST_F(FileIntake, CancelOnFileOpenKeepsTableAndTitleAndCountsAsHandled) {
  PlatformGuard platform;
  // An empty path is the scripted Cancel answer.
  platform->filesToChoose = {""};
  EXPECT_TRUE(app->_fileOpen_Action());
  // The dialog offers exactly one filter, the registered document type's name.
  EXPECT_EQ(platform->dialogFilters, std::vector<std::string>{"application/text"});
  EXPECT_EQ(Title(), "old.csv");
  EXPECT_EQ(Rows(), 3);
  EXPECT_TRUE(platform->messages.empty());
}

TEST_F(FileIntake, ChosenFileReplacesEveryOldRow) {
  const auto next = dir.Write("next.csv", "a,b\n7,8\n");
  PlatformGuard platform;
  platform->filesToChoose = {next.string()};
  EXPECT_TRUE(app->_fileOpen_Action());
  EXPECT_EQ(Title(), "next.csv");
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Window1::Instance()->Listbox1()->Cell(0, 1), "7");
}

TEST_F(FileIntake, AFileThatCannotBeOpenedEmptiesTheListAndFails) {
  PlatformGuard platform;
  // The file is never written, so opening it throws.
  platform->filesToChoose = {(dir.path() / "vanished.csv").string()};
  EXPECT_THROW(app->GetFile(), fw::IOException);
  EXPECT_EQ(Rows(), 0) << "the old rows are gone before the load fails";
}

TEST_F(FileIntake, ALoadThatFailsLeavesOnlyWhatTheLoaderAddedOnEveryRoute) {
  // The third line has three fields under a two-field heading. The load keeps 1,2, shows 3,4 as
  // row 2 and then stops with the message, so 6,7 is never shown.
  const auto misfit = dir.Write("misfit.csv", "a,b\n1,2\n3,4,5\n6,7\n");
  enum Route { kDialog, kDocument, kRequest };
  enum Outcome { kMessage, kNilObject };
  const struct {
    const char* name;
    Route route;
    std::shared_ptr<fw::FolderItem> file;
    Outcome outcome;
    int64_t rows;
    const char* title;
  } cases[] = {
      {"dialog-misfit", kDialog, std::make_shared<fw::FolderItem>(misfit.string()), kMessage, 2,
       "misfit.csv"},
      {"document-misfit", kDocument, std::make_shared<fw::FolderItem>(misfit.string()), kMessage, 2,
       "misfit.csv"},
      {"request-misfit", kRequest, std::make_shared<fw::FolderItem>(misfit.string()), kMessage, 2,
       "misfit.csv"},
      {"document-missing", kDocument, nullptr, kNilObject, 0, "old.csv"},
      {"request-missing", kRequest, nullptr, kNilObject, 0, "old.csv"},
  };
  for (const auto& c : cases) {
    ShowOldFile();
    // A fresh guard for each case, so answers and messages from one route do not carry into the
    // next.
    PlatformGuard platform;
    auto load = [&] {
      switch (c.route) {
        case kDialog:
          platform->filesToChoose = {c.file->NativePath()};
          EXPECT_TRUE(app->_fileOpen_Action());
          break;
        case kDocument:
          app->Event_OpenDocument(c.file);
          break;
        case kRequest: {
          auto files = std::make_shared<fw::AppleEventDescList>();
          files->AppendFolderItem(c.file);
          auto event = std::make_shared<fw::AppleEvent>("aevt", "odoc");
          event->SetDescListParam("----", files);
          EXPECT_TRUE(app->Event_HandleAppleEvent(event, "aevt", "odoc"));
          break;
        }
      }
    };
    // A null file throws NilObjectException with no message. By then the old rows are already
    // cleared, while the title stays old.csv.
    if (c.outcome == kNilObject) {
      EXPECT_THROW(load(), fw::NilObjectException) << c.name;
      EXPECT_TRUE(platform->messages.empty()) << c.name;
    } else {
      load();
      EXPECT_EQ(platform->messages, std::vector<std::string>{"Not a valid CSV file."}) << c.name;
    }
    EXPECT_EQ(Rows(), c.rows) << c.name << ": the old rows are gone";
    EXPECT_EQ(Title(), c.title) << c.name;
    // Only the misfit cases have the two rows to inspect.
    if (c.rows == 2) {
      auto list = Window1::Instance()->Listbox1();
      EXPECT_EQ(list->Cell(1, 0), "0002") << c.name << ": the line that did not fit stays";
      EXPECT_EQ(list->Cell(1, 2), "4") << c.name;
    }
  }
}

}  // namespace
