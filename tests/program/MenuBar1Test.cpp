// The menu bar as built, shared, chosen and pressed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "app/ProgramMain.h"
#include "framework/AppleMenuItem.h"
#include "framework/MenuItem_p.h"
#include "framework/QuitMenuItem.h"
#include "framework/Runtime.h"
#include "framework/RuntimeException.h"
#include "framework/Window_p.h"
#include "menus/MenuBar1.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

// The toolkit's entry for key input from the window system, the path on
// which shortcuts are matched (its test library uses the same one).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autorep, ushort count);

namespace {

using testing_support::ProcessEvents;

// One menu or item as read back from the bar. Top-level menus have "bar" as their parent, and
// commandKeySet tells an empty shortcut apart from none at all.
struct ItemRow {
  std::string name, className, parent, text;
  bool commandKeySet;
  std::string commandKey;
  bool operator==(const ItemRow&) const = default;
};

// Lets gtest print a differing row readably when the vectors do not match.
std::ostream& operator<<(std::ostream& out, const ItemRow& r) {
  return out << r.name << " " << r.className << " in " << r.parent << " \"" << r.text << "\" "
             << (r.commandKeySet ? "\"" + r.commandKey + "\"" : std::string("not set"));
}

TEST(MenuBar1, BuildsTheFifteenItemsInOrderWithTheirTextsAndShortcuts) {
  auto bar = MenuBar1::Instance();
  std::vector<ItemRow> rows;
  // Walks the bar two levels deep, menus and then their items in index order, which gives the
  // fifteen rows compared below.
  for (int64_t m = 0; m < bar->Count(); ++m) {
    auto menu = bar->Item(m);
    rows.push_back({menu->Name(), menu->Class().name, "bar", menu->Text(), menu->HasCommandKey(),
                    menu->CommandKey()});
    for (int64_t i = 0; i < menu->Count(); ++i) {
      auto item = menu->Item(i);
      // Every item, separators included, auto-enables and is visible.
      EXPECT_TRUE(item->AutoEnable() && item->Visible()) << item->Name();
      rows.push_back({item->Name(), item->Class().name, menu->Name(), item->Text(),
                      item->HasCommandKey(), item->CommandKey()});
    }
  }
  // Separators ("-") are the only rows with no command key at all. The other menus and items all
  // have one set, left empty where no shortcut is bound.
  const std::vector<ItemRow> expected = {
      {"FileMenu", "MenuItem", "bar", "&File", true, ""},
      {"fileOPen", "MenuItem", "FileMenu", "Open...", true, "Ctrl+O"},
      {"UntitledSeparator", "MenuItem", "FileMenu", "-", false, ""},
      {"FileQuit", "QuitMenuItem", "FileMenu", "E&xit", true, ""},
      {"EditMenu", "MenuItem", "bar", "&Edit", true, ""},
      {"EditUndo", "MenuItem", "EditMenu", "&Undo", true, "Ctrl+Z"},
      {"UntitledMenu1", "MenuItem", "EditMenu", "-", false, ""},
      {"EditCut", "MenuItem", "EditMenu", "Cu&t", true, "Ctrl+X"},
      {"EditCopy", "MenuItem", "EditMenu", "&Copy", true, "Ctrl+C"},
      {"EditPaste", "MenuItem", "EditMenu", "&Paste", true, "Ctrl+V"},
      {"EditClear", "MenuItem", "EditMenu", "&Delete", true, ""},
      {"UntitledMenu0", "MenuItem", "EditMenu", "-", false, ""},
      {"EditSelectAll", "MenuItem", "EditMenu", "Select &All", true, "Ctrl+A"},
      {"HelpMenu", "MenuItem", "bar", "Help", true, ""},
      {"HelpAboutTabulet", "AppleMenuItem", "HelpMenu", "About Tabulet...", true, ""},
  };
  EXPECT_EQ(rows, expected);
  // A second Instance() returns the same bar.
  EXPECT_EQ(MenuBar1::Instance(), bar) << "built once";
  // The three top-level menus, File, Edit and Help, sit directly under the bar.
  EXPECT_EQ(bar->impl().children.size(), 3u);
  EXPECT_TRUE(bar->_Lookup("fileOPen")->impl().action->isSeparator() == false);
  EXPECT_TRUE(bar->_Lookup("UntitledMenu0")->impl().action->isSeparator());
  // The item's "Ctrl+O" text becomes the toolkit action's shortcut, while EditClear's empty key
  // gives no shortcut.
  EXPECT_EQ(bar->_Lookup("fileOPen")->impl().action->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_TRUE(bar->_Lookup("EditClear")->impl().action->shortcut().isEmpty());
}

class MainMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    DocumentFileTypes::Initialize();
    DocumentFileTypes::Register();
    app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
    app->SetMenuBar(MenuBar1::Instance());
    // Count every piece of program code the framework runs.
    fw::RuntimeSetExceptionHelper([](void (*function)(void*), void* argument) {
      ++programCalls;
      return ExceptionBridge(function, argument);
    });
    // Reset after the setup above, so only the case's own runs are counted.
    programCalls = 0;
  }
  void TearDown() override {
    // Puts the plain ExceptionBridge back and closes every window, so neither the counting wrapper
    // nor open windows reach later cases.
    fw::RuntimeSetExceptionHelper(&ExceptionBridge);
    for (const auto& w : fw::RuntimeOpenWindows()) w->Close();
    ProcessEvents();
  }
  // Presses the key combination in the main window through the toolkit's
  // input path, where shortcuts are matched.
  void Press(Window1& window, Qt::Key key) {
    // Input goes to the native window handle, so it takes the same path as a real key press.
    QWindow* handle = window.impl().widget->windowHandle();
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, Qt::ControlModifier, QString(), false, 1);
    qt_handleKeyEvent(handle, QEvent::KeyRelease, key, Qt::ControlModifier, QString(), false, 1);
    // Drains events so that the shortcut's action has run before the caller checks any counts.
    ProcessEvents();
  }
  std::shared_ptr<Window1> ActiveMainWindow() {
    auto window = Window1::Instance();
    window->Show();
    // Made active so that the window's Ctrl shortcuts are matched when Press sends keys.
    QApplication::setActiveWindow(window->impl().widget.get());
    ProcessEvents();
    return window;
  }
  std::shared_ptr<App> app;
  static inline int programCalls = 0;
};

TEST_F(MainMenus, TheWindowShowsTheApplicationsOneMenuBar) {
  auto window = Window1::Instance();
  auto bar = window->MenuBar();
  EXPECT_EQ(bar, app->MenuBar());
  // The window's accessor is a lookup by name in the shared bar, so both give the same item.
  EXPECT_EQ(window->fileOPen(), app->MenuBar()->_Lookup("fileOPen"));
  EXPECT_EQ(window->fileOPen()->Text(), "Open...");
  EXPECT_EQ(window->FileMenu()->Text(), "&File");
  EXPECT_EQ(window->EditUndo()->Text(), "&Undo");
  EXPECT_TRUE(window->FileQuit());
  EXPECT_TRUE(window->HelpAboutTabulet());
  EXPECT_EQ(window->UntitledSeparator()->Text(), "-");
  // The native menu bar shows the three top-level menus' own actions, with File first.
  const QList<QAction*> shown = window->impl().widget->menuBar()->actions();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], window->FileMenu()->impl().action.get());
  EXPECT_EQ(shown[2]->text(), "Help");

  // Without a bar, the window's menu accessors throw NilObjectException.
  window->SetMenuBar(nullptr);
  EXPECT_THROW(window->fileOPen(), fw::NilObjectException);
}

TEST_F(MainMenus, OpenReachesTheHandlerBoundUnderFileOpenByChoiceAndByCtrlO) {
  int opened = 0;
  // Bound as "fileOpen" while the item is named "fileOPen", yet both routes below still reach it.
  app->_AddMenuHandler("fileOpen", [&] {
    ++opened;
    return true;
  });
  auto window = ActiveMainWindow();
  EXPECT_TRUE(window->fileOPen()->Enabled());
  window->fileOPen()->impl().action->trigger();
  EXPECT_EQ(opened, 1) << "chosen";
  Press(*window, Qt::Key_O);
  EXPECT_EQ(opened, 2) << "Ctrl+O";
  // One program call per route: choosing the item and pressing the shortcut each run the handler
  // once.
  EXPECT_EQ(programCalls, 2);
}

TEST_F(MainMenus, EditCommandsAreGreyedOutAndTheirShortcutsRunNoProgramCode) {
  auto window = ActiveMainWindow();
  // No handler is bound to these Edit items, so they stay disabled.
  for (auto item : {window->EditUndo(), window->EditCut(), window->EditCopy(), window->EditPaste(),
                    window->EditClear(), window->EditSelectAll()}) {
    EXPECT_FALSE(item->Enabled()) << item->Name();
  }
  EXPECT_TRUE(window->EditMenu()->Enabled());
  EXPECT_TRUE(window->FileQuit()->Enabled()) << "the framework handles it";
  // Ctrl+Z, X, C, V and A are each pressed once, and none of them may reach program code.
  for (Qt::Key key : {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A}) Press(*window, key);
  EXPECT_EQ(programCalls, 0);
}

TEST_F(MainMenus, ExitQuitsWithoutAHandlerOfTheProgram) {
  auto window = Window1::Instance();
  // Triggered from inside the event loop, once exec below has started it.
  QTimer::singleShot(0, [] { Window1::Instance()->FileQuit()->impl().action->trigger(); });
  QTimer guard;  // only against a hang
  guard.setSingleShot(true);
  // If the quit item did not end the loop, the guard would end it with 99, so the check below
  // reports that instead of hanging.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  // exec returning 0 shows that the quit item ended the loop.
  EXPECT_EQ(QApplication::exec(), 0);
  ProcessEvents();
  // After quitting, no implicit main window remains.
  EXPECT_EQ(fw::RuntimeGetImplicitWindow("Window1.Window1"), nullptr);
}

// A request whose bar cannot be made (here: asked for off the user-interface
// thread) must leave no half-built shared bar behind; the next request builds a
// complete one. Each test is a run of its own, so this is the run's first request.
TEST(MenuBar1, AFailedFirstRequestStoresNothingAndTheNextBuildsTheWholeBar) {
  std::string raised = "nothing";
  // The first request comes from a thread other than the user-interface thread and throws
  // ThreadAccessingUIException.
  std::thread worker([&] {
    try {
      MenuBar1::Instance();
    } catch (const fw::RuntimeException& e) {
      raised = e.ClassName();
    }
  });
  worker.join();
  EXPECT_EQ(raised, "ThreadAccessingUIException");

  // The next request, on the user-interface thread, builds and stores the bar, and later requests
  // return that same bar.
  auto bar = MenuBar1::Instance();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar, MenuBar1::Instance());
  std::vector<std::string> menus;
  for (const char* name : {"FileMenu", "EditMenu", "HelpMenu"}) {
    // Child checks only the bar's direct menus, while _Lookup below finds items nested inside
    // them.
    if (bar->Child(name)) menus.push_back(name);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"FileMenu", "EditMenu", "HelpMenu"}));
  for (const char* name : {"fileOPen", "FileQuit", "EditSelectAll", "HelpAboutTabulet"}) {
    EXPECT_TRUE(bar->_Lookup(name)) << name;
  }
}

TEST(MenuItem, RefusesToAddAnItemToItself) {
  auto item = std::make_shared<fw::MenuItem>();
  try {
    // Adding an item as its own child is refused with InvalidArgumentException, and the item stays
    // empty.
    item->AddMenu(item);
    ADD_FAILURE() << "no exception";
  } catch (const fw::InvalidArgumentException& e) {
    EXPECT_EQ(e.Message(), "Cannot add the same menu item.");
  }
  EXPECT_EQ(item->Count(), 0);
}

}  // namespace
