#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/RuntimeException.h"

// The runtime: class registry, object creation and casts, the user-interface
// thread, and the path every piece of program code runs through.
namespace fw {

// The launch arguments exactly as the process received them. On Linux the
// argument vector is handed through untouched, so file names with blanks,
// quotes or non-ASCII characters arrive intact.
struct CommandLine {
#ifdef _WIN32
  const wchar_t* text = nullptr;
#else
  int argc = 0;
  char** argv = nullptr;
#endif
};

// Starts the program's run: creates the toolkit's application object and
// records the calling thread as the user-interface thread. A run goes through
// three phases: starting (until RuntimeRun), running (the event loop) and
// quitting (until RuntimePerformFinalizers ends it).
// Test seam: called again during a run (the test harness, which set the
// toolkit up once), it starts a nested run with its own launch documents and
// application; the matching RuntimePerformFinalizers ends that run and leaves
// the toolkit to the outer one.
void RuntimeInit(void* instance, void* previousInstance, CommandLine commandLine, int showCommand);

// The version of the framework that this header describes; the program tells
// the framework which version it was built against.
inline constexpr double kFrameworkVersion = 1.0;
void RuntimeFrameworkVersion(double builtAgainst);
double RuntimeProgramFrameworkVersion();

// One entry of a class-initialiser table: the class's name and a function
// that registers it (usually by calling its StaticClass()).
struct ClassInitializer {
  const char* name;
  void (*initialize)();
};

// The program's class-initialiser table. The program defines one object of
// this type at namespace scope; the table is in place before main runs, and
// RuntimePerformInitializers runs it after the framework's own table:
//   const fw::ProgramClassInitializers kTable{{"App", [] { App::StaticClass(); }}};
class ProgramClassInitializers {
 public:
  ProgramClassInitializers(std::initializer_list<ClassInitializer> table);
};

// The program's name, under which the toolkit files the program with the
// desktop (its application name); the framework knows no program by name. The
// program defines one object of this type at namespace scope:
//   const fw::ProgramName kName{"Tabulet"};
class ProgramName {
 public:
  explicit ProgramName(const char* name);
};

// Runs the framework's class initialisers, then the program's, in table order.
void RuntimePerformInitializers();

// Registers the classes the framework creates by itself (its exceptions and
// its message box), so they can be named before anything raised one.
void RuntimeInitFrameworkClasses();
// Binds the framework's external classes (classes it takes from the system).
void RuntimeInitExternalClasses();

// Loads every plug-in library of the framework's binding table from the
// executable's folder and calls each library's entry point, which registers
// its classes. A missing library or a library without the entry point raises.
void InitPluginEntrypoints();
// Checks that every class the binding table names was registered by its
// plug-in and binds it; raises FunctionNotFoundException naming a missing one.
void ResolvePluginClasses();
// Loads the one plug-in library at that path and calls its entry point.
void RuntimeLoadPlugin(const std::string& libraryPath);
// The name every plug-in library exports its entry point under, with C
// linkage: int fwPluginEntry(double frameworkVersion), which registers the
// plug-in's classes and returns 0, or non-zero when it could not.
inline constexpr const char* kPluginEntryName = "fwPluginEntry";
// The file name of the Appearance Pak library ("AppearancePak.so" on Linux).
std::string RuntimeAppearancePakFileName();

// Finishes the framework's initialisation: calls the default-window callback
// (exceptions pass to the caller), then queues the application's launch
// events for the event loop: OpenDocument for each document named on the
// command line, in order, then Open.
void RunFrameworkInitialization(void (*defaultWindow)());

// The launch arguments after the program name (documents to open), as UTF-8.
const std::vector<std::string>& RuntimeLaunchDocuments();

// Runs the event loop until the application quits; returns the loop's exit
// code, which RuntimeExit hands back too.
int RuntimeRun();

// The exit code of the run ended last, by one rule: 1 when an exception
// reached the default handling while the event loop was not running (starting
// or quitting), else the code the loop returned. Call after
// RuntimePerformFinalizers.
int RuntimeExit();

// Runs the framework's finalisers: lets go of the open windows and the
// application object and ends the toolkit. Call once, after the event loop.
void RuntimePerformFinalizers();

// Raises ThreadAccessingUIException unless called on the user-interface thread.
void CheckUIThread();

// A new object of the class; raises when the class cannot be instantiated.
std::shared_ptr<Object> RuntimeNewObject(const ClassInfo& cls);

// The object typed as T. A nil object stays nil; an object of another class
// raises IllegalCastException.
template <class T>
std::shared_ptr<T> RuntimeCheckCast(const std::shared_ptr<Object>& object) {
  if (!object) return nullptr;
  // An object of exactly class T needs no search of the type hierarchy (the
  // common case, and a dynamic_cast across libraries compares type names).
  if (&object->Class() == &T::StaticClass()) return std::static_pointer_cast<T>(object);
  auto cast = std::dynamic_pointer_cast<T>(object);
  if (!cast) {
    throw IllegalCastException("cannot cast an object of class " + object->Class().name + " to " +
                               T::StaticClass().name);
  }
  return cast;
}

// Whether the class of that name implements the event; raises NilObjectException
// for a nil object and FunctionNotFoundException for an unknown class name.
bool RuntimeUserIsEventHandled(const std::shared_ptr<Object>& object, std::string_view className,
                               std::string_view eventName);

// The application object, or nil before one exists.
std::shared_ptr<Application> getAppObject();

// The bridge through which the framework runs program code. It calls
// function(argument) and returns nothing when the call returns, or the raised
// exception when it is a RuntimeException; other exceptions pass through.
using ExceptionBridge = std::exception_ptr (*)(void (*function)(void*), void* argument);
void RuntimeSetExceptionHelper(ExceptionBridge bridge);

namespace detail {
bool RunProgramCodeThrough(void (*call)(void* code), void* code) noexcept;
}  // namespace detail

// Runs program code (an event or menu handler) through the bridge. An escaped
// exception, of whatever kind, gets the default handling; returns false then.
// Called from the toolkit, so nothing leaves it, not even for want of memory:
// the code is passed on as it is, never copied into an allocation.
template <class Code>
bool RunProgramCode(Code&& code) noexcept {
  using Callable = std::remove_reference_t<Code>;
  return detail::RunProgramCodeThrough(
      [](void* callable) { (*static_cast<Callable*>(callable))(); },
      const_cast<void*>(static_cast<const void*>(std::addressof(code))));
}

// The default handling of an exception nobody handled: a modal message naming
// its class and message. The event loop goes on afterwards. Outside the event
// loop it marks the run as failed, so RuntimeExit returns non-zero.
void RuntimeUnhandledException(std::exception_ptr exception);

// How many exceptions have gone to the default handling in this process.
int64_t RuntimeUnhandledExceptionCount();

// Test hook: the observer hears the name of every framework step of the
// start-up ("RuntimeInit", "InitPluginEntrypoints", ...) and of every file-type
// registration, in the order they happen. An observer that throws stands in for
// a failing step. Returns the observer it replaces.
using StepObserver = std::function<void(std::string_view step)>;
StepObserver RuntimeSetStepObserver(StepObserver observer);
// Tells the observer, if any, that the step is about to happen.
void RuntimeNoteStep(std::string_view step);

}  // namespace fw
