// The start-up as a whole, run in-process: ProgramMain nests inside the test
// harness's framework run, with the scripted platform answering the dialogs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "app/ProgramMain.h"
#include "framework/Listbox.h"
#include "framework/Runtime.h"
#include "framework/MenuBar.h"
#include "framework/Window.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

using testing_support::PlatformGuard;
using testing_support::TempDir;

// Runs ProgramMain with the given documents on its command line. `atLoop`
// runs when the event loop is about to start (the App exists then); the main
// window is closed by a queued call once the launch events have run.
struct RunResult {
  // The observed framework steps, in the order they were reported.
  std::vector<std::string> steps;
  // Stays -1 until ProgramMain returns.
  int exitCode = -1;
  // Recorded by the queued close just before the main window closes. These fields keep their
  // defaults if no main window exists at that point.
  std::string titleAtClose;
  int64_t rowsAtClose = -1;
};

// Installs a step observer that records each step and lets inject act on it (throwing there fails
// that step). At "RuntimeRun" the observer runs atLoop and queues the closing call. The function
// then builds argv and runs ProgramMain.
RunResult RunProgramMain(const std::vector<std::string>& documents,
                         const std::function<void(std::string_view)>& inject = {},
                         const std::function<void()>& atLoop = {}) {
  RunResult run;
  auto previous = fw::RuntimeSetStepObserver([&](std::string_view step) {
    run.steps.emplace_back(step);
    if (inject) inject(step);
    if (step == "RuntimeRun") {
      if (atLoop) atLoop();
      // Queued, so the call runs inside the event loop that starts after this step rather than
      // right away.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [&run] {
            auto main = fw::RuntimeGetImplicitWindow("Window1.Window1");
            // With no main window there is nothing to record or close.
            if (!main) return;
            auto window = fw::RuntimeCheckCast<Window1>(main);
            run.titleAtClose = window->Title();
            run.rowsAtClose = window->Listbox1()->RowCount();
            window->Close();
          },
          Qt::QueuedConnection);
    }
  });
  // argv[0] is the program name and the documents follow, as a C main would receive them. argv
  // ends with a null pointer.
  std::vector<std::string> arguments = {"Tabulet"};
  arguments.insert(arguments.end(), documents.begin(), documents.end());
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // ProgramMain returns once its loop ends, which the queued close of the main window brings
  // about.
  run.exitCode = ProgramMain(nullptr, nullptr,
                             fw::CommandLine{static_cast<int>(arguments.size()), argv.data()}, 0);
  // Restores the previously installed observer, so later runs are not recorded into this run.
  fw::RuntimeSetStepObserver(std::move(previous));
  return run;
}

// The recorded steps that are among `wanted`, in the order they happened.
std::vector<std::string> Only(const std::vector<std::string>& steps,
                              const std::vector<std::string>& wanted) {
  // Keeps both duplicates and order, so repeated steps such as two Event_OpenDocument entries are
  // all kept.
  std::vector<std::string> result;
  for (const auto& s : steps) {
    if (std::find(wanted.begin(), wanted.end(), s) != wanted.end()) result.push_back(s);
  }
  return result;
}

// The expected order of the tracked steps. Only drops any other steps reported in between before
// the comparison.
const std::vector<std::string> kStartupOrder = {
    "RuntimeInit",
    "RuntimePerformInitializers",
    "class App",
    "class Window1",
    "class MenuBar1",
    "class DocumentFileTypes",
    "class Window2",
    "RuntimeSetExceptionHelper",
    "RuntimeFrameworkVersion",
    "RuntimeInitFrameworkClasses",
    "RuntimeInitExternalClasses",
    "InitPluginEntrypoints",
    "ResolvePluginClasses",
    "RuntimeRegisterFileType",
    "RuntimeNewObject App",
    "Application._x_SetVersionData",
    "Application._SanityCheckWDDM",
    "Application.SetMenuBar",
    "Application._AddMenuHandler fileOpen",
    "Application._AddMenuHandler HelpAboutTabulet",
    "RunFrameworkInitialization",
    "RuntimeNewObject Window1.Window1",
    "RuntimeRun",
    "Event_Open",
    "RuntimePerformFinalizers",
    "RuntimeExit",
};

TEST(Startup, RunsEveryStepInOrderAndEndsWithExitCodeZeroWhenTheMainWindowCloses) {
  PlatformGuard platform;
  const RunResult run = RunProgramMain({});
  // Every tracked step appears exactly once, in this order.
  EXPECT_EQ(Only(run.steps, kStartupOrder), kStartupOrder);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.titleAtClose, "Untitled") << "Cancel at start leaves the main window empty";
  // The program's own name, not the file name it was started under.
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Tabulet");
  // A single start-up dialog, filtered by the registered document type.
  EXPECT_EQ(platform->dialogFilters, std::vector<std::string>{"application/text"});
  EXPECT_TRUE(platform->messages.empty());
}

TEST(Startup, StoresTheVersionDataAndBindsTheMenuHandlersBeforeTheLoop) {
  PlatformGuard platform;
  std::shared_ptr<App> first, second;
  bool openBound = false, aboutBound = false, openHandled = false, oneMenuBar = false;
  RunProgramMain({}, {}, [&] {
    // CurrentApp is called twice to show that it returns one object.
    first = CurrentApp();
    second = CurrentApp();
    // The application and the main window show the very same bar.
    oneMenuBar = first->MenuBar() && first->MenuBar() == Window1::Instance()->MenuBar();
    // The File menu's item is named "fileOPen"; the handler was bound as "fileOpen".
    auto open = first->MenuHandler("fileOPen");
    auto about = first->MenuHandler("HelpAboutTabulet");
    openBound = static_cast<bool>(open);
    aboutBound = static_cast<bool>(about);
    // Running the handler opens the scripted dialog, one of the two dialogs counted below.
    if (open) openHandled = open();
  });
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second) << "CurrentApp gives one object";
  EXPECT_EQ(first->MajorVersion(), 1);
  EXPECT_EQ(first->MinorVersion(), 4);
  EXPECT_EQ(first->BugVersion(), 0);
  EXPECT_EQ(first->NonReleaseVersion(), 0);
  EXPECT_EQ(first->StageCode(), 3);
  EXPECT_EQ(first->ShortVersion(), "1.4");
  EXPECT_EQ(first->LongVersion(), first->PackageInfo());
  EXPECT_EQ(first->LongVersion().rfind("1.4 - ", 0), 0u) << first->LongVersion();
  EXPECT_TRUE(oneMenuBar);
  EXPECT_TRUE(openBound);
  EXPECT_TRUE(aboutBound);
  EXPECT_TRUE(openHandled) << "File > Open... counts as handled even when cancelled";
  // The menu command's dialog, then the start-up dialog of the Open event.
  EXPECT_EQ(platform->dialogFilters.size(), 2u);
}

struct FailureCase {
  const char* name;
  const char* failingStep;
};

TEST(Startup, AFailingStepSkipsTheRestIsHandledOnceAndStillRunsTheFinalisers) {
  const FailureCase cases[] = {
      {"plug-ins", "InitPluginEntrypoints"},
      {"file-type-registration", "RuntimeRegisterFileType"},
      {"app-creation", "RuntimeNewObject App"},
      {"default-window", "RuntimeNewObject Window1.Window1"},
  };
  for (const auto& c : cases) {
    PlatformGuard platform;
    const RunResult run = RunProgramMain({}, [&](std::string_view step) {
      // Throwing from the observer makes that framework step fail as though it had raised the
      // IOException itself.
      if (step == c.failingStep) throw fw::IOException(std::string("injected at ") + c.failingStep);
    });
    const auto at = std::find(kStartupOrder.begin(), kStartupOrder.end(), c.failingStep);
    // The steps up to and including the failing one, followed only by the finalisers and the exit.
    std::vector<std::string> expected(kStartupOrder.begin(), at + 1);
    expected.push_back("RuntimePerformFinalizers");
    expected.push_back("RuntimeExit");
    EXPECT_EQ(Only(run.steps, kStartupOrder), expected) << c.name;
    // The failure is reported once, in a message that names both the exception class and the
    // failed step.
    ASSERT_EQ(platform->messages.size(), 1u) << c.name;
    EXPECT_NE(platform->messages[0].find("IOException"), std::string::npos) << c.name;
    EXPECT_NE(platform->messages[0].find(c.failingStep), std::string::npos) << c.name;
    EXPECT_NE(run.exitCode, 0) << c.name;
    EXPECT_TRUE(platform->dialogFilters.empty()) << c.name << ": no Open event without a loop";
  }
}

TEST(Startup, OneMainWindowWhenOpenReachesWindow1BeforeTheCallback) {
  auto early = Window1::Instance();  // what App's Open does when it comes first
  // OpenDefaultWindow finds the existing main window and does not add a second one.
  OpenDefaultWindow();
  const auto windows = fw::RuntimeOpenWindows();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                          [](const auto& w) { return w->Class().name == "Window1.Window1"; }),
            1);
  // The registered implicit main window is the one that was made first.
  EXPECT_EQ(fw::RuntimeGetImplicitWindow("Window1.Window1"), early);
  // Closed here so the window does not stay open for later cases.
  early->Close();
  testing_support::ProcessEvents();
}

TEST(Startup, LaunchDocumentsOpenInOrderBeforeTheStartupDialog) {
  TempDir dir;
  const auto first = dir.Write("erste Datei ä.csv", "a,b\n1,2\n");
  const auto second = dir.Write("second file \"q\" é.csv", "x;y\n1;2\n3;4\n");
  PlatformGuard platform;
  platform->filesToChoose = {""};  // Cancel keeps what the documents loaded
  // Both documents are passed on the command line, first and then second.
  const RunResult run = RunProgramMain({first.string(), second.string()});
  const std::vector<std::string> events = {"Event_OpenDocument", "Event_Open"};
  // Each document gets its own OpenDocument event, in command-line order, before the Open event
  // shows its dialog.
  EXPECT_EQ(Only(run.steps, events),
            (std::vector<std::string>{"Event_OpenDocument", "Event_OpenDocument", "Event_Open"}));
  EXPECT_EQ(run.titleAtClose, "second file \"q\" é.csv") << "the last load decides";
  EXPECT_EQ(run.rowsAtClose, 2) << "the first document's rows are gone";
  EXPECT_EQ(run.exitCode, 0);
}

TEST(App, IsEventImplementedExactlyForItsThreeEvents) {
  auto app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
  const struct {
    const char* event;
    bool implemented;
  } cases[] = {
      {"HandleAppleEvent", true},    {"Open", true},   {"OpenDocument", true},
      {"UnhandledException", false}, {"Close", false}, {"open", false},
      {"NewDocument", false},        {"", false},
  };
  // Names must match exactly: "open" differs in case, and unlisted or empty names give false.
  for (const auto& c : cases) EXPECT_EQ(app->IsEventImplemented(c.event), c.implemented) << c.event;
}

TEST(ExceptionBridge, ReturnsFrameworkExceptionsAndLetsOthersPass) {
  // ExceptionBridge runs the function with its argument.
  auto run = [](void (*f)(void*)) { return ExceptionBridge(f, nullptr); };
  // A function that throws nothing gives an empty exception_ptr.
  EXPECT_FALSE(run([](void*) {}));
  // A framework exception is captured and returned, and its message survives the rethrow below.
  auto raised = run([](void*) { throw fw::NilObjectException("gone"); });
  ASSERT_TRUE(raised);
  try {
    std::rethrow_exception(raised);
  } catch (const fw::NilObjectException& e) {
    EXPECT_EQ(e.Message(), "gone");
  }
  // Any other exception passes through ExceptionBridge and reaches the caller.
  EXPECT_THROW(run([](void*) { throw std::runtime_error("other"); }), std::runtime_error);
}

}  // namespace
