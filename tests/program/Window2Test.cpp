// The about window: its lists, its look, the command that shows it, and what
// its button, its link and presses elsewhere do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VersionInfo.h"
#include "app/App.h"
#include "app/ProgramMain.h"
#include "framework/LayoutList.h"
#include "framework/Listbox.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Text.h"
#include "framework/Window_p.h"
#include "support/Shown.h"
#include "support/TestSupport.h"
#include "windows/AboutAddresses.h"
#include "windows/Window1.h"
#include "windows/Window2.h"
#include "windows/Window2Layout.h"

namespace {

using testing_support::Centred;
using testing_support::Emphasis;
using testing_support::ExpectSeen;
using testing_support::HorizontalAlignment;
using testing_support::Placed;
using testing_support::PlatformGuard;
using testing_support::ProcessEvents;
using testing_support::Shown;
using testing_support::SystemFont;
using testing_support::TextColor;
using testing_support::TitleButtons;

// The plug-in's Placard and the App with its version data, as the start-up
// leaves them.
void EnsureStartedUp() {
  // Plug-in entry points are set up before their classes are resolved. The App is made only when
  // none exists, so repeated calls across tests keep a single App.
  fw::InitPluginEntrypoints();
  fw::ResolvePluginClasses();
  if (!CurrentApp()) CreateApp();
}

int OpenAboutWindows() {
  int count = 0;
  // IsA gives a bool, which adds 1 for each open window of Window2 or of a class derived from it.
  for (const auto& w : fw::RuntimeOpenWindows()) count += w->Class().IsA(Window2::StaticClass());
  return count;
}

// Closes whatever a test left open, so the next one starts without windows.
struct Cleanup {
  // Runs when the object leaves scope, also after a failed ASSERT returns from the test. It closes
  // the about windows and the main window and lets the closes finish.
  ~Cleanup() {
    for (const auto& w : fw::RuntimeOpenWindows()) {
      if (w->Class().IsA(Window2::StaticClass())) w->Close();
    }
    if (auto main = fw::RuntimeGetImplicitWindow("Window1.Window1")) main->Close();
    ProcessEvents();
  }
};

QWidget* WidgetOf(const std::shared_ptr<fw::RectControl>& control) {
  return fw::detail::WidgetOf(*control);
}

void Click(const std::shared_ptr<fw::PushButton>& button) {
  // The widget behind a push button is a QPushButton; click() goes through the button's own click
  // handling, as a user's click does.
  static_cast<QPushButton*>(WidgetOf(button))->click();
}

void Send(QWidget* widget, QEvent::Type type, QPoint at) {
  // Gives the same point in local and in global coordinates. The held-buttons state is LeftButton
  // for a press and no button for the release.
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

void PressAndRelease(const std::shared_ptr<fw::RectControl>& control, QPoint at) {
  Send(WidgetOf(control), QEvent::MouseButtonPress, at);
  Send(WidgetOf(control), QEvent::MouseButtonRelease, at);
}

// Runs the App's About menu handler directly and returns its result; the App comes from CurrentApp
// through Require.
bool ChooseAbout() { return fw::Require(CurrentApp(), "the App")._HelpAboutTabulet_Action(); }

// Their byte lengths are fixed where they are encoded (static_assert); here
// the reader must find every record's end by the declared types alone.
TEST(Window2Lists, ReadRecordByRecordToTheirLastByte) {
  // Start-up is needed here because the Placard class comes from the plug-in.
  EnsureStartedUp();
  struct Row {
    const char* name;
    const fw::ClassInfo& cls;
    std::string_view list;
    size_t records;
  };
  // The expected record count for each list; the three labels share one class and therefore one
  // count.
  const Row rows[] = {
      {"Window2", Window2::StaticClass(), kWindow2Layout, 21},
      {"PushButton1", fw::PushButton::StaticClass(), kPushButton1Layout, 29},
      {"Placard1", fw::Placard::StaticClass(), kPlacard1Layout, 20},
      {"StaticText1", fw::Label::StaticClass(), kStaticText1Layout, 32},
      {"Label2", fw::Label::StaticClass(), kLabel2Layout, 32},
      {"Label1", fw::Label::StaticClass(), kLabel1Layout, 32},
  };
  for (const auto& row : rows) {
    const auto entries = fw::ReadLayoutList(row.cls, row.list);
    ASSERT_EQ(entries.size(), row.records) << row.name;
    size_t at = 0;
    for (const auto& e : entries) {
      EXPECT_EQ(e.offset, at) << row.name << " " << e.name;
      // Every record must resolve to a property that its class declares.
      ASSERT_NE(e.property, nullptr) << row.name << " " << e.name;
      at = e.end;
    }
    // The last record must end exactly at the list's final byte.
    EXPECT_EQ(at, row.list.size()) << row.name;
  }
}

TEST(Window2Lists, ReadMultilineAsTheBooleanMultiLineFollowedBySelectable) {
  struct Row {
    const char* name;
    std::string_view list;
    bool multiLine;
  };
  const Row rows[] = {{"StaticText1", kStaticText1Layout, true},
                      {"Label2", kLabel2Layout, false},
                      {"Label1", kLabel1Layout, false}};
  for (const auto& row : rows) {
    const auto entries = fw::ReadLayoutList(fw::Label::StaticClass(), row.list);
    ASSERT_EQ(entries.size(), 32u) << row.name;
    // Record 16 is spelt Multiline in the list but resolves to the Boolean property MultiLine.
    EXPECT_EQ(entries[16].name, "Multiline") << row.name;
    EXPECT_EQ(entries[16].property->name, "MultiLine") << row.name;
    EXPECT_EQ(entries[16].property->type, fw::PropertyType::Boolean) << row.name;
    EXPECT_EQ(std::get<bool>(entries[16].value), row.multiLine) << row.name;
    // The next record being Selectable shows that the Boolean value took exactly its declared
    // size.
    EXPECT_EQ(entries[17].name, "Selectable") << row.name;
  }
}

TEST(AboutText, HasTenLinesJoinedByCrLfWithTheRightsNoticeFirst) {
  // Splits on CRLF only, so a lone LF would leave two lines joined in one piece and change the
  // count.
  const auto lines = fw::StringSplit(kAboutText, "\r\n");
  const std::vector<std::string> afterRights = {
      "",
      "Display CSV files.",
      "-> extensions: .csv, .tab, .txt, .xls",
      "-> Loads max 1000 lines",
      "-> First line is used for column headings",
      "",
      "Drag or drop a file on its icon,",
      "its open window or choose Open...",
      "from the File-menu.",
  };
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), afterRights);
  // The first line is built from a sign followed by the years and the author taken from the
  // version header.
  EXPECT_EQ(lines[0], "\xC2\xA9 " TABULET_YEARS " " TABULET_AUTHOR);
  // The first LF must come just after the first CR, so it is part of a CRLF. With no LF at all,
  // npos differs from the right-hand side and the check fails.
  EXPECT_EQ(kAboutText.find('\n'), kAboutText.find("\r\n") + 1) << "no lone LF";
}

TEST(WindowEvents, EachWindowClassImplementsExactlyItsOwnEvents) {
  // Both windows are made through the runtime without being shown, and each class is asked for its
  // events.
  auto main = fw::RuntimeCheckCast<Window1>(fw::RuntimeNewObject(Window1::StaticClass()));
  auto about = fw::RuntimeCheckCast<Window2>(fw::RuntimeNewObject(Window2::StaticClass()));
  const struct {
    const char* event;
    bool main;
    bool about;
  } cases[] = {
      {"Layout", true, true},      {"CreateControls", true, true},
      {"Open", true, true},        {"Close", true, false},
      {"DropObject", true, false}, {"CancelClose", false, false},
      {"Activate", false, false},  {"Resized", false, false},
      {"Paint", false, false},     {"EnableMenuItems", false, false},
      {"open", false, false},      {"", false, false},
  };
  // Event names are matched exactly, so lowercase "open" and the empty name count as no event.
  for (const auto& c : cases) {
    EXPECT_EQ(main->IsEventImplemented(c.event), c.main) << "Window1 " << c.event;
    EXPECT_EQ(about->IsEventImplemented(c.event), c.about) << "Window2 " << c.event;
  }
}

// What a person sees of each of the about window's lists: each row fails for
// another value of the same width in its list.
TEST(Window2, ShowsTheValuesOfItsWindowList) {
  EnsureStartedUp();
  Cleanup cleanup;
  auto about = Window2::Instance();
  QMainWindow* top = about->impl().widget.get();
  QWidget* content = about->impl().content();
  ExpectSeen("Window2",
             {
                 {"title", Shown(top->windowTitle()), "About"},
                 {"content size", Shown(content->size()), "366x337"},
                 {"fixed size", Shown(top->minimumSize() == top->maximumSize()), "yes"},
                 {"title-bar buttons", TitleButtons(top), "close "},
                 {"centred", Centred(top), "yes"},
                 {"menu bar", Shown(top->menuWidget() && top->menuWidget()->isVisible()), "no"},
                 {"own background", Shown(content->autoFillBackground()), "no"},
             });
  // The window has no menu bar object at all, not merely a hidden one.
  EXPECT_FALSE(about->MenuBar());
}

TEST(Window2, ShowsTheValuesOfItsControlsLists) {
  EnsureStartedUp();
  Cleanup cleanup;
  auto about = Window2::Instance();
  QWidget* content = about->impl().content();
  const auto* button = static_cast<QPushButton*>(WidgetOf(about->PushButton1()));
  // Lists the enabled shortcuts among the button's children; an empty result means no key clicks
  // the button.
  auto clickKeys = [button] {
    std::string keys;
    for (const auto* key : button->findChildren<QShortcut*>()) {
      if (key->isEnabled()) keys += key->key().toString().toStdString() + " ";
    }
    return keys;
  };
  ExpectSeen("PushButton1", {
                                {"place", Placed(button, content), "143,297 80x20"},
                                {"caption", Shown(button->text()), "Close"},
                                {"keys that click it", clickKeys(), ""},
                                {"enabled", Shown(button->isEnabled()), "yes"},
                                {"system font", SystemFont(button), "yes"},
                                {"emphasis", Emphasis(button), ""},
                            });
  const auto* panel = static_cast<QFrame*>(WidgetOf(about->Placard1()));
  ExpectSeen("Placard1", {
                             {"place", Placed(panel, content), "20,21 326x237"},
                             {"raised", Shown(panel->frameShadow() == QFrame::Raised), "yes"},
                             {"enabled", Shown(panel->isEnabled()), "yes"},
                         });
  struct LabelRow {
    const char* name;
    std::shared_ptr<fw::Label> label;
    std::string place, text, color, alignment;
    bool wraps;
    QWidget* parent;
  };
  // StaticText1's expected text is the about text with CRLF turned into LF, the form the label
  // holds.
  const LabelRow labels[] = {
      {"StaticText1", about->StaticText1(), "38,66 290x173",
       Shown(QString::fromStdString(std::string(kAboutText)).replace("\r\n", "\n")), "#3f3f3f",
       "centre", true, WidgetOf(about->Placard1())},
      {"Label2", about->Label2(), "40,34 286x20", "Tabulet v1.4", "#000000", "centre", false,
       WidgetOf(about->Placard1())},
      {"Label1", about->Label1(), "112,265 141x20", std::string(kMakerHomeAddress), "#0000ff",
       "centre", false, content},
  };
  for (const auto& row : labels) {
    const auto* label = static_cast<QLabel*>(WidgetOf(row.label));
    ExpectSeen(row.name, {
                             {"place", Placed(label, content), row.place},
                             {"inside", Shown(label->parentWidget() == row.parent), "yes"},
                             {"text", Shown(label->text()), row.text},
                             {"colour", TextColor(label), row.color},
                             {"alignment", HorizontalAlignment(label), row.alignment},
                             {"wraps", Shown(label->wordWrap()), Shown(row.wraps)},
                             {"selectable",
                              Shown(label->textInteractionFlags() != Qt::NoTextInteraction), "no"},
                             {"system font", SystemFont(label), "yes"},
                             {"emphasis", Emphasis(label), ""},
                         });
  }
  // Of its controls only the button takes the focus: Tab stops there alone.
  std::string stops;
  // Walks every control of the window and keeps the names of those whose widget takes Tab focus.
  for (const auto& control : about->impl().controls) {
    auto* rect = dynamic_cast<fw::RectControl*>(control.get());
    if (rect && (fw::detail::WidgetOf(*rect)->focusPolicy() & Qt::TabFocus)) {
      stops += control->Name() + " ";
    }
  }
  EXPECT_EQ(stops, "PushButton1 ");
}

TEST(Window2, Label2SaysUntitledUntilOpenWritesTheVersionLine) {
  EnsureStartedUp();
  // Made without Instance, so nothing is shown. Layout and then CreateControls run by hand before
  // any control is read.
  auto about = fw::RuntimeCheckCast<Window2>(fw::RuntimeNewObject(Window2::StaticClass()));
  about->Layout();
  about->CreateControls();
  // The version line keeps its design text until the Open event replaces it.
  EXPECT_EQ(about->Label2()->Text(), "Untitled");
  about->Event_Open();
  EXPECT_EQ(about->Label2()->Text(), "Tabulet v1.4");
  EXPECT_EQ(about->StaticText1()->Text(), kAboutText);
  EXPECT_EQ(about->Label1()->Text(), kMakerHomeAddress);
  EXPECT_EQ(about->PushButton1()->Caption(), "Close");
}

TEST(Window2, LaysOutItsControlsInWindowCoordinatesWithTwoInsideThePanel) {
  EnsureStartedUp();
  Cleanup cleanup;
  auto about = Window2::Instance();
  QWidget* content = about->impl().content();
  QWidget* panel = WidgetOf(about->Placard1());
  struct Row {
    const char* name;
    std::shared_ptr<fw::RectControl> control;
    QRect rect;
    QWidget* parent;
  };
  // The rectangles are in content coordinates, even for the two labels whose parent is the panel.
  // For example, Label2 at 40,34 lies at 20,13 inside the panel placed at 20,21.
  const Row rows[] = {
      {"Placard1", about->Placard1(), {20, 21, 326, 237}, content},
      {"Label2", about->Label2(), {40, 34, 286, 20}, panel},
      {"StaticText1", about->StaticText1(), {38, 66, 290, 173}, panel},
      {"Label1", about->Label1(), {112, 265, 141, 20}, content},
      {"PushButton1", about->PushButton1(), {143, 297, 80, 20}, content},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(row.control) << row.name;
    EXPECT_EQ(
        QRect(row.control->Left(), row.control->Top(), row.control->Width(), row.control->Height()),
        row.rect)
        << row.name;
    QWidget* widget = WidgetOf(row.control);
    EXPECT_EQ(widget->parentWidget(), row.parent) << row.name;
    // Maps the widget's origin into the content area, so the widget's real position is compared
    // with the framework's.
    EXPECT_EQ(QRect(widget->mapTo(content, QPoint(0, 0)), widget->size()), row.rect) << row.name;
  }
  const auto* description = static_cast<QLabel*>(WidgetOf(about->StaticText1()));
  // The label shows ten lines, as the about text has.
  EXPECT_EQ(description->text().split(QLatin1Char('\n')).size(), 10);
  EXPECT_TRUE(description->alignment() & Qt::AlignHCenter);
}

TEST(AboutCommand, GivenTwiceShowsTheOneAboutWindow) {
  EnsureStartedUp();
  Cleanup cleanup;
  EXPECT_TRUE(ChooseAbout());
  auto first = Window2::Instance();
  EXPECT_TRUE(ChooseAbout());
  // The second command reuses the open window rather than making another.
  EXPECT_EQ(Window2::Instance(), first);
  EXPECT_EQ(OpenAboutWindows(), 1);
  EXPECT_TRUE(first->impl().widget->isVisible());
}

TEST(AboutCommand, AfterEitherWayOfClosingMakesANewWindowWhoseHandlersRunOncePerClick) {
  EnsureStartedUp();
  struct Row {
    const char* name;
    void (*close)(Window2&);
  };
  const Row rows[] = {
      {"close-button", [](Window2& w) { Click(w.PushButton1()); }},
      {"title-bar", [](Window2& w) { w.impl().widget->close(); }},
  };
  for (const auto& row : rows) {
    Cleanup cleanup;
    PlatformGuard platform;
    ChooseAbout();
    // Held as a weak pointer, so the test itself does not keep the closed window alive.
    std::weak_ptr<Window2> first = Window2::Instance();
    // Closes the window with its Close button or as the title bar's close does.
    row.close(*first.lock());
    // Right after the close, before events run, the window is already out of the open list and has
    // no implicit instance.
    EXPECT_EQ(OpenAboutWindows(), 0) << row.name;
    EXPECT_FALSE(fw::RuntimeGetImplicitWindow("Window2.Window2")) << row.name;
    ProcessEvents();
    // Once events have run, nothing holds the old window any longer.
    EXPECT_TRUE(first.expired()) << row.name << ": the closed window is released";

    ChooseAbout();
    auto second = Window2::Instance();
    EXPECT_EQ(second->Label2()->Text(), "Tabulet v1.4") << row.name;
    // On the new window one press on the link must open exactly one address, and the button must
    // close the window.
    PressAndRelease(second->Label1(), {4, 4});
    EXPECT_EQ(platform->urls.size(), 1u) << row.name;
    Click(second->PushButton1());
    EXPECT_EQ(OpenAboutWindows(), 0) << row.name;
    EXPECT_TRUE(platform->messages.empty()) << row.name;
  }
}

TEST(Window2Link, APressOpensTheDownloadPageOncePerPress) {
  EnsureStartedUp();
  Cleanup cleanup;
  PlatformGuard platform;
  ChooseAbout();
  auto link = Window2::Instance()->Label1();
  QWidget* widget = WidgetOf(link);
  Send(widget, QEvent::MouseButtonPress, {10, 5});
  // The press opens the download page, which differs from the address the label shows.
  EXPECT_EQ(platform->urls, std::vector<std::string>{std::string(kDownloadPageAddress)});
  Send(widget, QEvent::MouseButtonRelease, {10, 5});
  EXPECT_EQ(platform->urls.size(), 1u) << "the release opens nothing further";
  // A second press, at another point in the label, opens the page again.
  PressAndRelease(link, {130, 15});
  EXPECT_EQ(platform->urls.size(), 2u);
  EXPECT_NE(kDownloadPageAddress, kMakerHomeAddress);
}

TEST(Window2Link, PressesElsewhereRunNoProgramCode) {
  EnsureStartedUp();
  Cleanup cleanup;
  PlatformGuard platform;
  ChooseAbout();
  auto about = Window2::Instance();
  struct Row {
    const char* name;
    std::shared_ptr<fw::RectControl> control;
  };
  const Row rows[] = {{"version-line", about->Label2()},
                      {"description", about->StaticText1()},
                      {"panel", about->Placard1()}};
  for (const auto& row : rows) {
    // A press on the version line, the description or the panel must open no address, show no
    // message and leave the window open.
    PressAndRelease(row.control, {5, 5});
    EXPECT_TRUE(platform->urls.empty()) << row.name;
    EXPECT_TRUE(platform->messages.empty()) << row.name;
    EXPECT_EQ(OpenAboutWindows(), 1) << row.name;
  }
  // The version line's text is unchanged after all the presses.
  EXPECT_EQ(about->Label2()->Text(), "Tabulet v1.4");
}

TEST(Window2Close, LeavesTheMainWindowItsListAndItsTitleAlone) {
  EnsureStartedUp();
  Cleanup cleanup;
  auto main = Window1::Instance();
  main->SetTitle("data.csv");
  auto list = main->Listbox1();
  list->SetColumnCount(2);
  // One row in the main window, to show that closing the about window leaves it in place.
  list->AddRow("0001");
  ChooseAbout();
  Click(Window2::Instance()->PushButton1());
  ProcessEvents();
  // It is still the same implicit main window, open, with its title and its row.
  EXPECT_EQ(fw::RuntimeGetImplicitWindow("Window1.Window1"), main);
  EXPECT_TRUE(main->IsOpen());
  EXPECT_EQ(main->Title(), "data.csv");
  EXPECT_EQ(main->Listbox1()->RowCount(), 1);
}

// The whole program in-process: "Close" on the about window keeps it running;
// closing the main window while the about window is open ends it.
TEST(AboutWindowInARun, CloseKeepsTheProgramRunningAndClosingTheMainWindowEndsIt) {
  PlatformGuard platform;
  bool mainOpenAfterClose = false;
  bool aboutOpenAtEnd = false;
  // The observer is told each runtime step. At RuntimeRun it queues two calls on the application,
  // which run in the order queued once the event loop processes them.
  auto previous = fw::RuntimeSetStepObserver([&](std::string_view step) {
    if (step != "RuntimeRun") return;
    auto* app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        app,
        [] {
          // The first call opens the about window and presses its Close button.
          ChooseAbout();
          Click(Window2::Instance()->PushButton1());
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        app,
        [&] {
          // The second call checks that the main window is still open and that a second About
          // shows one window. It then closes the main window, which ends the run.
          auto main = fw::RuntimeGetImplicitWindow("Window1.Window1");
          mainOpenAfterClose = main && main->IsOpen();
          ChooseAbout();
          aboutOpenAtEnd = OpenAboutWindows() == 1;
          if (main) main->Close();
        },
        Qt::QueuedConnection);
  });
  // A writable program name and an argv ended by a null pointer, passed with a count of 1.
  char program[] = "Tabulet";
  char* argv[] = {program, nullptr};
  // Runs the whole program in-process; it returns once its event loop has ended.
  const int exitCode = ProgramMain(nullptr, nullptr, fw::CommandLine{1, argv}, 0);
  // Restores the previous observer, so later tests are not observed by this one.
  fw::RuntimeSetStepObserver(std::move(previous));
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(mainOpenAfterClose);
  EXPECT_TRUE(aboutOpenAtEnd);
  // The about window is closed when the program ends.
  EXPECT_EQ(OpenAboutWindows(), 0) << "the about window ends with the program";
  EXPECT_TRUE(platform->messages.empty());
}

}  // namespace
