#pragma once

#include <exception>
#include <memory>

#include "framework/Runtime.h"

class App;

// The program's entry and start-up sequence. The C runtime's entry (main.cpp)
// calls ProgramMain with the process's launch arguments, unchanged:
//   return ProgramMain(nullptr, nullptr, fw::CommandLine{argc, argv}, 0);
// Returns the exit code: 0 after a normal quit, non-zero when the start-up
// failed.
int ProgramMain(void* instance, void* previousInstance, fw::CommandLine commandLine,
                int showCommand);

// The main sequence: bridge, framework version, InitProgram, the framework's
// initialisation with the default-window callback, the event loop. An
// exception in any step skips the rest and gets the framework's default
// handling; RunProgram itself returns normally.
void RunProgram();

// Framework classes, plug-ins, the document file type, App, menu handlers.
// The first step that raises ends it; the exception passes on.
void InitProgram();

// Makes the one App object with its version data and menu bar.
void CreateApp();

// Binds App's two menu handlers by menu-item name.
void InstallMenuHandlers();

// The default-window callback: the main window's one instance.
void OpenDefaultWindow();

// The one App object; nil before CreateApp.
std::shared_ptr<App> CurrentApp();

// The exception bridge: calls function(argument); nothing when it returns,
// the exception when it raises a fw::RuntimeException. Others pass on.
std::exception_ptr ExceptionBridge(void (*function)(void*), void* argument);
