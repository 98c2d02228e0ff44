#include "framework/CommandLine_p.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace fw::detail {

#ifdef _WIN32

namespace {
std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string result(static_cast<size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}
}  // namespace

std::vector<std::string> DocumentsOf(const CommandLine& commandLine) {
  std::vector<std::string> documents;
  if (!commandLine.text || !*commandLine.text) return documents;
  // The system's splitter reads its first token as a program name, with other
  // quoting rules, and gives the executable's path for an empty line: put a
  // stand-in name in front and skip it.
  std::wstring line = L"program ";
  line += commandLine.text;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
  if (!arguments) return documents;
  for (int i = 1; i < count; ++i) documents.push_back(Utf8(arguments[i]));
  LocalFree(arguments);
  return documents;
}

#else

std::vector<std::string> DocumentsOf(const CommandLine& commandLine) {
  std::vector<std::string> documents;
  for (int i = 1; i < commandLine.argc; ++i) documents.emplace_back(commandLine.argv[i]);
  return documents;
}

#endif

}  // namespace fw::detail
