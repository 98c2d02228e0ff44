#include "framework/Runtime.h"

#include "framework/CommandLine_p.h"
#include "framework/Runtime_p.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QThread>

#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/Application.h"
#include "framework/Platform.h"

namespace fw {

// ---- Object -----------------------------------------------------------------

Object::~Object() = default;

const ClassInfo& Object::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "Object"});
  return cls;
}

// ---- Class registry ---------------------------------------------------------

namespace {

std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> registry;
  return registry;
}

std::recursive_mutex& RegistryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

[[noreturn]] void ThrowPropertyReceiverMismatch(std::string_view propertyName) {
  throw IllegalCastException("property " + std::string(propertyName) +
                             " does not belong to the receiving object's class");
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    if (c == &other) return true;
  }
  return false;
}

bool ClassInfo::ImplementsEvent(std::string_view event) const {
  for (const auto& e : events) {
    if (e == event) return true;
  }
  return false;
}

const Property* ClassInfo::FindProperty(std::string_view propertyName) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    for (const auto& p : c->properties) {
      if (p.name == propertyName) return &p;
    }
  }
  return nullptr;
}

const ClassInfo& RegisterClass(ClassSpec spec) {
  std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  if (auto it = registry.find(spec.name); it != registry.end()) return *it->second;
  auto info = std::make_unique<ClassInfo>();
  info->name = spec.name;
  info->base = spec.base;
  info->create = std::move(spec.create);
  info->events = std::move(spec.events);
  info->properties = std::move(spec.properties);
  const ClassInfo& result = *info;
  registry.emplace(spec.name, std::move(info));
  return result;
}

const ClassInfo* FindClass(std::string_view name) {
  std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second.get();
}

// ---- Runs -------------------------------------------------------------------------

namespace {

// One run of the program, from RuntimeInit to RuntimePerformFinalizers: what
// it was launched with, its application object, and how it ends.
struct Run {
  std::vector<std::string> documents;
  std::shared_ptr<Application> application;
  ExceptionBridge bridge = nullptr;
  double programFrameworkVersion = 0;
  bool loopRunning = false;
  bool startupFailed = false;
  int exitCode = 0;
};

// Whether the toolkit is set up, and whether this thread is the user-interface
// thread: every user-interface operation asks, for every cell of a load, so the
// answer is one load of a thread-local flag (initial-exec: the framework is
// loaded with the program, never later).
bool initialized = false;
__attribute__((tls_model("initial-exec"))) thread_local bool onUiThread = false;

struct RuntimeState {
  // QApplication keeps references to argc and argv for its whole life.
  int argc = 0;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  std::unique_ptr<QApplication> qtApplication;
  // The pictures of the application icon, decoded by a worker thread, until
  // they are first needed; then the icon made of them, until it is set as the
  // application's.
  std::future<QList<QImage>> iconPictures;
  QIcon icon;
  bool iconPending = false;
  int64_t unhandled = 0;
  // The program has one run. NOTE: a run inside a run exists only as a test
  // seam: the test harness starts the toolkit once, and each test, or each
  // whole start-up a test drives, is a run of its own inside it, which ends
  // leaving the state as it found it.
  std::vector<Run> runs;
  int finishedExitCode = 0;  // of the run ended last, for RuntimeExit
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// The run under way; calls outside any run see an empty one.
Run& Current() {
  auto& runs = State().runs;
  if (runs.empty()) {
    static Run none;
    none = Run{};
    return none;
  }
  return runs.back();
}

std::string& ProgramNameText() {
  static std::string name;
  return name;
}

// The suffix names the picture's format, so the toolkit neither asks the MIME
// database nor loads every image plug-in to find it out.
const QString kApplicationIcon = QStringLiteral(":/application/icon.bmp");

}  // namespace

ProgramName::ProgramName(const char* name) { ProgramNameText() = name ? name : ""; }

void RuntimeInit(void* /*instance*/, void* /*previousInstance*/, CommandLine commandLine,
                 int /*showCommand*/) {
  auto& s = State();
  RuntimeNoteStep("RuntimeInit");
  s.runs.emplace_back();
  s.runs.back().documents = detail::DocumentsOf(commandLine);
  if (initialized) return;
  // The toolkit gets the program's name and nothing else: every launch
  // argument is a document, never a toolkit option such as -platform or
  // -reverse (the toolkit takes its settings from the environment).
#ifdef _WIN32
  s.arguments.push_back("program");
#else
  s.arguments.emplace_back(commandLine.argc > 0 && commandLine.argv[0] ? commandLine.argv[0]
                                                                       : "program");
#endif
  for (auto& a : s.arguments) s.argv.push_back(a.data());
  s.argv.push_back(nullptr);
  s.argc = static_cast<int>(s.arguments.size());
  onUiThread = true;
  if (!QApplication::instance()) {
    s.qtApplication = std::make_unique<QApplication>(s.argc, s.argv.data());
  }
  // Not from the executable's file name, which a link or a copy can change.
  if (!ProgramNameText().empty()) {
    QCoreApplication::setApplicationName(QString::fromStdString(ProgramNameText()));
  }
  // An executable that carries a picture at this resource path gets it as the
  // icon of all its windows (see Runtime_p.h for when). Reading the 256 x 256
  // bitmap (unpacking the resource, decoding, and the fresh memory both take)
  // costs milliseconds, so a worker thread does it meanwhile: QImageReader and
  // QImage may be used off the user-interface thread, QPixmap and QIcon may not.
  if (QFile::exists(kApplicationIcon)) {
    s.iconPending = true;
    s.iconPictures = std::async(std::launch::async, [] {
      QImageReader reader(kApplicationIcon);
      QList<QImage> images;
      for (QImage image; reader.read(&image);) images.append(std::move(image));
      return images;
    });
  }
  initialized = true;
}

namespace detail {

bool ApplicationIconPending() { return State().iconPending; }

QIcon ApplicationIcon() {
  auto& s = State();
  if (s.iconPictures.valid()) {
    // The icon QIcon(path) would make: every picture in the file.
    for (QImage& image : s.iconPictures.get()) {
      s.icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
  }
  return s.icon;
}

void ApplyApplicationIcon() {
  auto& s = State();
  if (!s.iconPending) return;
  s.iconPending = false;
  const QIcon icon = ApplicationIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void ForgetWindowsOfRun(size_t run);
void ReleaseClosedWindows();
size_t CurrentRun() { return State().runs.size(); }

}  // namespace detail

void RuntimePerformFinalizers() {
  auto& s = State();
  RuntimeNoteStep("RuntimePerformFinalizers");
  if (s.runs.empty()) return;
  // The run's windows first, which show its menu bar, then its application,
  // which holds the bar: nothing of the run outlives it.
  detail::ForgetWindowsOfRun(s.runs.size());
  detail::ReleaseClosedWindows();
  s.runs.back().application.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const Run& run = s.runs.back();
  s.finishedExitCode = run.startupFailed ? 1 : run.exitCode;
  s.runs.pop_back();
  // The toolkit ends with the outermost run.
  if (!s.runs.empty()) return;
  // NOTE: the worker may still be reading the icon; it uses the toolkit.
  if (s.iconPictures.valid()) s.iconPictures.wait();
  s.iconPictures = {};
  s.icon = QIcon();
  s.iconPending = false;
  s.qtApplication.reset();
}

int RuntimeRun() {
  CheckUIThread();
  RuntimeNoteStep("RuntimeRun");
  // After the launch events (RunFrameworkInitialization queued them first), so
  // a start-up dialog made there gets the icon once too.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &detail::ApplyApplicationIcon,
                            Qt::QueuedConnection);
  Run& run = Current();
  run.loopRunning = true;
  struct Stopped {
    Run& run;
    ~Stopped() { run.loopRunning = false; }
  } stopped{run};
  run.exitCode = QApplication::exec();
  return run.exitCode;
}

int RuntimeExit() {
  RuntimeNoteStep("RuntimeExit");
  return State().finishedExitCode;
}

void RuntimeFrameworkVersion(double builtAgainst) {
  RuntimeNoteStep("RuntimeFrameworkVersion");
  Current().programFrameworkVersion = builtAgainst;
}

double RuntimeProgramFrameworkVersion() { return Current().programFrameworkVersion; }

// ---- Class initialisers ---------------------------------------------------------

namespace {
std::vector<ClassInitializer>& ProgramTable() {
  static std::vector<ClassInitializer> table;
  return table;
}
}  // namespace

ProgramClassInitializers::ProgramClassInitializers(std::initializer_list<ClassInitializer> table) {
  ProgramTable().assign(table.begin(), table.end());
}

namespace detail {
// The framework's own table, kept beside the framework's class list.
const std::vector<ClassInitializer>& FrameworkClassInitializers();
}  // namespace detail

void RuntimePerformInitializers() {
  RuntimeNoteStep("RuntimePerformInitializers");
  for (const auto& entry : detail::FrameworkClassInitializers()) {
    RuntimeNoteStep(std::string("class ") + entry.name);
    entry.initialize();
  }
  for (const auto& entry : ProgramTable()) {
    RuntimeNoteStep(std::string("class ") + entry.name);
    entry.initialize();
  }
}

bool RuntimeIsInitialized() { return initialized; }

const std::vector<std::string>& RuntimeLaunchDocuments() { return Current().documents; }

void CheckUIThread() {
  if (!onUiThread) {
    throw ThreadAccessingUIException(
        "a user-interface object was used outside the user-interface thread");
  }
}

std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls) {
  RuntimeNoteStep("RuntimeNewObject " + cls.name);
  if (!cls.create) {
    throw RuntimeException("class " + cls.name + " cannot be instantiated");
  }
  auto object = cls.create();
  if (auto app = std::dynamic_pointer_cast<Application>(object)) Current().application = app;
  return object;
}

bool RuntimeUserIsEventHandled(const std::shared_ptr<Object>& object, std::string_view className,
                               std::string_view eventName) {
  Require(object, "the object asked about its events");
  const ClassInfo* cls = FindClass(className);
  if (!cls) {
    throw FunctionNotFoundException("no class named " + std::string(className) + " is registered");
  }
  return cls->ImplementsEvent(eventName);
}

std::shared_ptr<Application> getAppObject() { return Current().application; }

// ---- Running program code -----------------------------------------------------

void RuntimeSetExceptionHelper(ExceptionBridge bridge) {
  RuntimeNoteStep("RuntimeSetExceptionHelper");
  Current().bridge = bridge;
}

namespace detail {
void DefaultHandling(std::exception_ptr exception);
}  // namespace detail

namespace {
void CallFunction(void* argument) { (*static_cast<const std::function<void()>*>(argument))(); }
}  // namespace

bool RunProgramCode(const std::function<void()>& code) {
  std::exception_ptr raised;
  // The caller is the toolkit (an event, a signal, a queued call), which must
  // never be unwound: whatever the bridge lets through (std::bad_alloc, a
  // std::out_of_range of the program) stops here too.
  try {
    if (auto bridge = Current().bridge) {
      raised = bridge(&CallFunction, const_cast<std::function<void()>*>(&code));
    } else {
      code();
    }
  } catch (...) {
    raised = std::current_exception();
  }
  if (!raised) return true;
  detail::DefaultHandling(raised);
  return false;
}

void RuntimeUnhandledException(std::exception_ptr exception) {
  if (!exception) return;
  if (!Current().loopRunning) Current().startupFailed = true;
  detail::DefaultHandling(exception);
}

namespace detail {

void DefaultHandling(std::exception_ptr exception) {
  ++State().unhandled;
  std::string text;
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException& e) {
    // The application's handler is program code too: if it fails in turn, the
    // user still hears of the first exception, and nothing escapes to the
    // toolkit frame that called us.
    bool handled = false;
    try {
      auto app = Current().application;
      handled = app && app->Event_UnhandledException(e);
    } catch (...) {
    }
    if (handled) return;
    text = std::string("An exception of class ") + e.ClassName() + " was not handled.\n\n" +
           e.Message();
  } catch (const std::exception& e) {
    text = std::string("An unexpected error occurred.\n\n") + e.what();
  } catch (...) {
    text = "An unexpected error occurred.";
  }
  try {
    Platform().ShowMessage(text);
  } catch (...) {
    // Nothing left to tell the user with; the event loop goes on.
  }
}

}  // namespace detail

int64_t RuntimeUnhandledExceptionCount() { return State().unhandled; }

// ---- Test hook ----------------------------------------------------------------

namespace {
StepObserver& Observer() {
  static StepObserver observer;
  return observer;
}
}  // namespace

StepObserver RuntimeSetStepObserver(StepObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

void RuntimeNoteStep(std::string_view step) {
  if (Observer()) Observer()(step);
}

}  // namespace fw
