// The framework's side of the start-up: the class-initialiser tables, the
// classes it creates by itself, the plug-in libraries and the launch events.

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/ClassInfo.h"
#include "framework/FileType.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/MessageDialog.h"
#include "framework/Path_p.h"
#include "framework/RectControl.h"
#include "framework/Runtime.h"
#include "framework/Runtime_p.h"
#include "framework/TextInputStream.h"
#include "framework/Window.h"

namespace fw {

// ---- The class-initialiser tables -------------------------------------------------

namespace {

// Base classes before the classes derived from them; the program's table runs
// after this one.
const std::vector<ClassInitializer>& FrameworkClassInitializers() {
  static const std::vector<ClassInitializer> table = {
      {"Object", [] { Object::StaticClass(); }},
      {"Application", [] { Application::StaticClass(); }},
      {"Window", [] { Window::StaticClass(); }},
      {"Control", [] { Control::StaticClass(); }},
      {"RectControl", [] { RectControl::StaticClass(); }},
      {"Listbox", [] { Listbox::StaticClass(); }},
      {"FolderItem", [] { FolderItem::StaticClass(); }},
      {"TextInputStream", [] { TextInputStream::StaticClass(); }},
      {"FileType", [] { FileType::StaticClass(); }},
      {"MessageDialog", [] { MessageDialog::StaticClass(); }},
  };
  return table;
}

std::vector<ClassInitializer>& ProgramClassInitializerTable() {
  static std::vector<ClassInitializer> table;
  return table;
}

}  // namespace

ProgramClassInitializers::ProgramClassInitializers(std::initializer_list<ClassInitializer> table) {
  ProgramClassInitializerTable().assign(table.begin(), table.end());
}

void RuntimePerformInitializers() {
  RuntimeNoteStep("RuntimePerformInitializers");
  const std::vector<ClassInitializer>* tables[] = {&FrameworkClassInitializers(),
                                                   &ProgramClassInitializerTable()};
  for (const auto* table : tables) {
    for (const auto& entry : *table) {
      RuntimeNoteStep(std::string("class ") + entry.name);
      entry.initialize();
    }
  }
}

void RuntimeInitFrameworkClasses() {
  RuntimeNoteStep("RuntimeInitFrameworkClasses");
  // The exceptions are plain C++ classes; registering their names lets the
  // registry answer for every class the framework may hand to the program.
  const ClassInfo& root =
      RegisterClass({.name = "RuntimeException", .base = &Object::StaticClass()});
  for (const char* name : {"FunctionNotFoundException", "IllegalCastException",
                           "NilObjectException", "OutOfBoundsException", "StackOverflowException",
                           "TypeMismatchException", "UnsupportedFormatException"}) {
    RegisterClass({.name = name, .base = &root});
  }
  MessageDialog::StaticClass();
}

void RuntimeInitExternalClasses() {
  // The framework takes no classes from the system: every class it offers is
  // its own and registered above, so there is nothing to bind.
  RuntimeNoteStep("RuntimeInitExternalClasses");
}

// ---- Plug-in libraries -----------------------------------------------------------

namespace {

// The plug-in binding table: each class the framework reaches in a plug-in,
// the plug-in's identifier, its library file, and the slot that
// ResolvePluginClasses fills.
struct PluginBinding {
  const char* member;
  const char* plugin;
  const char* library;
  const ClassInfo* slot = nullptr;
};

std::vector<PluginBinding>& Bindings() {
  static std::vector<PluginBinding> bindings = {
      {"Placard", "AppearancePak", "AppearancePak"},
  };
  return bindings;
}

std::string LibraryFileName(const char* library) {
#if defined(_WIN32)
  return std::string(library) + ".dll";
#else
  return std::string(library) + ".so";
#endif
}

// NOTE: plug-ins are never unloaded: the classes they registered keep
// pointers into their code for the rest of the process.
std::vector<std::unique_ptr<QLibrary>>& Loaded() {
  static std::vector<std::unique_ptr<QLibrary>> loaded;
  return loaded;
}

using PluginEntry = int (*)(double frameworkVersion);

}  // namespace

std::string RuntimeAppearancePakFileName() { return LibraryFileName("AppearancePak"); }

void RuntimeLoadPlugin(const std::string& libraryPath) {
  auto library = std::make_unique<QLibrary>(detail::PathToToolkit(libraryPath));
  if (!library->load()) {
    throw IOException("the plug-in library " + libraryPath +
                      " could not be loaded: " + library->errorString().toStdString());
  }
  auto entry = reinterpret_cast<PluginEntry>(library->resolve(kPluginEntryName));
  if (!entry) {
    throw FunctionNotFoundException("the plug-in library " + libraryPath + " has no entry point " +
                                    kPluginEntryName);
  }
  if (entry(kFrameworkVersion) != 0) {
    throw RuntimeException("the plug-in library " + libraryPath +
                           " could not register its classes");
  }
  Loaded().push_back(std::move(library));
}

void InitPluginEntrypoints() {
  RuntimeNoteStep("InitPluginEntrypoints");
  CheckUIThread();
  // Plug-ins live beside the executable; test programs built into the same
  // folder find them by the same rule.
  const QString folder = QCoreApplication::applicationDirPath();
  std::vector<std::string> done;
  for (const auto& binding : Bindings()) {
    const std::string file = LibraryFileName(binding.library);
    if (std::find(done.begin(), done.end(), file) != done.end()) continue;
    done.push_back(file);
    RuntimeLoadPlugin(detail::PathFromToolkit(QDir(folder).filePath(QString::fromStdString(file))));
  }
}

void ResolvePluginClasses() {
  RuntimeNoteStep("ResolvePluginClasses");
  for (auto& binding : Bindings()) {
    binding.slot = FindClass(binding.member);
    if (!binding.slot) {
      throw FunctionNotFoundException(std::string("the plug-in ") + binding.plugin +
                                      " registered no class named " + binding.member);
    }
  }
}

namespace detail {

const ClassInfo& PluginClass(std::string_view member) {
  for (const auto& binding : Bindings()) {
    if (binding.member == member) {
      if (binding.slot) return *binding.slot;
      if (const ClassInfo* cls = FindClass(member)) return *cls;
      throw FunctionNotFoundException("the class " + std::string(member) + " of the plug-in " +
                                      binding.plugin + " is not loaded");
    }
  }
  throw FunctionNotFoundException("no plug-in provides a class named " + std::string(member));
}

}  // namespace detail

// ---- Finishing the initialisation -------------------------------------------------

namespace {

void RaiseLaunchEvents(const std::vector<std::string>& documents) {
  auto app = getAppObject();
  if (!app) return;
  for (const auto& path : documents) {
    RuntimeNoteStep("Event_OpenDocument");
    RunProgramCode([&] { app->Event_OpenDocument(std::make_shared<FolderItem>(path)); });
  }
  RuntimeNoteStep("Event_Open");
  RunProgramCode([&] { app->Event_Open(); });
}

}  // namespace

void RunFrameworkInitialization(void (*defaultWindow)()) {
  RuntimeNoteStep("RunFrameworkInitialization");
  CheckUIThread();
  if (defaultWindow) defaultWindow();
  // The launch events wait for the event loop, so the main window is on the
  // screen before the start-up dialog shows over it. The documents named on
  // the command line come first: a document loads, then the dialog opens.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [documents = RuntimeLaunchDocuments()] {
        detail::FromToolkit([&] { RaiseLaunchEvents(documents); });
      },
      Qt::QueuedConnection);
}

}  // namespace fw
