// The loader against the plain read-and-split of the same lines, in one run.
// Prints the ratios at the end; they are figures, not pass/fail checks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "framework/Text.h"
#include "framework/Window_p.h"
#include "windows/Window1.h"

namespace {

namespace fs = std::filesystem;

class QuietPlatform final : public fw::PlatformServices {
 public:
  std::string ChooseFileToOpen(std::string_view, const std::vector<std::string>&) override {
    return {};
  }
  void ShowMessage(std::string_view text) override {
    std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  void ShowURL(std::string_view) override {}
};

fs::path Folder() {
  static const fs::path folder = [] {
    auto f = fs::temp_directory_path() / ("tabulet-bench-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// A heading line and 1001 data lines of `columns` fields.
std::string Lines(int columns) {
  std::string text;
  for (int c = 1; c <= columns; ++c) text += (c > 1 ? ";" : "") + ("Column" + std::to_string(c));
  text += "\n";
  for (int r = 1; r <= 1001; ++r) {
    for (int c = 1; c <= columns; ++c) {
      text += (c > 1 ? ";" : "") + ("value-" + std::to_string(r) + "-" + std::to_string(c));
    }
    text += "\n";
  }
  return text;
}

fs::path Fixture(int columns) {
  const fs::path path = Folder() / ("lines-" + std::to_string(columns) + ".csv");
  if (!fs::exists(path)) std::ofstream(path, std::ios::binary) << Lines(columns);
  return path;
}

// The same 1002 lines followed by the rest of 1 GB. Sparse, so it is made at
// once; the loader never reads that far anyway.
fs::path BigFixture(int columns) {
  const fs::path path = Folder() / ("big-" + std::to_string(columns) + ".csv");
  if (!fs::exists(path)) {
    std::ofstream(path, std::ios::binary) << Lines(columns);
    fs::resize_file(path, 1ull << 30);
  }
  return path;
}

void LoadAndPaint(const fs::path& path) {
  Window1::Instance()->Listbox1()->DeleteAllRows();
  App().ProcessFile(std::make_shared<fw::FolderItem>(path.string()));
  // One forced paint of the whole 600 x 400 window.
  QWidget* window = Window1::Instance()->impl().widget;
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  window->render(&image);
  benchmark::DoNotOptimize(image);
}

void BM_Loader(benchmark::State& state) {
  const auto path = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) LoadAndPaint(path);
}

void BM_LoaderOneGigabyteFile(benchmark::State& state) {
  const auto path = BigFixture(static_cast<int>(state.range(0)));
  for (auto _ : state) LoadAndPaint(path);
}

// What any reader of the file must do: read 1002 lines, split them, count
// the characters of every field.
void BM_PlainReadAndSplit(benchmark::State& state) {
  const auto path = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int64_t characters = 0;
    for (int i = 0; i < 1002 && std::getline(in, line); ++i) {
      std::vector<std::string> fields;
      size_t start = 0;
      for (;;) {
        const size_t at = line.find(';', start);
        fields.push_back(line.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
      }
      for (const auto& f : fields) characters += fw::StringDBCSLen(f);
      benchmark::DoNotOptimize(fields);
    }
    benchmark::DoNotOptimize(characters);
  }
}

BENCHMARK(BM_Loader)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndSplit)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderOneGigabyteFile)->Arg(20)->Unit(benchmark::kMillisecond);

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  char* programOnly[] = {argv[0], nullptr};
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  fw::SetPlatform(std::make_unique<QuietPlatform>());
  Window1::Instance();

  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  auto ratio = [&](const std::string& a, const std::string& b) {
    if (!reporter.times.count(a) || !reporter.times.count(b)) return;
    std::printf("%-34s / %-30s = %.2fx\n", a.c_str(), b.c_str(),
                reporter.times[a] / reporter.times[b]);
  };
  std::printf("\nRatios (goal: 100 columns within 3x, 20 within 6x, 1 GB within 1.1x):\n");
  for (const char* columns : {"5", "20", "100"}) {
    ratio(std::string("BM_Loader/") + columns, std::string("BM_PlainReadAndSplit/") + columns);
  }
  ratio("BM_LoaderOneGigabyteFile/20", "BM_Loader/20");

  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  fw::RuntimePerformFinalizers();
  return 0;
}
