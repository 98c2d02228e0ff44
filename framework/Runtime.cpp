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

// ---- Start-up state -----------------------------------------------------------

namespace {

struct RuntimeState {
  std::thread::id uiThread;
  bool initialized = false;
  // QApplication keeps references to argc and argv for its whole life.
  int argc = 0;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  std::vector<std::string> documents;
  std::unique_ptr<QApplication> qtApplication;
  std::shared_ptr<Application> application;
  ExceptionBridge bridge = nullptr;
  int64_t unhandled = 0;
  // 1 for the run that set up the toolkit; more for nested runs (see RuntimeInit).
  int depth = 0;
  double programFrameworkVersion = 0;
  // The pictures of the application icon, decoded by a worker thread, until
  // they are first needed; then the icon made of them, until it is set as the
  // application's.
  std::future<QList<QImage>> iconPictures;
  QIcon icon;
  bool iconPending = false;
  bool loopRunning = false;
  bool startupFailed = false;
  int exitCode = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// The suffix names the picture's format, so the toolkit neither asks the MIME
// database nor loads every image plug-in to find it out.
const QString kApplicationIcon = QStringLiteral(":/application/icon.bmp");

}  // namespace

void RuntimeInit(void* /*instance*/, void* /*previousInstance*/, CommandLine commandLine,
                 int /*showCommand*/) {
  auto& s = State();
  RuntimeNoteStep("RuntimeInit");
  ++s.depth;
  s.startupFailed = false;
  s.exitCode = 0;
  if (s.initialized) {
    s.documents = detail::DocumentsOf(commandLine);
    return;
  }
#ifdef _WIN32
  // Qt reads the real command line itself on Windows.
  s.arguments.push_back("Tabulet");
#else
  for (int i = 0; i < commandLine.argc; ++i) s.arguments.emplace_back(commandLine.argv[i]);
  if (s.arguments.empty()) s.arguments.emplace_back("Tabulet");
#endif
  s.documents = detail::DocumentsOf(commandLine);
  for (auto& a : s.arguments) s.argv.push_back(a.data());
  s.argv.push_back(nullptr);
  s.argc = static_cast<int>(s.arguments.size());
  s.uiThread = std::this_thread::get_id();
  if (!QApplication::instance()) {
    s.qtApplication = std::make_unique<QApplication>(s.argc, s.argv.data());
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
  s.initialized = true;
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

void ForgetAllWindows();
void ReleaseMenuToolkit();

}  // namespace detail

void RuntimePerformFinalizers() {
  auto& s = State();
  RuntimeNoteStep("RuntimePerformFinalizers");
  if (!s.initialized) return;
  detail::ForgetAllWindows();
  s.application.reset();
  detail::ReleaseMenuToolkit();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (s.depth > 0) --s.depth;
  if (s.depth > 0) {
    // A nested run ends here; the toolkit belongs to the outer one.
    s.documents.clear();
    return;
  }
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
  auto& s = State();
  // After the launch events (RunFrameworkInitialization queued them first), so
  // a start-up dialog made there gets the icon once too.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &detail::ApplyApplicationIcon,
                            Qt::QueuedConnection);
  s.loopRunning = true;
  struct Stopped {
    ~Stopped() { State().loopRunning = false; }
  } stopped;
  s.exitCode = QApplication::exec();
  return s.exitCode;
}

int RuntimeExit() {
  RuntimeNoteStep("RuntimeExit");
  const auto& s = State();
  return s.startupFailed ? 1 : s.exitCode;
}

void RuntimeFrameworkVersion(double builtAgainst) {
  RuntimeNoteStep("RuntimeFrameworkVersion");
  State().programFrameworkVersion = builtAgainst;
}

double RuntimeProgramFrameworkVersion() { return State().programFrameworkVersion; }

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

bool RuntimeIsInitialized() { return State().initialized; }

const std::vector<std::string>& RuntimeLaunchDocuments() { return State().documents; }

void CheckUIThread() {
  const auto& s = State();
  if (!s.initialized || std::this_thread::get_id() != s.uiThread) {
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
  if (auto app = std::dynamic_pointer_cast<Application>(object)) State().application = app;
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

std::shared_ptr<Application> getAppObject() { return State().application; }

// ---- Running program code -----------------------------------------------------

void RuntimeSetExceptionHelper(ExceptionBridge bridge) {
  RuntimeNoteStep("RuntimeSetExceptionHelper");
  State().bridge = bridge;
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
    if (auto bridge = State().bridge) {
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
  if (!State().loopRunning) State().startupFailed = true;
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
      auto app = State().application;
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
