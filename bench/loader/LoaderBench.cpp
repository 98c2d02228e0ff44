// The loader measured side by side, in one run, against
//   - the floor: the plainest read-and-split of the same lines that still
//     counts every field's characters (nothing allocated per field),
//   - itself at 10x the columns (cost must grow linearly with width),
//   - a bare Qt program doing the same job, paint included,
//   - itself on a 1 GiB file whose first 1002 lines are the same.
// Prints the ratios at the end beside their goals; they are figures, not
// pass/fail checks, and the program always exits 0.
//
// The two sides of a ratio are timed in turn within the same iterations (see
// Sides below) and the figure printed is the median over repetitions, so a
// burst of load on the machine hits both sides alike. The wide files (1,000
// and 10,000 columns) can take minutes with a loader whose cost grows faster
// than the width; skip them with
//   scripts/run-bench --benchmark_filter=-Wide
//
// Instruction counts instead of times: with TABULET_BENCH_CALLGRIND set to a
// column count, the program makes one untimed warm-up load of each kind, then
// one load by the floor and one by ProcessFile, and runs no benchmark:
//   TABULET_BENCH_CALLGRIND=20 valgrind --tool=callgrind --callgrind-out-file=loader.cg
//       --toggle-collect='*CountedFloorLoad*' --toggle-collect='*CountedProcessFile*'
//       build/default/LoaderBench                                      (one line)
//   callgrind_annotate --inclusive=yes loader.cg | grep Counted
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "framework/Window_p.h"
#include "windows/Window1.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDataLines = 1001;
constexpr char kDelimiter = ';';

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

// ---- Data ---------------------------------------------------------------------
//
// Lines like an export from a spreadsheet or an accounting program: each
// column holds one kind of value (numbers, names, dates, amounts, codes,
// remarks), names and remarks carry accented letters and amounts the euro
// sign, so most lines hold some multi-byte UTF-8 and the loader's decoding
// path is measured, not only its ASCII shortcut.

// SplitMix64: tiny, fast and the same on every platform and standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }

 private:
  uint64_t state_;
};

constexpr uint64_t kSeed = 20240611;

enum class Kind { Number, Name, Date, Amount, Code, Remark };

// The first five columns are fixed, so even a narrow file has every kind of
// value; the others are drawn from the column's index.
Kind KindOf(int column) {
  static constexpr Kind kFirst[] = {Kind::Number, Kind::Name, Kind::Date, Kind::Amount,
                                    Kind::Remark};
  if (column < 5) return kFirst[column];
  const int pick = Random(kSeed ^ (static_cast<uint64_t>(column) << 20)).Below(100);
  if (pick < 30) return Kind::Name;
  if (pick < 50) return Kind::Number;
  if (pick < 65) return Kind::Amount;
  if (pick < 75) return Kind::Date;
  if (pick < 90) return Kind::Code;
  return Kind::Remark;
}

const char* LabelOf(Kind kind) {
  switch (kind) {
    case Kind::Number:
      return "Nr";
    case Kind::Name:
      return "Name";
    case Kind::Date:
      return "Datum";
    case Kind::Amount:
      return "Betrag €";
    case Kind::Code:
      return "Kürzel";
    case Kind::Remark:
      return "Bemerkung";
  }
  return "";
}

// One letter in fifteen of a name or remark is one of these (2 bytes each).
constexpr const char* kAccented[] = {"é", "ü", "ß", "ø", "ä"};
constexpr int kAccentedOneIn = 15;

void AppendWord(std::string& out, Random& random, int letters) {
  static constexpr char kLetters[] = "eeettaaoinnsshrrdlucmfwypvbgk";
  for (int i = 0; i < letters; ++i) {
    if (random.Below(kAccentedOneIn) == 0) {
      out += kAccented[random.Below(5)];
    } else {
      char c = kLetters[random.Below(sizeof kLetters - 1)];
      out += i == 0 ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
}

void AppendDigits(std::string& out, Random& random, int digits) {
  out += static_cast<char>('1' + random.Below(9));
  for (int i = 1; i < digits; ++i) out += static_cast<char>('0' + random.Below(10));
}

void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

void AppendField(std::string& out, Random& random, Kind kind) {
  if (random.Below(50) == 0) return;  // real files have empty fields
  switch (kind) {
    case Kind::Number:  // 3 to 6 characters
      AppendDigits(out, random, random.Between(3, 6));
      break;
    case Kind::Name:  // "Søren" or "Ampère Dürr": 3 to 21
      AppendWord(out, random, random.Between(3, 10));
      if (random.Below(3) == 0) {
        out += ' ';
        AppendWord(out, random, random.Between(3, 10));
      }
      break;
    case Kind::Date:  // "17.04.2023": 10
      AppendTwoDigits(out, random.Between(1, 28));
      out += '.';
      AppendTwoDigits(out, random.Between(1, 12));
      out += ".20";
      AppendTwoDigits(out, random.Between(0, 29));
      break;
    case Kind::Amount:  // "1234,56 €": 6 to 10
      if (random.Below(8) == 0) out += '-';
      AppendDigits(out, random, random.Between(1, 5));
      out += ',';
      AppendTwoDigits(out, random.Below(100));
      out += " €";
      break;
    case Kind::Code:  // "KB-48213": 8 or 9
      out += static_cast<char>('A' + random.Below(26));
      out += static_cast<char>('A' + random.Below(26));
      out += '-';
      AppendDigits(out, random, random.Between(4, 5));
      break;
    case Kind::Remark: {  // a few words, 15 to 30 characters
      const size_t start = out.size();
      const size_t goal = static_cast<size_t>(random.Between(15, 30));
      for (;;) {
        AppendWord(out, random, random.Between(2, 9));
        if (out.size() - start >= goal) break;
        out += ' ';
      }
      break;
    }
  }
}

size_t CodePoints(const char* p, const char* end) {
  size_t n = 0;
  for (; p < end; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

// Keeps the first `limit` characters of the field that starts at `start`.
void Truncate(std::string& out, size_t start, size_t limit) {
  size_t seen = 0;
  for (size_t i = start; i < out.size(); ++i) {
    if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80 && seen++ == limit) {
      out.resize(i);
      return;
    }
  }
}

// A heading line and 1001 data lines of `columns` fields. The same seed for
// every size; `fieldLimit` (characters, 0 for none) keeps very wide files to
// a sane size.
std::string Lines(int columns, size_t fieldLimit) {
  Random random(kSeed);
  std::vector<Kind> kinds;
  for (int c = 0; c < columns; ++c) kinds.push_back(KindOf(c));
  std::string text;
  text.reserve(static_cast<size_t>(columns) * (kDataLines + 1) *
               (fieldLimit ? fieldLimit + 2 : 12));
  for (int c = 0; c < columns; ++c) {
    if (c > 0) text += kDelimiter;
    text += LabelOf(kinds[static_cast<size_t>(c)]);
    text += ' ';
    text += std::to_string(c + 1);
  }
  text += '\n';
  for (int r = 0; r < kDataLines; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) text += kDelimiter;
      const size_t start = text.size();
      AppendField(text, random, kinds[static_cast<size_t>(c)]);
      if (fieldLimit) Truncate(text, start, fieldLimit);
    }
    text += '\n';
  }
  return text;
}

// What the data looks like, printed with the ratios.
struct DataFacts {
  size_t bytes = 0, characters = 0, multiByte = 0, dataLines = 0, linesWithMultiByte = 0;
};
std::map<int, DataFacts> gFacts;

DataFacts FactsOf(const std::string& text) {
  DataFacts facts;
  facts.bytes = text.size();
  bool inHeading = true, lineHasMultiByte = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      if (!inHeading) {
        ++facts.dataLines;
        facts.linesWithMultiByte += lineHasMultiByte;
      }
      inHeading = lineHasMultiByte = false;
      continue;
    }
    if ((b & 0xC0) == 0x80) continue;
    if (b == kDelimiter) continue;
    ++facts.characters;
    if (b >= 0x80) {
      ++facts.multiByte;
      lineHasMultiByte = true;
    }
  }
  return facts;
}

// Wide files keep their fields to 4 characters: 10,000 columns then make
// about 50 MB instead of 120.
constexpr int kWideFrom = 1000;
constexpr size_t kWideFieldLimit = 4;

fs::path Fixture(int columns) {
  const fs::path path = Folder() / ("lines-" + std::to_string(columns) + ".csv");
  if (!fs::exists(path)) {
    const std::string text = Lines(columns, columns >= kWideFrom ? kWideFieldLimit : 0);
    gFacts[columns] = FactsOf(text);
    std::ofstream(path, std::ios::binary) << text;
  }
  return path;
}

// The same 1002 lines followed by zeros up to 1 GiB. Sparse, so it is made at
// once; the loader must never read that far.
fs::path BigFixture(int columns) {
  const fs::path path = Folder() / ("big-" + std::to_string(columns) + ".csv");
  if (!fs::exists(path)) {
    fs::copy_file(Fixture(columns), path);
    fs::resize_file(path, 1ull << 30);
  }
  return path;
}

// ---- The floor ------------------------------------------------------------------

// The plainest code that does the loader's reading work: read the heading
// and 1001 lines into one reused string, split each at the delimiter and
// keep every column's widest field in code points. Nothing is allocated per
// line or per field.
int64_t FloorLoad(const fs::path& path, size_t columns) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::vector<int64_t> widest(columns, 0);
  for (int i = 0; i <= kDataLines && std::getline(in, line); ++i) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (size_t column = 0;; ++column) {
      const auto* hit =
          static_cast<const char*>(std::memchr(p, kDelimiter, static_cast<size_t>(end - p)));
      const char* const fieldEnd = hit ? hit : end;
      const auto characters = static_cast<int64_t>(CodePoints(p, fieldEnd));
      if (column < columns && characters > widest[column]) widest[column] = characters;
      if (!hit) break;
      p = hit + 1;
    }
  }
  int64_t sum = 0;
  for (int64_t w : widest) sum += w;
  return sum;
}

// ---- Ours ---------------------------------------------------------------------

// The event loop's passes between two loads in the program: the list's
// queued hand-over of rows to its view, and the view's delayed layout that
// follows it, run here, untimed, so queued work neither piles up over
// thousands of iterations nor lands in the next timed run.
void EventPass() {
  for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
}

void Load(const fs::path& path) {
  Window1::Instance()->Listbox1()->DeleteAllRows();
  App().ProcessFile(std::make_shared<fw::FolderItem>(path.string()));
}

// One forced paint of the whole window into an image.
void Paint(QWidget* window) {
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  window->render(&image);
  benchmark::DoNotOptimize(image.constBits());
}

QWidget* OurWindow() { return Window1::Instance()->impl().widget.get(); }

// ---- The bare Qt peer ---------------------------------------------------------------

// The plainest Qt program that shows the same table: one QString per cell,
// held in a flat list, handed to the view in one reset.
class PeerModel final : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
  }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return cells_[index.row() * headings_.size() + index.column()];
  }
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return headings_[section];
  }
  void Replace(QList<QString> headings, QList<QString> cells, int rows) {
    beginResetModel();
    headings_ = std::move(headings);
    cells_ = std::move(cells);
    rows_ = rows;
    endResetModel();
  }

 private:
  QList<QString> headings_, cells_;
  int rows_ = 0;
};

struct Peer {
  PeerModel model;  // outlives the window and its view
  QMainWindow window;
  QTableView* view = nullptr;

  Peer() {
    // The same window as the program's: its menu bar above a 600 x 400
    // content area, so both sides paint the same pixels.
    auto* bar = window.menuBar();
    auto* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Open..."))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    auto* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Cu&t"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    edit->addAction(QStringLiteral("&Delete"));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Select &All"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About Tabulet..."));
    auto* content = new QWidget;
    window.setCentralWidget(content);
    window.resize(600, 400 + bar->sizeHint().height());
    view = new QTableView(content);
    view->setGeometry(20, 14, 560, 366);
    view->setModel(&model);
    // What the program's list shows too: no wrapping, the line number in a
    // column of its own instead of a row header, rows of one fixed height.
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    window.show();
  }

  static QByteArray WithoutLineEnd(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return line;
  }

  // The program's width rule: 9 pixels a character, 7 beyond 40 characters;
  // headings get one character more. QString::size counts UTF-16 units,
  // which are the characters for this data (no character beyond U+FFFF).
  static int FieldWidth(qsizetype characters) {
    return static_cast<int>(characters > 40 ? characters * 7 : characters * 9);
  }

  void Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray heading = WithoutLineEnd(file.readLine());
    const char delimiter = heading.contains('\t') ? '\t' : heading.contains(';') ? ';' : ',';
    QList<QString> headings{QStringLiteral("Line")};
    std::vector<int> widths{40};
    for (const QByteArray& piece : heading.split(delimiter)) {
      headings.append(QString::fromUtf8(piece));
      widths.push_back(static_cast<int>((headings.back().size() + 1) * 9));
    }
    const auto columns = static_cast<size_t>(headings.size());
    QList<QString> cells;
    cells.reserve(static_cast<qsizetype>(columns) * kDataLines);
    int rows = 0;
    while (rows < kDataLines && !file.atEnd()) {
      const QByteArray line = WithoutLineEnd(file.readLine());
      ++rows;
      cells.append(QString::number(rows).rightJustified(4, u'0'));
      size_t column = 1;
      qsizetype from = 0;
      for (;; ++column) {
        const qsizetype at = line.indexOf(delimiter, from);
        const qsizetype to = at < 0 ? line.size() : at;
        if (column < columns) {
          cells.append(QString::fromUtf8(line.constData() + from, to - from));
          widths[column] = std::max(widths[column], FieldWidth(cells.back().size()));
        }
        if (at < 0) break;
        from = at + 1;
      }
      for (++column; column < columns; ++column) cells.append(QString());
    }
    model.Replace(std::move(headings), std::move(cells), rows);
    for (size_t c = 0; c < columns; ++c) view->setColumnWidth(static_cast<int>(c), widths[c]);
  }
};

Peer* gPeer = nullptr;

// ---- Benchmarks -------------------------------------------------------------------
//
// Each benchmark times the sides of its ratios against each other: every
// iteration runs each side in turn (the side that starts moves on by one each
// iteration) and adds up each side's CPU time. The ratio of a repetition is
// that of its sums, and the ratio printed is the median over the
// repetitions. Sides that run next to each other share whatever else the
// machine is doing, so the ratio stays put when the machine is busy.
//
// A side is timed warm, as it would be in a benchmark of its own: right
// before its timed run it runs once untimed, so it never pays for the caches
// that the other side just filled (the loader would otherwise make the floor
// look up to twice as slow as it is). Each run is followed by the event
// loop's pass, untimed, so every load starts from the list showing the file
// it loads again.

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Side {
  const char* name;
  std::function<void()> run;
};

// A side that took longer than this in one iteration skips the repetitions
// after it: one figure of a loader that slow says enough, and the run has to
// end.
constexpr double kBudgetSeconds = 20;
std::map<std::string, double> gSlowestSide;
std::map<std::string, size_t> gFirstSide;

// Before each timed run of a side, the same run untimed: every load is timed
// as a load of the file shown before, into the memory that load left (as when
// a file is opened again), never paying for freeing a list of another width.
// The wide files are also read once into the page cache before timing.
void Sides(benchmark::State& state, const std::string& key, const std::vector<Side>& sides,
           const std::vector<fs::path>& files = {}) {
  if (const auto slow = gSlowestSide.find(key);
      slow != gSlowestSide.end() && slow->second > kBudgetSeconds) {
    const std::string why = "a side took " + std::to_string(static_cast<int>(slow->second)) +
                            " s; the repetitions after the first are skipped";
    state.SkipWithError(why.c_str());
    return;
  }
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
    }
  }
  for (const auto& side : sides) side.run();
  EventPass();
  std::vector<double> seconds(sides.size(), 0.0);
  size_t& first = gFirstSide[key];  // moves on across repetitions too
  for (auto _ : state) {
    for (size_t i = 0; i < sides.size(); ++i) {
      const size_t s = (first + i) % sides.size();
      state.PauseTiming();
      EventPass();
      sides[s].run();
      EventPass();
      state.ResumeTiming();
      const double start = CpuSeconds();
      sides[s].run();
      const double took = CpuSeconds() - start;
      seconds[s] += took;
      gSlowestSide[key] = std::max(gSlowestSide[key], took);
      state.PauseTiming();
      EventPass();
      state.ResumeTiming();
    }
    first = (first + 1) % sides.size();
  }
  const auto iterations = static_cast<double>(state.iterations());
  for (size_t s = 0; s < sides.size(); ++s) {
    state.counters[std::string(sides[s].name) + "_ms"] = seconds[s] * 1e3 / iterations;
  }
}

Side Floor(int columns) {
  return {"floor", [path = Fixture(columns), columns] {
            benchmark::DoNotOptimize(FloorLoad(path, static_cast<size_t>(columns)));
          }};
}

void BM_ProcessFileVsFloor(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  Sides(state, "ProcessFileVsFloor/" + std::to_string(columns),
        {{"ours", [path = Fixture(columns)] { Load(path); }}, Floor(columns)});
}

void BM_LoadAndPaintVsQtPeer(benchmark::State& state) {
  const auto path = Fixture(static_cast<int>(state.range(0)));
  Sides(state, "LoadAndPaintVsQtPeer/" + std::to_string(state.range(0)),
        {{"ours",
          [path] {
            Load(path);
            Paint(OurWindow());
          }},
         {"peer", [path = QString::fromStdString(path.string())] {
            gPeer->Load(path);
            Paint(&gPeer->window);
          }}});
}

void BM_OneGigabyteVsItsLines(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  Sides(state, "OneGigabyteVsItsLines/" + std::to_string(columns),
        {{"big", [path = BigFixture(columns)] { Load(path); }},
         {"lines", [path = Fixture(columns)] { Load(path); }}});
}

// The loader and the floor at 1,000 and 10,000 columns, all four in every
// iteration: the growth with width and the distance to the floor come from
// the same iterations, and a slow loader's minutes are spent once. These
// files (5 and 50 MB) are larger than the caches, so the side before leaves
// nothing in them that a load would find.
void BM_Wide(benchmark::State& state) {
  Sides(state, "Wide",
        {{"ours1000", [path = Fixture(1000)] { Load(path); }},
         {"ours10000", [path = Fixture(10000)] { Load(path); }},
         {"floor1000", Floor(1000).run},
         {"floor10000", Floor(10000).run}},
        {Fixture(1000), Fixture(10000)});
}

constexpr int kRepetitions = 20;
constexpr double kRepetitionSeconds = 0.1;
constexpr double kWarmUpSeconds = 0.2;
constexpr int kWideRepetitions = 5;

void Narrow(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->MinWarmUpTime(kWarmUpSeconds)
      ->MinTime(kRepetitionSeconds)
      ->Repetitions(kRepetitions);
}

BENCHMARK(BM_ProcessFileVsFloor)->Arg(5)->Arg(20)->Arg(100)->Apply(Narrow);
BENCHMARK(BM_LoadAndPaintVsQtPeer)->Arg(20)->Arg(100)->Apply(Narrow);
BENCHMARK(BM_OneGigabyteVsItsLines)->Arg(20)->Apply(Narrow);
BENCHMARK(BM_Wide)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(1.0)
    ->Repetitions(kWideRepetitions);

// ---- Reporting ----------------------------------------------------------------------

// Keeps every repetition's per-side times (ms per load) to take medians of,
// and shows only the median and the spread of each benchmark on the console,
// or each repetition where there are few (a slow wide run may have only one).
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // benchmark name -> one map of side -> ms per repetition
  std::map<std::string, std::vector<std::map<std::string, double>>> repetitions;

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const auto& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      if (single && !run.error_occurred) {
        const auto& id = run.run_name;
        auto& sides =
            repetitions[id.function_name + (id.args.empty() ? "" : "/" + id.args)].emplace_back();
        for (const auto& [name, counter] : run.counters) {
          if (name.size() > 3 && name.ends_with("_ms")) {
            sides[name.substr(0, name.size() - 3)] = counter.value;
          }
        }
      }
      if (single ? run.repetitions <= kWideRepetitions || run.error_occurred
                 : run.aggregate_name == "median" || run.aggregate_name == "cv") {
        shown.push_back(run);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Median absolute deviation over the median: how far apart the repetitions
// were, unmoved by one disturbed repetition.
double Spread(const std::vector<double>& v) {
  const double median = Median(v);
  std::vector<double> deviations;
  for (double x : v) deviations.push_back(std::abs(x - median));
  return Median(deviations) / median;
}

void PrintRatios(const CollectingReporter& reporter) {
  std::printf(
      "\nRatios (CPU time of the process per load; both sides timed in turn in the same\n"
      "iterations; median over the repetitions of each repetition's ratio; 'spread' is\n"
      "the ratios' median absolute deviation over their median):\n\n");
  std::printf("  %-58s %10s %10s %8s %7s %5s   %s\n", "", "ours ms", "against", "ratio", "spread",
              "reps", "goal");
  auto row = [&](const char* label, const std::string& benchmark, const char* a, const char* b,
                 const char* goal) {
    std::vector<double> ratios, as, bs;
    if (const auto it = reporter.repetitions.find(benchmark); it != reporter.repetitions.end()) {
      for (const auto& sides : it->second) {
        const auto ia = sides.find(a), ib = sides.find(b);
        if (ia == sides.end() || ib == sides.end() || ib->second <= 0) continue;
        as.push_back(ia->second);
        bs.push_back(ib->second);
        ratios.push_back(ia->second / ib->second);
      }
    }
    if (ratios.empty()) {
      std::printf("  %-58s %10s %10s %8s %7s %5s   %s\n", label, "-", "-", "not run", "", "", goal);
      return;
    }
    char spread[16] = "-";
    if (ratios.size() >= 3) std::snprintf(spread, sizeof spread, "%.1f%%", Spread(ratios) * 100);
    std::printf("  %-58s %10.3f %10.3f %7.2fx %7s %5zu   %s\n", label, Median(as), Median(bs),
                Median(ratios), spread, ratios.size(), goal);
  };
  const std::string vsFloor = "BM_ProcessFileVsFloor";
  row("ProcessFile (no paint) / floor, 20 columns", vsFloor + "/20", "ours", "floor",
      "at most 2.5x");
  row("ProcessFile (no paint) / floor, 100 columns", vsFloor + "/100", "ours", "floor",
      "at most 2.5x");
  row("ProcessFile (no paint) / floor, 5 columns", vsFloor + "/5", "ours", "floor",
      "(for information)");
  row("ProcessFile (no paint), 10,000 / 1,000 columns", "BM_Wide", "ours10000", "ours1000",
      "at most 12x");
  row("ProcessFile (no paint) / floor, 1,000 columns", "BM_Wide", "ours1000", "floor1000",
      "(for information)");
  row("ProcessFile (no paint) / floor, 10,000 columns", "BM_Wide", "ours10000", "floor10000",
      "(for information)");
  row("Floor, 10,000 / 1,000 columns", "BM_Wide", "floor10000", "floor1000",
      "(for information: linear is 10x)");
  row("Load and paint / bare Qt peer, 20 columns", "BM_LoadAndPaintVsQtPeer/20", "ours", "peer",
      "at most 0.6x");
  row("Load and paint / bare Qt peer, 100 columns", "BM_LoadAndPaintVsQtPeer/100", "ours", "peer",
      "at most 0.6x");
  row("ProcessFile (no paint), 1 GiB file / its 1002 lines alone", "BM_OneGigabyteVsItsLines/20",
      "big", "lines", "at most 1.1x");

  std::printf("\nData (generated, seed %llu; ';'-delimited, a heading and %d lines):\n",
              static_cast<unsigned long long>(kSeed), kDataLines);
  for (const auto& [columns, f] : gFacts) {
    std::printf(
        "  %5d columns: %9zu bytes, %4.1f characters a field, %4.1f %% multi-byte "
        "characters, %5.1f %% of lines with some\n",
        columns, f.bytes,
        static_cast<double>(f.characters) / (static_cast<double>(columns) * (kDataLines + 1)),
        100.0 * static_cast<double>(f.multiByte) / static_cast<double>(f.characters),
        100.0 * static_cast<double>(f.linesWithMultiByte) / static_cast<double>(f.dataLines));
  }
}

// ---- Checks that the two sides of a ratio do the same work -------------------------

int64_t WidthOf(int64_t characters) { return characters > 40 ? characters * 7 : characters * 9; }

// The floor finds the widths the loader sets, and the peer shows the same
// rows and columns as the program's list.
void CheckSameWork(int columns) {
  const auto path = Fixture(columns);
  Load(path);
  auto list = Window1::Instance()->Listbox1();
  const std::string ours = list->ColumnWidths();

  // The floor's widest fields, turned into widths by the program's rule.
  std::vector<int64_t> widest(static_cast<size_t>(columns), 0);
  {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; i <= kDataLines && std::getline(in, line); ++i) {
      size_t column = 0, from = 0;
      for (;; ++column) {
        const size_t at = line.find(kDelimiter, from);
        const size_t to = at == std::string::npos ? line.size() : at;
        const auto n = static_cast<int64_t>(CodePoints(line.data() + from, line.data() + to));
        if (column < widest.size()) {
          widest[column] = std::max(widest[column], i == 0 ? (n + 1) * 9 : WidthOf(n));
        }
        if (at == std::string::npos) break;
        from = at + 1;
      }
    }
  }
  std::string floor = "40";
  for (int64_t w : widest) floor += "," + std::to_string(w);

  // Compared as the paint benchmarks see them: at the second load, after
  // the event loop's pass that follows the first.
  for (int round = 0; round < 2; ++round) {
    if (round > 0) {
      EventPass();
      Load(path);
    }
    gPeer->Load(QString::fromStdString(path.string()));
    Paint(OurWindow());
    Paint(&gPeer->window);
  }
  auto& view = fw::detail::ViewOf(*list);
  std::string peer;
  for (int c = 0; c < gPeer->model.columnCount(); ++c) {
    peer += (c ? "," : "") + std::to_string(gPeer->view->columnWidth(c));
  }
  const bool sameRows = view.model()->rowCount() == gPeer->model.rowCount() &&
                        view.verticalHeader()->defaultSectionSize() ==
                            gPeer->view->verticalHeader()->defaultSectionSize() &&
                        view.viewport()->size() == gPeer->view->viewport()->size();
  if (ours != floor || ours != peer || !sameRows) {
    std::printf(
        "WARNING: the sides differ at %d columns (ratios below compare unlike work):\n"
        "  widths: loader %s\n          floor  %s\n          peer   %s\n"
        "  rows %d / %d, row height %d / %d px, view %dx%d / %dx%d px\n",
        columns, ours.c_str(), floor.c_str(), peer.c_str(), view.model()->rowCount(),
        gPeer->model.rowCount(), view.verticalHeader()->defaultSectionSize(),
        gPeer->view->verticalHeader()->defaultSectionSize(), view.viewport()->width(),
        view.viewport()->height(), gPeer->view->viewport()->width(),
        gPeer->view->viewport()->height());
  } else {
    std::printf(
        "Same work at %d columns: loader, floor and peer agree on all %d column "
        "widths; %d rows of %d px in a %dx%d view on both sides.\n",
        columns, columns + 1, view.model()->rowCount(), view.verticalHeader()->defaultSectionSize(),
        view.viewport()->width(), view.viewport()->height());
  }
  EventPass();
}

// ---- Instruction counts ------------------------------------------------------------

[[gnu::noinline]] int64_t CountedFloorLoad(const fs::path& path, size_t columns) {
  return FloorLoad(path, columns);
}

[[gnu::noinline]] void CountedProcessFile(const fs::path& path) { Load(path); }

void RunForCallgrind(int columns) {
  const auto path = Fixture(columns);
  benchmark::DoNotOptimize(FloorLoad(path, static_cast<size_t>(columns)));
  Load(path);
  EventPass();
  benchmark::DoNotOptimize(CountedFloorLoad(path, static_cast<size_t>(columns)));
  CountedProcessFile(path);
  std::printf("One load of %d columns each by CountedFloorLoad and CountedProcessFile.\n", columns);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  char* programOnly[] = {argv[0], nullptr};
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  fw::SetPlatform(std::make_unique<QuietPlatform>());
  Window1::Instance();
  auto peer = std::make_unique<Peer>();
  gPeer = peer.get();

  if (const char* columns = std::getenv("TABULET_BENCH_CALLGRIND")) {
    RunForCallgrind(std::max(1, std::atoi(columns)));
  } else {
    // The repetitions of all benchmarks in random order (unless the command
    // line says otherwise), so the repetitions of each spread over the run.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (char* a : args) given |= std::strstr(a, "random_interleaving") != nullptr;
    if (!given) args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    CheckSameWork(20);
    CheckSameWork(100);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
  }

  std::fflush(stdout);
  gPeer = nullptr;
  peer.reset();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  fw::RuntimePerformFinalizers();
  return 0;
}
