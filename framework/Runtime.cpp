// The runs of the program: start-up, the event loop, the finalisers and the
// exit code.
#include "framework/Runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/ApplicationIcon_p.h"
#include "framework/CommandLine_p.h"
#include "framework/Runtime_p.h"
#include "framework/SessionBus_p.h"
#include "framework/Window_p.h"

namespace fw {

namespace {

struct RuntimeState {
  // QApplication keeps references to argc and argv for its whole life.
  int argc = 0;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  std::unique_ptr<QApplication> qtApplication;
  // The program has one run. NOTE: a run inside a run exists only as a test
  // seam: the test harness starts the toolkit once, and each test, or each
  // whole start-up a test drives, is a run of its own inside it, which ends
  // leaving the state as it found it. The toolkit lives as long as the
  // outermost run.
  std::vector<detail::Run> runs;
  int finishedExitCode = 0;  // of the run ended last, for RuntimeExit
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

std::string& ProgramNameText() {
  static std::string name;
  return name;
}

// Sets up the toolkit for the outermost run.
void StartToolkit(const CommandLine& commandLine) {
  auto& s = State();
  // The toolkit gets the program's name and nothing else: every launch
  // argument is a document, never a toolkit option such as -platform or
  // -reverse (the toolkit takes its settings from the environment).
  s.arguments.clear();
#ifdef _WIN32
  s.arguments.push_back("program");
#else
  s.arguments.emplace_back(commandLine.argc > 0 && commandLine.argv[0] ? commandLine.argv[0]
                                                                       : "program");
#endif
  s.argv.clear();
  for (auto& a : s.arguments) s.argv.push_back(a.data());
  s.argv.push_back(nullptr);
  s.argc = static_cast<int>(s.arguments.size());
  detail::BecomeUIThread();
  if (!QApplication::instance()) {
    // Before the toolkit looks for a session bus: where none runs, it would
    // launch one that outlives the program. A look-up's connection to the
    // display stays open until the toolkit has connected.
    const auto lookUp = detail::KeepSessionBusFromBeingLaunched();
    s.qtApplication = std::make_unique<QApplication>(s.argc, s.argv.data());
  }
  // Not from the executable's file name, which a link or a copy can change.
  if (!ProgramNameText().empty()) {
    QCoreApplication::setApplicationName(QString::fromStdString(ProgramNameText()));
  }
  // An executable that carries a picture at this resource path gets it as the
  // icon of all its windows (ApplicationIcon_p.h says when).
  detail::StartReadingApplicationIcon();
}

void EndToolkit() {
  detail::ForgetApplicationIcon();
  State().qtApplication.reset();
}

}  // namespace

ProgramName::ProgramName(const char* name) { ProgramNameText() = name ? name : ""; }

detail::Run& detail::CurrentRun() {
  auto& runs = State().runs;
  if (runs.empty()) {
    static Run none;
    none = Run{};
    return none;
  }
  return runs.back();
}

size_t detail::CurrentRunNumber() { return State().runs.size(); }

void RuntimeInit(void* /*instance*/, void* /*previousInstance*/, CommandLine commandLine,
                 int /*showCommand*/) {
  auto& s = State();
  RuntimeNoteStep("RuntimeInit");
  const bool outermost = s.runs.empty();
  s.runs.emplace_back();
  s.runs.back().documents = detail::DocumentsOf(commandLine);
  if (outermost) StartToolkit(commandLine);
}

int RuntimeRun() {
  CheckUIThread();
  RuntimeNoteStep("RuntimeRun");
  // After the launch events (RunFrameworkInitialization queued them first), so
  // a start-up dialog made there gets the icon once too.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] { detail::QuietlyFromToolkit(&detail::ApplyApplicationIcon); }, Qt::QueuedConnection);
  detail::Run& run = detail::CurrentRun();
  run.phase = detail::Phase::Running;
  run.loopExitCode = QApplication::exec();
  run.phase = detail::Phase::Quitting;
  return run.loopExitCode;
}

void RuntimePerformFinalizers() {
  auto& s = State();
  RuntimeNoteStep("RuntimePerformFinalizers");
  if (s.runs.empty()) return;
  s.runs.back().phase = detail::Phase::Quitting;
  // The run's windows first, which show its menu bar, then its application,
  // which holds the bar: nothing of the run outlives it.
  detail::ForgetWindowsOfRun(s.runs.size());
  detail::ReleaseClosedWindows();
  s.runs.back().application.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.finishedExitCode = detail::ExitCode(s.runs.back());
  s.runs.pop_back();
  if (s.runs.empty()) EndToolkit();
}

int RuntimeExit() {
  RuntimeNoteStep("RuntimeExit");
  return State().finishedExitCode;
}

void RuntimeFrameworkVersion(double builtAgainst) {
  RuntimeNoteStep("RuntimeFrameworkVersion");
  detail::CurrentRun().programFrameworkVersion = builtAgainst;
}

double RuntimeProgramFrameworkVersion() { return detail::CurrentRun().programFrameworkVersion; }

const std::vector<std::string>& RuntimeLaunchDocuments() { return detail::CurrentRun().documents; }

std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls) {
  RuntimeNoteStep("RuntimeNewObject " + cls.name);
  if (!cls.create) {
    throw RuntimeException("class " + cls.name + " cannot be instantiated");
  }
  auto object = cls.create();
  if (auto app = std::dynamic_pointer_cast<Application>(object)) {
    detail::CurrentRun().application = app;
  }
  return object;
}

std::shared_ptr<Application> getAppObject() { return detail::CurrentRun().application; }

}  // namespace fw
