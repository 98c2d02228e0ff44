/*
 * Starts the program and keeps its start-up order. ProgramMain initialises the runtime and its
 * initialisers, RunProgram does the framework set-up and the event loop, and ProgramMain then runs
 * the finalisers and returns the exit code. Within InitProgram, the file type is registered before
 * App is made, and the menu handlers are bound only after CreateApp.
 */
#include "app/ProgramMain.h"

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "app/Version.h"
#include "framework/Runtime.h"
#include "framework/RuntimeException.h"
#include "menus/MenuBar1.h"
#include "windows/Window1.h"
#include "windows/Window2.h"

namespace {

const fw::ProgramName kProgramName{"Tabulet"};

// The program's class-initialiser table: its own classes, after the
// framework's, in this order.
const fw::ProgramClassInitializers kClassInitializers{
    {"App", [] { App::StaticClass(); }},
    {"Window1", [] { Window1::StaticClass(); }},
    {"MenuBar1", [] { MenuBar1::StaticClass(); }},
    {"DocumentFileTypes", &DocumentFileTypes::Initialize},
    {"Window2", [] { Window2::StaticClass(); }},
};

// A plain function pointer handed to the framework's initialisation; it only makes sure the main
// window's instance exists.
void DefaultWindowCallback() { OpenDefaultWindow(); }

}  // namespace

int ProgramMain(void* instance, void* previousInstance, fw::CommandLine commandLine,
                int showCommand) {
  fw::RuntimeInit(instance, previousInstance, commandLine, showCommand);
  fw::RuntimePerformInitializers();
  RunProgram();
  // Whatever RunProgram met, the finalisers run and the exit code goes back.
  fw::RuntimePerformFinalizers();
  return fw::RuntimeExit();
}

// Installed as the runtime's exception helper: only fw::RuntimeException is caught and returned,
// so any other exception leaves the bridge.
std::exception_ptr ExceptionBridge(void (*function)(void*), void* argument) {
  try {
    function(argument);
  } catch (const fw::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

void RunProgram() {
  try {
    fw::RuntimeSetExceptionHelper(&ExceptionBridge);
    fw::RuntimeFrameworkVersion(fw::kFrameworkVersion);
    InitProgram();
    fw::RunFrameworkInitialization(&DefaultWindowCallback);
    fw::RuntimeRun();
  } catch (...) {
    // Catching everything here lets RunProgram return normally, so ProgramMain still reaches the
    // finalisers.
    fw::RuntimeUnhandledException(std::current_exception());
  }
}

void InitProgram() {
  fw::RuntimeInitFrameworkClasses();
  fw::RuntimeInitExternalClasses();
  fw::InitPluginEntrypoints();
  fw::ResolvePluginClasses();
  DocumentFileTypes::Register();
  CreateApp();
  InstallMenuHandlers();
}

void CreateApp() {
  // The framework makes the object from App's registered class, and the cast checks its type
  // before Constructor runs.
  auto app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
  fw::Require(app, "the new App").Constructor();
  app->_x_SetVersionData(kMajorVersion, kMinorVersion, kBugVersion, kNonReleaseVersion, kStageCode,
                         kLongVersion, kShortVersion, kLongVersion);
  app->_SanityCheckWDDM();
  // The same bar every main window takes as its own in Window1::Layout.
  app->SetMenuBar(MenuBar1::Instance());
}

void InstallMenuHandlers() {
  // CurrentApp is nil until CreateApp has run, so this step must come after it.
  fw::Require(CurrentApp(), "the application")._AddMenuHandler("fileOpen", &App::_fileOpen_Action);
  fw::Require(CurrentApp(), "the application")
      ._AddMenuHandler("HelpAboutTabulet", &App::_HelpAboutTabulet_Action);
}

void OpenDefaultWindow() { Window1::Instance(); }

// Cast from the framework's application object, so it is nil until CreateApp has made one.
std::shared_ptr<App> CurrentApp() { return fw::RuntimeCheckCast<App>(fw::getAppObject()); }
