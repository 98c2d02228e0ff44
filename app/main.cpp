// Temporary entry until the start-up sequence lands: the application, the
// main window, and the file named as the first argument.
#include <memory>

#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Runtime.h"
#include "windows/Window1.h"

int main(int argc, char** argv) {
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{argc, argv}, 0);
  auto app = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(App::StaticClass()));
  fw::RunProgramCode([] { Window1::Instance(); });
  if (argc > 1) {
    auto item = std::make_shared<fw::FolderItem>(argv[1]);
    fw::RunProgramCode([&] {
      fw::Require(Window1::Instance()->Listbox1(), "Window1.Listbox1").DeleteAllRows();
      app->ProcessFile(item);
    });
  }
  const int exitCode = fw::RuntimeRun();
  app.reset();
  fw::RuntimePerformFinalizers();
  return exitCode;
}
