#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// Makes the framework ready: creates the toolkit's application object and
// records the calling thread as the user-interface thread.
void RuntimeInit(void* instance, void* previousInstance, CommandLine commandLine, int showCommand);
bool RuntimeIsInitialized();

// The launch arguments after the program name (documents to open), as UTF-8.
const std::vector<std::string>& RuntimeLaunchDocuments();

// Runs the event loop until the application quits; returns the exit code.
int RuntimeRun();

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

// Runs program code (an event or menu handler) through the bridge. An escaped
// RuntimeException gets the default handling; returns false then.
bool RunProgramCode(const std::function<void()>& code);

// The default handling of an exception nobody handled: a modal message naming
// its class and message. The event loop goes on afterwards.
void RuntimeUnhandledException(std::exception_ptr exception);

// How many exceptions went to the default handling in this run; RuntimeExit
// turns a start-up failure into a non-zero exit code.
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
