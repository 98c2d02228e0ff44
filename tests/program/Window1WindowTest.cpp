// The main window as a user meets it: its size and list, resizing, drops sent
// as the toolkit's own drag-and-drop events, and closing.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "framework/ClassInfo.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Window_p.h"
#include "support/Shown.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

using testing_support::Centred;
using testing_support::Emphasis;
using testing_support::ExpectSeen;
using testing_support::Placed;
using testing_support::PlatformGuard;
using testing_support::ProcessEvents;
using testing_support::ScrollBar;
using testing_support::Shown;
using testing_support::SystemFont;
using testing_support::TempDir;
using testing_support::TitleButtons;

// Returns the toolkit widget behind the window's list, so tests read what is actually shown rather
// than the framework's own values.
QWidget* ListWidget(Window1& window) { return fw::detail::WidgetOf(*window.Listbox1()); }

// Returns the rectangle of the window's content widget in its own coordinates; the resize test
// compares its size with the size asked for.
QRect ContentRect(Window1& window) { return window.impl().content()->rect(); }

class MainWindow : public ::testing::Test {
 protected:
  // File types are initialised and registered before the App object is made through the runtime.
  // Tests call the App's ProcessFile, so the fixture holds the App for the whole test.
  void SetUp() override {
    DocumentFileTypes::Initialize();
    DocumentFileTypes::Register();
    app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
  }
  void TearDown() override {
    // Closes every window still open and lets the closes finish, so each test starts with no
    // windows and Window1::Instance makes a new one.
    for (const auto& w : fw::RuntimeOpenWindows()) w->Close();
    ProcessEvents();
  }
  std::shared_ptr<App> app;
  TempDir dir;
};

// What a person sees of the window's list of values: each row fails for
// another value of the same width in the list (and for a plain window's).
TEST_F(MainWindow, ShowsTheValuesOfItsWindowList) {
  auto window = Window1::Instance();
  // Lets the window show and lay itself out before its widgets are read.
  ProcessEvents();
  QMainWindow* top = window->impl().widget.get();
  QWidget* content = window->impl().content();
  ExpectSeen("Window1", {
                            {"title", Shown(top->windowTitle()), "Untitled"},
                            {"content size", Shown(content->size()), "600x400"},
                            {"smallest content", Shown(content->minimumSize()), "64x64"},
                            {"largest content", Shown(content->maximumSize()), "32000x32000"},
                            {"title-bar buttons", TitleButtons(top), "close minimise maximise "},
                            {"centred", Centred(top), "yes"},
                            {"menu bar", Shown(top->menuWidget()->isVisible()), "yes"},
                            {"own background", Shown(content->autoFillBackground()), "no"},
                        });
  EXPECT_TRUE(window->IsEventImplemented("DropObject"));
  EXPECT_FALSE(window->IsEventImplemented("Resized"));
}

TEST_F(MainWindow, ShowsTheValuesOfItsListsList) {
  auto window = Window1::Instance();
  ProcessEvents();
  // The list shows as a table view; if the cast gives null, the test stops before any dereference.
  auto* view = qobject_cast<QTableView*>(ListWidget(*window));
  ASSERT_NE(view, nullptr);
  const auto* header = view->horizontalHeader();
  ExpectSeen(
      "Listbox1",
      {
          {"place", Placed(view, window->impl().content()), "20,14 560x366"},
          {"columns", std::to_string(window->Listbox1()->ColumnCount()), "1"},
          {"rows", std::to_string(window->Listbox1()->RowCount()), "0"},
          {"heading row", Shown(header->isVisibleTo(window->impl().widget.get())), "yes"},
          {"columns resizable", Shown(header->sectionResizeMode(0) == QHeaderView::Interactive),
           "yes"},
          {"thin lines", Shown(static_cast<fw::ListboxView*>(view)->Grid()), "yes"},
          {"border", Shown(view->frameShape() != QFrame::NoFrame), "yes"},
          {"horizontal scroll bar", ScrollBar(view->horizontalScrollBarPolicy()), "as needed"},
          {"vertical scroll bar", ScrollBar(view->verticalScrollBarPolicy()), "as needed"},
          {"selects one whole row",
           Shown(view->selectionMode() == QAbstractItemView::SingleSelection &&
                 view->selectionBehavior() == QAbstractItemView::SelectRows),
           "yes"},
          {"rows draggable", Shown(view->dragEnabled()), "no"},
          {"tab stop", Shown((view->focusPolicy() & Qt::TabFocus) != 0), "yes"},
          {"enabled", Shown(view->isEnabled()), "yes"},
          {"system font", SystemFont(view), "yes"},
          {"emphasis", Emphasis(view), ""},
      });
}

TEST_F(MainWindow, ResizingKeepsTheListsMarginsDownToTheMinimumSize) {
  auto window = Window1::Instance();
  ProcessEvents();
  QWidget* top = window->impl().widget.get();
  // This is the extra height of the top-level widget over its content area. It is added to each
  // asked height, so the content, not the whole window, gets the asked size.
  const int chrome = top->height() - ContentRect(*window).height();
  const struct {
    const char* name;
    QSize asked;
    QSize content;
  } cases[] = {
      {"larger", {900, 700}, {900, 700}},    {"minimum", {64, 64}, {64, 64}},
      {"below-minimum", {10, 10}, {64, 64}}, {"back-to-design", {600, 400}, {600, 400}},
      {"odd", {613, 457}, {613, 457}},
  };
  // The cases run in order on one window, so each starts from the previous size. The below-minimum
  // case must clamp to 64x64.
  for (const auto& c : cases) {
    top->resize(c.asked.width(), c.asked.height() + chrome);
    ProcessEvents();
    const QRect content = ContentRect(*window);
    ASSERT_EQ(content.size(), c.content) << c.name;
    const QRect list = ListWidget(*window)->geometry();
    // At the design size 600x400 the list sits at 20,14 and measures 600-20-20=560 by
    // 400-14-20=366. The margins stay fixed, so at 900x700 the list is 860x666.
    EXPECT_EQ(list.left(), 20) << c.name;
    EXPECT_EQ(list.top(), 14) << c.name;
    EXPECT_EQ(content.width() - (list.x() + list.width()), 20) << c.name;
    EXPECT_EQ(content.height() - (list.y() + list.height()), 20) << c.name;
    // The framework's Width must follow the widget's width after every resize.
    EXPECT_EQ(window->Listbox1()->Width(), list.width()) << c.name;
  }
}

TEST_F(MainWindow, NamingTheClassGivesTheOpenWindowAndAFreshOneAfterItCloses) {
  auto first = Window1::Instance();
  EXPECT_EQ(Window1::Instance(), first);
  first->SetTitle("data.csv");
  first->Close();
  ProcessEvents();
  // Closing removes the implicit instance, so the next Instance call makes a new window with the
  // designed title and an empty list.
  EXPECT_EQ(fw::RuntimeGetImplicitWindow("Window1.Window1"), nullptr);
  auto fresh = Window1::Instance();
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->Title(), "Untitled");
  EXPECT_EQ(fresh->Listbox1()->RowCount(), 0);
}

// Sends the drag as the toolkit would, onto the middle of the list.
struct DropOutcome {
  // Records whether the list's viewport accepted the drag-enter; the effect of the drop is read
  // from the window afterwards.
  bool enterAccepted = false;
};

DropOutcome DropOnList(Window1& window, const QMimeData& data) {
  // Drag events go to the scroll area's viewport, where a table view receives them, not to the
  // view widget itself.
  auto* view = qobject_cast<QAbstractScrollArea*>(ListWidget(window));
  QWidget* target = view->viewport();
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  DropOutcome outcome;
  outcome.enterAccepted = enter.isAccepted();
  // The drop is sent even when the enter was refused, so the refused cases also check that nothing
  // changes.
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return outcome;
}

TEST_F(MainWindow, DropsOfTheProgramsFileTypeLoadTheFirstItemAnywhereOnTheWindow) {
  // In these expectations the column count is one more than the fields per line. So old.csv's
  // two-field lines give 3 columns, with 2 data rows under its heading line.
  const auto old = dir.Write("old.csv", "a,b\n1,2\n3,4\n");
  const auto csv = dir.Write("people.csv", "name;age\nAda;36\n");
  const auto upper = dir.Write("DATA.CSV", "x\ty\tz\n1\t2\t3\n4\t5\t6\n7\t8\t9\n");
  // This png holds valid CSV text, so only its extension can be the reason it is refused.
  const auto png = dir.Write("picture.png", "name,age\nnot,a table\n");
  const struct {
    const char* name;
    std::vector<std::string> files;  // local files, in drag order
    bool textOnly;
    bool accepted;
    const char* title;
    int64_t rows;
    int64_t columns;
  } cases[] = {
      {"csv", {csv.string()}, false, true, "people.csv", 1, 3},
      {"upper-case-extension", {upper.string()}, false, true, "DATA.CSV", 3, 4},
      {"png-refused", {png.string()}, false, false, "old.csv", 2, 3},
      {"several-files-first-only", {upper.string(), csv.string()}, false, true, "DATA.CSV", 3, 4},
      {"png-first-of-several", {png.string(), csv.string()}, false, false, "old.csv", 2, 3},
      {"no-file", {}, true, false, "old.csv", 2, 3},
  };
  // Each case reloads old.csv first, so a refused drop shows as title, rows and columns left at
  // "old.csv", 2 and 3.
  for (const auto& c : cases) {
    auto window = Window1::Instance();
    window->Listbox1()->DeleteAllRows();
    app->ProcessFile(std::make_shared<fw::FolderItem>(old.string()));
    ASSERT_EQ(window->Title(), "old.csv");

    QMimeData data;
    // A drag with text but no URLs stands for a drag that carries no file.
    if (c.textOnly) {
      data.setText("just some text");
    } else {
      QList<QUrl> urls;
      for (const auto& f : c.files) urls << QUrl::fromLocalFile(QString::fromStdString(f));
      data.setUrls(urls);
    }
    const DropOutcome outcome = DropOnList(*window, data);
    ProcessEvents();
    // The drag-enter's answer already depends on the file type. Only the first file counts, so a
    // png first refuses the drop even with a csv behind it.
    EXPECT_EQ(outcome.enterAccepted, c.accepted) << c.name;
    EXPECT_EQ(window->Title(), c.title) << c.name;
    EXPECT_EQ(window->Listbox1()->RowCount(), c.rows) << c.name;
    EXPECT_EQ(window->Listbox1()->ColumnCount(), c.columns) << c.name;
  }
}

TEST_F(MainWindow, TheDropsActionCodeChangesNothing) {
  const auto old = dir.Write("old.csv", "a,b\n1,2\n3,4\n");
  const auto dropped = dir.Write("dropped.csv", "name;age\nAda;36\n");
  const struct {
    const char* name;
    int64_t action;
  } cases[] = {
      {"zero", 0},
      {"copy", 1},
      {"move", 2},
      {"negative", -1},
      {"smallest", std::numeric_limits<int64_t>::min()},
      {"largest", std::numeric_limits<int64_t>::max()},
  };
  for (const auto& c : cases) {
    auto window = Window1::Instance();
    window->Listbox1()->DeleteAllRows();
    app->ProcessFile(std::make_shared<fw::FolderItem>(old.string()));
    // The action code goes straight to the handler, including both int64 extremes, and every value
    // must load the file the same way.
    window->Event_DropObject(fw::detail::NewDragItem(dropped.string()), c.action);
    EXPECT_EQ(window->Title(), "dropped.csv") << c.name;
    ASSERT_EQ(window->Listbox1()->RowCount(), 1) << c.name;
    // The first field of the data row, "Ada", lands in column 1.
    EXPECT_EQ(window->Listbox1()->Cell(0, 1), "Ada") << c.name;
  }
}

TEST_F(MainWindow, ASecondDropReplacesRowsHeadingsAndTitle) {
  const auto first = dir.Write("first.csv", "a,b\n1,2\n3,4\n5,6\n");
  const auto second = dir.Write("second.tab", "only\nx\n");
  auto window = Window1::Instance();
  // Two drops in a row on the same window. The second file's one heading and one row replace the
  // first file's headings and three rows; its one field plus the extra column gives 2 columns.
  for (const auto& file : {first, second}) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    DropOnList(*window, data);
  }
  auto list = window->Listbox1();
  EXPECT_EQ(window->Title(), "second.tab");
  EXPECT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->ColumnCount(), 2);
  EXPECT_EQ(list->Heading(1), "only");
  EXPECT_EQ(list->Cell(0, 1), "x");
}

// A drag source sends a file as a line of text/uri-list whose percent-encoding
// carries the name's bytes, UTF-8 or not; the drop reaches the file that the
// same name on the command line does.
TEST_F(MainWindow, ADroppedFileIsFoundWhateverTheBytesOfItsName) {
  const struct {
    const char* name;
    std::string file;
    const char* title;  // the name as text: a byte that is not UTF-8 shows as U+FFFD
  } cases[] = {
      {"latin-1", "caf\xe9.csv", "caf\xef\xbf\xbd.csv"},
      {"utf-8", "caf\xc3\xa9.csv", "caf\xc3\xa9.csv"},
      {"percent-and-blank", "100%41 a#b.csv", "100%41 a#b.csv"},
  };
  for (const auto& c : cases) {
    // The file is created with the raw name bytes, so in the latin-1 case the name on disk is not
    // valid UTF-8.
    const std::filesystem::path file = dir.path() / c.file;
    std::ofstream(file, std::ios::binary) << "name,city\nAda,Lyon\n";
    ASSERT_TRUE(std::filesystem::exists(file)) << c.name;
    auto window = Window1::Instance();
    window->Listbox1()->DeleteAllRows();
    // Captures the platform's messages for this case, so any message shown to the user would
    // appear in messages.
    PlatformGuard platform;

    QMimeData data;
    const QByteArray path = QByteArray::fromStdString(file.string());
    // Percent-encodes every byte except '/', so '%' becomes %25 and the blank and '#' are encoded
    // too. The uri-list line ends in CRLF.
    data.setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
    const DropOutcome outcome = DropOnList(*window, data);
    ProcessEvents();
    EXPECT_TRUE(outcome.enterAccepted) << c.name;
    EXPECT_EQ(platform->messages, std::vector<std::string>{}) << c.name;
    EXPECT_EQ(window->Title(), c.title) << c.name;
    ASSERT_EQ(window->Listbox1()->RowCount(), 1) << c.name;
    // "Lyon" is the second field, so it sits in column 2.
    EXPECT_EQ(window->Listbox1()->Cell(0, 2), "Lyon") << c.name;
  }
}

// A second window class, standing in for any other open window.
class OtherWindow : public fw::Window {
  // Declares the class to the runtime through the macro; StaticClass below supplies its ClassInfo.
  FW_CLASS()
};

const fw::ClassInfo& OtherWindow::StaticClass() {
  // A function-local static, so the class is registered once on first use, with Window as its base
  // and a factory for making instances.
  static const fw::ClassInfo& cls = fw::RegisterClass({.name = "Test.OtherWindow",
                                                       .base = &fw::Window::StaticClass(),
                                                       .create = fw::Factory<OtherWindow>()});
  return cls;
}

TEST_F(MainWindow, ClosingItEndsTheEventLoopAlsoWithAnotherWindowOpen) {
  // Runs once with the main window alone and once with another window open; each pass starts and
  // ends its own event loop.
  for (bool withOther : {false, true}) {
    Window1::Instance();
    if (withOther) fw::ImplicitInstance<OtherWindow>();
    // Queued with a zero delay, so the main window is closed from inside the running loop.
    QTimer::singleShot(0, [] { Window1::Instance()->Close(); });
    // Only a guard against a hang; the exit code tells which path ended the loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // After ten seconds the guard ends the loop with 99, which fails the exit-code check instead
    // of hanging the test.
    guard.start(10000);
    const int code = QApplication::exec();
    // 0 means that closing the main window itself ended the loop, even while OtherWindow was open.
    EXPECT_EQ(code, 0) << "withOther=" << withOther;
    ProcessEvents();
    // The other window is gone once the loop has ended, so the next pass and the next test start
    // with no windows.
    EXPECT_TRUE(fw::RuntimeOpenWindows().empty()) << "withOther=" << withOther;
  }
}

}  // namespace
