#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmapCache>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "framework/RuntimeException.h"
#include "framework/Window.h"
#include "support/TestSupport.h"

namespace {

std::shared_ptr<fw::Listbox> ListOfThreeColumnsAndOneRow() {
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(3);
  list->AddRow("0001");
  return list;
}

TEST(Listbox, RefusesCellsAndHeadingsOutsideItsColumnsAndRows) {
  struct Case {
    std::string name;
    std::function<void(fw::Listbox&)> use;
    std::string message;
  } cases[] = {
      {"cell-at-column-count", [](fw::Listbox& l) { l.SetCell(0, 3, "x"); }, "column 3"},
      {"cell-negative-column", [](fw::Listbox& l) { l.SetCell(0, -1, "x"); }, "column -1"},
      {"cell-row-past-end", [](fw::Listbox& l) { l.SetCell(1, 0, "x"); }, "row 1"},
      {"cell-negative-row", [](fw::Listbox& l) { l.SetCell(-1, 0, "x"); }, "row -1"},
      {"read-cell-at-column-count", [](fw::Listbox& l) { l.Cell(0, 3); }, "column 3"},
      {"heading-at-column-count", [](fw::Listbox& l) { l.SetHeading(3, "x"); }, "column 3"},
      {"negative-column-count", [](fw::Listbox& l) { l.SetColumnCount(-1); }, "-1"},
  };
  for (const auto& c : cases) {
    auto list = ListOfThreeColumnsAndOneRow();
    try {
      c.use(*list);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const fw::OutOfBoundsException& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
    }
    EXPECT_EQ(list->Cell(0, 0), "0001") << c.name;
    EXPECT_EQ(list->Cell(0, 2), "") << c.name;
  }
}

// A row keeps its cells' texts back to back in one buffer: setting one in the
// middle, past the end or twice must move only what follows it.
TEST(Listbox, CellsHoldTheirTextsWhateverOrderTheyAreSetIn) {
  const std::string big(100'000, 'z');
  const struct {
    const char* name;
    std::function<void(fw::Listbox&)> set;
    std::vector<std::string> cells;
  } cases[] = {
      {"in-order",
       [](fw::Listbox& l) {
         l.SetCell(0, 1, "a");
         l.SetCell(0, 2, "bb");
         l.SetCell(0, 3, "ccc");
       },
       {"0001", "a", "bb", "ccc", ""}},
      {"past-the-end", [](fw::Listbox& l) { l.SetCell(0, 3, "x"); }, {"0001", "", "", "x", ""}},
      {"middle-set-longer",
       [](fw::Listbox& l) {
         for (int c = 1; c <= 4; ++c) l.SetCell(0, c, std::string(1, char('a' + c)));
         l.SetCell(0, 2, "longer");
       },
       {"0001", "b", "longer", "d", "e"}},
      {"middle-set-empty",
       [](fw::Listbox& l) {
         l.SetCell(0, 1, "abc");
         l.SetCell(0, 2, "def");
         l.SetCell(0, 1, "");
       },
       {"0001", "", "def", "", ""}},
      {"column-0", [](fw::Listbox& l) { l.SetCell(0, 0, "Straße"); }, {"Straße", "", "", "", ""}},
      {"handed-over",
       [&](fw::Listbox& l) {
         l.SetCell(0, 2, std::string(big));
         l.SetCell(0, 3, "after");
       },
       {"0001", "", big, "after", ""}},
      {"handed-over-into-the-middle",
       [&](fw::Listbox& l) {
         l.SetCell(0, 1, "a");
         l.SetCell(0, 2, "b");
         l.SetCell(0, 1, std::string(big));
       },
       {"0001", big, "b", "", ""}},
      // Room to spare in the text, so the list takes it over: the cells it
      // passes stay empty.
      {"taken-over-past-the-end",
       [](fw::Listbox& l) {
         std::string text(100, 'x');
         text.reserve(1000);
         l.SetCell(0, 3, std::move(text));
         EXPECT_GE(fw::detail::DataOf(l).TextRoom(), 1000u) << "taken over, not copied";
       },
       {"0001", "", "", std::string(100, 'x'), ""}},
      {"taken-over-after-a-cell",
       [](fw::Listbox& l) {
         l.SetCell(0, 1, "a");
         std::string text(100, 'x');
         text.reserve(1000);
         l.SetCell(0, 4, std::move(text));
         l.SetCell(0, 2, "b");
       },
       {"0001", "a", "b", "", std::string(100, 'x')}},
  };
  for (const auto& c : cases) {
    auto list = std::make_shared<fw::Listbox>();
    list->SetColumnCount(5);
    list->AddRow("0001");
    c.set(*list);
    std::vector<std::string> cells;
    for (int col = 0; col < 5; ++col) cells.push_back(list->Cell(0, col));
    EXPECT_EQ(cells, c.cells) << c.name;
  }
}

TEST(Listbox, ModelShowsRowsCellsAndHeadingsRightAfterTheyAreSet) {
  auto list = ListOfThreeColumnsAndOneRow();
  list->SetHeading(1, "Zürich");
  list->SetCell(list->LastIndex(), 1, "日本");
  list->AddRow("0002");
  EXPECT_EQ(list->LastIndex(), 1);
  auto& model = fw::detail::ModelOf(*list);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8("日本"));
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("0002"));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Zürich"));
}

TEST(Listbox, ABurstOfRowsReachesTheViewInOneInsertion) {
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(100);
  auto& model = fw::detail::ModelOf(*list);
  int inserted = 0, changed = 0;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
  for (int r = 0; r < 1001; ++r) {
    list->AddRow(std::to_string(r));
    for (int c = 1; c < 100; ++c) list->SetCell(list->LastIndex(), c, "cell");
  }
  testing_support::ProcessEvents();
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(fw::detail::ModelOf(*list).rowCount(), 1001);
}

TEST(Listbox, ColumnWidthsSizeTheColumnsAndReadBackAsSet) {
  auto list = ListOfThreeColumnsAndOneRow();
  list->SetColumnWidths("40,45,36,99");
  EXPECT_EQ(list->ColumnWidths(), "40,45,36,99");
  auto* header = fw::detail::ViewOf(*list).horizontalHeader();
  EXPECT_EQ(header->sectionSize(0), 40);
  EXPECT_EQ(header->sectionSize(1), 45);
  EXPECT_EQ(header->sectionSize(2), 36);
}

// The style's minimum section size (26 px here) used to widen narrow columns.
TEST(Listbox, ColumnsAreExactlyAsWideAsTheirWidthsEvenBelowTheStylesMinimum) {
  const struct {
    const char* widths;
    std::vector<int> shown;
  } cases[] = {
      {"9,18,27", {9, 18, 27}},
      {"0,1,40", {0, 1, 40}},
      {"40,45,36", {40, 45, 36}},
  };
  for (const auto& c : cases) {
    auto list = ListOfThreeColumnsAndOneRow();
    list->SetColumnWidths(c.widths);
    auto* header = fw::detail::ViewOf(*list).horizontalHeader();
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(header->sectionSize(i));
    EXPECT_EQ(shown, c.shown) << c.widths;
  }
}

// Regression: the toolkit ignores a section size above its largest
// (1,048,575 px), so a field of 150,000 characters (width 1,050,000) left its
// column at whatever width it had before. A width is now shown as the most
// the view can show, and reads back exactly as set.
TEST(Listbox, AWidthBeyondTheViewsLargestColumnShowsAsTheLargest) {
  const struct {
    const char* width;
    int64_t shown;  // -1: the view's largest
  } cases[] = {
      {"1048575", 1048575},
      {"1048576", -1},
      {"1050000", -1},
      {"2147483647", -1},
      {"2147483648", -1},
      {"9223372036854775807", -1},
      {"99999999999999999999999", -1},
      {"-1050000", 18},
      {"1050000x", 18},
  };
  for (const auto& c : cases) {
    auto list = ListOfThreeColumnsAndOneRow();
    list->SetColumnWidths("18,100,45");
    const std::string widths = std::string(c.width) + ",9," + c.width;
    list->SetColumnWidths(widths);
    EXPECT_EQ(list->ColumnWidths(), widths) << c.width;
    auto* header = fw::detail::ViewOf(*list).horizontalHeader();
    const int largest = header->maximumSectionSize();
    ASSERT_EQ(largest, 1048575);
    const int shown = c.shown < 0 ? largest : static_cast<int>(c.shown);
    EXPECT_EQ(header->sectionSize(0), shown) << c.width;
    EXPECT_EQ(header->sectionSize(1), 9) << c.width;
    EXPECT_EQ(header->sectionSize(2), c.shown == 18 ? 45 : shown) << c.width;
  }
}

// Regression: 2,049 columns of 116,507 characters (1,048,572 px each) made a
// header longer than an int holds; the window hung in the header's painting
// and the grid's arithmetic overflowed. The widths together are now capped
// at 2^30 px: the widest columns are cut to one width, narrow ones keep
// theirs, every column stays in view, and the list scrolls to its end.
TEST(Listbox, ColumnsTogetherNeverOutgrowWhatTheViewCanHold) {
  const struct {
    const char* name;
    int columns;
    std::function<int64_t(int)> width;  // of column 1, 2, ...
  } cases[] = {
      {"2,049 columns of 116,507 characters", 2049, [](int) { return 1048572; }},
      {"just past 2^31 in all", 2048, [](int) { return 1048575; }},
      {"narrow and wide columns", 3001, [](int c) { return c % 2 ? 1048575 : 9 * c; }},
  };
  constexpr int64_t kMost = int64_t{1} << 30;
  for (const auto& c : cases) {
    auto window = std::make_shared<fw::Window>();
    auto list = std::make_shared<fw::Listbox>();
    list->SetWidth(600);
    list->SetHeight(300);
    list->SetHasHeader(true);
    list->SetHasHorizontalScrollbar(true);
    list->SetGridLinesHorizontalStyle(fw::Listbox::BorderThin);
    window->_AddControl("List", list);
    list->SetColumnCount(c.columns + 1);
    list->AddRow("0001");
    list->SetCell(0, c.columns, "last");
    std::string widths = "40";
    for (int i = 1; i <= c.columns; ++i) widths += "," + std::to_string(c.width(i));
    list->SetColumnWidths(widths);
    EXPECT_EQ(list->ColumnWidths(), widths) << c.name;
    auto& view = fw::detail::ViewOf(*list);
    auto* header = view.horizontalHeader();
    int64_t total = 0;
    int widest = 0;
    for (int i = 0; i <= c.columns; ++i) {
      total += header->sectionSize(i);
      widest = std::max(widest, header->sectionSize(i));
    }
    EXPECT_EQ(header->length(), total) << c.name;
    EXPECT_LE(total, kMost) << c.name;
    EXPECT_GT(total, kMost - c.columns) << c.name << ": the cap is used, not more";
    EXPECT_EQ(header->sectionSize(0), 40) << c.name;
    int cut = 0;
    for (int i = 1; i <= c.columns; ++i) {
      const int64_t wanted = c.width(i);
      EXPECT_EQ(header->sectionSize(i), std::min<int64_t>(wanted, widest)) << c.name << " " << i;
      cut += wanted > widest;
    }
    EXPECT_GT(cut, 0) << c.name;
    // Painted at the start and at the end (each paint of a heading this
    // wide takes the toolkit's style a while).
    window->Show();
    testing_support::ProcessEvents();
    EXPECT_FALSE(view.grab().toImage().isNull()) << c.name;
    auto* bar = view.horizontalScrollBar();
    bar->setValue(bar->maximum());
    testing_support::ProcessEvents();
    EXPECT_FALSE(view.grab().toImage().isNull()) << c.name;
    EXPECT_EQ(view.columnAt(view.viewport()->width() - 1), c.columns) << c.name;
    window->Close();
  }
}

// Past 1024 cells a row grew by one slot per cell, so filling it cost the
// square of its width.
TEST(Listbox, AWideRowFillsWithoutRegrowingCellByCell) {
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(5000);
  list->AddRow("0001");
  const auto& data = fw::detail::DataOf(*list);
  int regrown = 0;
  size_t room = data.Room();
  for (int c = 1; c < 5000; ++c) {
    list->SetCell(0, c, "x");
    if (data.Room() != room) ++regrown;
    room = data.Room();
  }
  EXPECT_LE(regrown, 20) << "grows geometrically";
  EXPECT_EQ(list->Cell(0, 4999), "x");
}

// Loading the same big file again used to fill freshly given memory, page by
// page, which cost more than the load itself: emptying the list now keeps
// its room. The room a smaller list leaves unused goes back once control is
// in the event loop again, and so does the room of a list left empty.
TEST(Listbox, EmptyingKeepsTheRoomOfABigListUntilASmallerOneLeavesItUnused) {
  const std::string cell(16 * 1024, 'a');
  struct Case {
    const char* name;
    int rowsAfter;  // rows of the next load
    bool kept;
  } cases[] = {
      {"as-big-again", 2048, true},
      {"small-after", 1, false},
      {"left-empty", 0, false},
  };
  for (const auto& c : cases) {
    auto window = std::make_shared<fw::Window>();
    auto list = std::make_shared<fw::Listbox>();
    window->_AddControl("List", list);
    list->SetColumnCount(2);
    const auto& data = fw::detail::DataOf(*list);
    auto load = [&](int rows) {
      list->DeleteAllRows();
      for (int r = 0; r < rows; ++r) {
        list->AddRow("0001");
        list->SetCell(r, 1, cell);
      }
    };
    load(2048);  // 32 MiB of text
    testing_support::ProcessEvents();
    const size_t room = data.TextRoom();
    ASSERT_GE(room, size_t{32} << 20) << c.name;
    list->DeleteAllRows();
    EXPECT_EQ(data.TextRoom(), room) << c.name << ": kept while emptied";
    load(c.rowsAfter);
    EXPECT_EQ(data.TextRoom(), room) << c.name << ": the next load fills it";
    testing_support::ProcessEvents();
    if (c.kept) {
      EXPECT_EQ(data.TextRoom(), room) << c.name;
    } else {
      EXPECT_LE(data.TextRoom(), size_t{16} << 20) << c.name << ": given back";
    }
    EXPECT_EQ(list->RowCount(), c.rowsAfter) << c.name;
    if (c.rowsAfter > 0) {
      EXPECT_EQ(list->Cell(c.rowsAfter - 1, 1), cell) << c.name;
    }
  }
}

// The list's pixel tests, run at whatever scale the program was started with
// (QT_SCALE_FACTOR) and, through the test after them, at every scale. A test
// added to this suite runs at every scale with no further change.
class ListboxPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    ASSERT_EQ(qApp->devicePixelRatio(), scale.isEmpty() ? 1.0 : scale.toDouble());
  }

  // Where two pictures of one size differ, in device pixels.
  static std::string Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    QRect differing;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) differing |= QRect(x, y, 1, 1);
      }
    }
    return "pixels differ within " + std::to_string(differing.x()) + "," +
           std::to_string(differing.y()) + " " + std::to_string(differing.width()) + "x" +
           std::to_string(differing.height()) + " of " + std::to_string(a.width()) + "x" +
           std::to_string(a.height()) + " at scale " + std::to_string(qApp->devicePixelRatio());
  }
};

// The list draws its cells, grid lines and scroll bars itself, far faster
// than the toolkit's table; it must draw exactly the same pixels: texts that
// fit and texts elided at the right, empty cells, narrow columns, the
// selected row, both scroll bars. (Columns too narrow for an ellipsis differ
// on purpose: see below.)
TEST_F(ListboxPixels, DrawsTheSamePixelsAsTheToolkitsTable) {
  auto window = std::make_shared<fw::Window>();
  auto list = std::make_shared<fw::Listbox>();
  list->SetWidth(190);
  list->SetHeight(240);
  list->SetHasHorizontalScrollbar(true);
  list->SetHasHeader(true);
  list->SetGridLinesHorizontalStyle(fw::Listbox::BorderThin);
  list->SetRowSelectionType(fw::Listbox::SelectSingleRow);
  window->_AddControl("List", list);
  list->SetColumnCount(4);
  const char* headings[] = {"Line", "Zürich", "", "a"};
  for (int c = 0; c < 4; ++c) list->SetHeading(c, headings[c]);
  for (int r = 1; r <= 30; ++r) {
    list->AddRow("000" + std::to_string(r % 10));
    list->SetCell(r - 1, 1, std::string(static_cast<size_t>(r * 3), 'W'));
    if (r % 3) list->SetCell(r - 1, 2, "Straße über €");
    list->SetCell(r - 1, 3, r % 2 ? "x" : "xyz");
  }
  list->SetColumnWidths("40,90,60,20");
  window->Show();
  auto& view = fw::detail::ViewOf(*list);
  view.selectionModel()->select(view.model()->index(2, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  testing_support::ProcessEvents();
  ASSERT_TRUE(view.verticalScrollBar()->isVisible());
  ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
  view.verticalScrollBar()->setValue(3);
  view.horizontalScrollBar()->setValue(40);
  testing_support::ProcessEvents();
  const QImage ours = view.grab().toImage();
  view.setItemDelegate(new QStyledItemDelegate(&view));
  view.SetGrid(false);
  view.setShowGrid(true);
  view.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
  view.setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
  testing_support::ProcessEvents();
  const QImage toolkits = view.grab().toImage();
  EXPECT_TRUE(ours == toolkits) << Differing(ours, toolkits);
  window->Close();
}

// Regression: at fractional scales (1.25, 1.5, 1.75) the banded scroll bar
// drew its slider a device row off where it straddled a band's edge, and the
// heading of a column reaching far off screen drew the line beside its right
// separator a device pixel off. The toolkit reads QT_SCALE_FACTOR once, as it
// starts, and the harness starts it once for the whole run (each test is a
// run inside it: tests/support/TestMain.cpp), so a test cannot change the
// scale of its own process. Each scale gets a run of this program of its own,
// which runs every pixel test; the variable is set in that process's
// environment only, and this process's environment is never touched: nothing
// to restore, in any order of tests.
TEST(ListboxView, EveryPixelTestPassesAtEveryScale) {
  const auto* unit = ::testing::UnitTest::GetInstance();
  int tests = 0;
  for (int i = 0; i < unit->total_test_suite_count(); ++i) {
    const auto* suite = unit->GetTestSuite(i);
    if (std::string(suite->name()) == "ListboxPixels") tests = suite->total_test_count();
  }
  ASSERT_GT(tests, 0);
  const QString passed = QStringLiteral("[  PASSED  ] %1 test%2.")
                             .arg(tests)
                             .arg(tests == 1 ? QString() : QStringLiteral("s"));
  for (const char* scale : {"1", "1.25", "1.5", "1.75", "2"}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
      if (name.startsWith(QLatin1String("GTEST_"))) environment.remove(name);
    }
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ListboxPixels.*")});
    ASSERT_TRUE(run.waitForFinished(240'000)) << "scale " << scale << ": no end";
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                output.contains(passed))
        << "scale " << scale << ":\n"
        << output.toStdString();
  }
}

// Regression: a column narrower than its text's ellipsis (9 or 18 wide, as
// the loader gives one- and two-character texts) showed nothing at all, so a
// cell that held "22" looked empty. Its text now shows, cut at the edge.
TEST_F(ListboxPixels, ACellTooNarrowForAnEllipsisStillShowsItsText) {
  auto window = std::make_shared<fw::Window>();
  auto list = std::make_shared<fw::Listbox>();
  list->SetWidth(200);
  list->SetHeight(80);
  list->SetGridLinesHorizontalStyle(fw::Listbox::BorderThin);
  window->_AddControl("List", list);
  list->SetColumnCount(3);
  list->AddRow("22");
  list->SetCell(0, 1, "W");
  list->SetCell(0, 2, "");
  list->SetColumnWidths("18,9,18");
  window->Show();
  auto& view = fw::detail::ViewOf(*list);
  testing_support::ProcessEvents();
  const QImage image = view.viewport()->grab().toImage();
  const QColor text = view.palette().color(QPalette::Text);
  // How many pixels of the cell are nearer the text colour than the base's.
  // The picture is in device pixels: the cell (less its grid lines) is
  // counted by the device pixels wholly inside it.
  const qreal ratio = image.devicePixelRatio();
  auto inked = [&](int column) {
    const int left = view.columnViewportPosition(column), top = view.rowViewportPosition(0);
    const int right = left + view.columnWidth(column) - 1, bottom = top + view.rowHeight(0) - 1;
    const QRect cell(
        QPoint(static_cast<int>(std::ceil(left * ratio)), static_cast<int>(std::ceil(top * ratio))),
        QPoint(static_cast<int>(std::floor(right * ratio)) - 1,
               static_cast<int>(std::floor(bottom * ratio)) - 1));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        count += qGray(image.pixel(x, y)) < (qGray(text.rgb()) + 255) / 2;
      }
    }
    return count;
  };
  EXPECT_GT(inked(0), 10) << "\"22\" in 18 px";
  EXPECT_GT(inked(1), 5) << "\"W\" in 9 px";
  EXPECT_EQ(inked(2), 0) << "an empty cell stays empty";
  window->Close();
}

// Regression: the list's cells clipped their text only when it was too wide,
// so a text of several lines (U+2028) was drawn over the rows above and below
// it, and so were combining marks stacked above or below their letter (which
// overhang the line without making it any wider). The toolkit clips every
// cell to itself, and so does the list now: drawing such a text changes no
// pixel outside its cell.
TEST_F(ListboxPixels, ACellsTextIsDrawnWithinItsCellOnly) {
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "line " + std::to_string(i) + "\u2028";
  std::string above = "e", below = "e";
  for (int i = 0; i < 40; ++i) {
    above += "\u0301\u0308";  // acute, diaeresis
    below += "\u0323\u0324";  // dot below, diaeresis below
  }
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"30 lines", lines},
      {"marks stacked above", above},
      {"marks stacked below", below},
      {"a text wider than its column", std::string(60, 'W')},
  };
  for (const auto& c : cases) {
    for (const bool grid : {true, false}) {
      auto window = std::make_shared<fw::Window>();
      auto list = std::make_shared<fw::Listbox>();
      list->SetWidth(260);
      list->SetHeight(400);
      list->SetHasHeader(true);
      if (grid) list->SetGridLinesHorizontalStyle(fw::Listbox::BorderThin);
      window->_AddControl("List", list);
      list->SetColumnCount(3);
      for (int r = 1; r <= 30; ++r) {
        list->AddRow("000" + std::to_string(r % 10));
        list->SetCell(r - 1, 1, "Mmm");
        list->SetCell(r - 1, 2, "text");
      }
      list->SetColumnWidths("40,120,60");
      window->Show();
      auto& view = fw::detail::ViewOf(*list);
      const int row = 8, column = 1;
      testing_support::ProcessEvents();
      list->SetCell(row, column, "");
      testing_support::ProcessEvents();
      const QImage without = view.viewport()->grab().toImage();
      list->SetCell(row, column, c.text);
      testing_support::ProcessEvents();
      const QImage with = view.viewport()->grab().toImage();
      ASSERT_EQ(with.size(), without.size()) << c.name;
      // The cell in device pixels, grid lines included (they are drawn alike),
      // with any device pixel it covers in part.
      const QRectF cell(view.columnViewportPosition(column), view.rowViewportPosition(row),
                        view.columnWidth(column), view.rowHeight(row));
      const QRect device = QTransform::fromScale(with.devicePixelRatio(), with.devicePixelRatio())
                               .mapRect(cell)
                               .toAlignedRect();
      int inside = 0, outside = 0;
      for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
          if (with.pixel(x, y) == without.pixel(x, y)) continue;
          ++(device.contains(x, y) ? inside : outside);
        }
      }
      const char* drawn = grid ? " (grid)" : " (no grid)";
      EXPECT_GT(inside, 10) << c.name << drawn << ": the text shows in its cell";
      EXPECT_EQ(outside, 0) << c.name << drawn << ": pixels changed outside the cell";
    }
  }
}

// A heading over a column of a long text (1,048,575 px) had the style draw a
// picture of the whole section, some 90 MB, on every paint. Drawn only as far
// as it shows, it must still look as the toolkit's header draws it, wherever
// the list is scrolled to: a section cut on its right (it starts in view), on
// its left (the "Line" column 30 px off), on both sides, on its left with its
// end in view, each at a few neighbouring offsets, so that the cuts come in
// every length (at 1.25, a picture's edges fall on device pixels every 4 px).
// The window is compared, with the list at its edge and where the program has
// it: at 1.25, 1.5 and 1.75 the heading row then starts on a fraction of a
// device pixel, and a picture's start rounds one way or the other.
TEST_F(ListboxPixels, AHeadingFarWiderThanTheListLooksAsTheToolkitDrawsIt) {
  for (const int left : {0, 20}) {
    auto window = std::make_shared<fw::Window>();
    window->SetWidth(440);
    window->SetHeight(150);
    auto list = std::make_shared<fw::Listbox>();
    list->SetLeft(left);
    list->SetTop(14);
    list->SetWidth(400);
    list->SetHeight(120);
    list->SetHasHeader(true);
    list->SetHasHorizontalScrollbar(true);
    window->_AddControl("List", list);
    list->SetColumnCount(4);
    const char* headings[] = {"Line", "A heading over a very wide column", "B", "C"};
    for (int c = 0; c < 4; ++c) list->SetHeading(c, headings[c]);
    list->AddRow("0001");
    list->SetColumnWidths("40,1048575,300,50");
    window->Show();
    auto& view = fw::detail::ViewOf(*list);
    auto* bar = view.horizontalScrollBar();
    const int offsets[] = {
        0,      1,      2,       3,       30,      31,      32,      33,
        524288, 524289, 1048375, 1048376, 1048377, 1048378, 1048605, bar->maximum()};
    // Each offset drawn whole, and drawn in two parts at once (a region of
    // more than one rectangle, as a paint may be): the engine then lays even
    // a short section's picture the way it lays a long one's.
    QWidget* shown = view.window();
    const int split = view.mapTo(shown, QPoint(4, 0)).x();  // through the "Line" column
    const QRegion parts = QRegion(shown->rect()) - QRegion(split, 0, 1, shown->height());
    auto draw = [&] {
      QImage inParts(shown->size() * shown->devicePixelRatioF(),
                     QImage::Format_ARGB32_Premultiplied);
      inParts.setDevicePixelRatio(shown->devicePixelRatioF());
      inParts.fill(Qt::black);
      shown->render(&inParts, QPoint(), parts);
      return std::pair(shown->grab().toImage(), inParts);
    };
    std::vector<std::pair<QImage, QImage>> ours;
    for (const int offset : offsets) {
      bar->setValue(offset);
      testing_support::ProcessEvents();
      ours.push_back(draw());
    }
    auto* plain = new QHeaderView(Qt::Horizontal);
    plain->setMinimumSectionSize(0);
    plain->setStretchLastSection(false);
    plain->setSectionsClickable(false);
    plain->setDefaultAlignment(view.horizontalHeader()->defaultAlignment());
    view.setHorizontalHeader(plain);
    plain->show();
    const int widths[] = {40, 1048575, 300, 50};
    for (int c = 0; c < 4; ++c) plain->resizeSection(c, widths[c]);
    // The style keeps the toolkit's picture of the whole section (up to some
    // 400 MB) for the next offset only where its cache may hold it.
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(1 << 20);
    for (size_t i = 0; i < std::size(offsets); ++i) {
      bar->setValue(offsets[i]);
      testing_support::ProcessEvents();
      const auto toolkits = draw();
      EXPECT_TRUE(ours[i].first == toolkits.first)
          << "list at " << left << ", scrolled to " << offsets[i] << ": "
          << Differing(ours[i].first, toolkits.first);
      EXPECT_TRUE(ours[i].second == toolkits.second)
          << "list at " << left << ", scrolled to " << offsets[i]
          << ", in two parts: " << Differing(ours[i].second, toolkits.second);
    }
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(cacheLimit);
    window->Close();
  }
}

// The heading row measures one heading where the toolkit measures up to two
// hundred; its height must come out the same.
TEST(ListboxView, HeadingRowIsAsHighAsTheToolkitMakesIt) {
  const std::vector<std::vector<std::string>> cases = {
      {"Line", "Name"}, {""}, {"", "x", ""}, {"Straße", "日本", "😀"}, {"a\nb", "c"}};
  for (const auto& headings : cases) {
    auto list = std::make_shared<fw::Listbox>();
    list->SetColumnCount(static_cast<int64_t>(headings.size()));
    for (size_t c = 0; c < headings.size(); ++c)
      list->SetHeading(static_cast<int64_t>(c), headings[c]);
    auto& view = fw::detail::ViewOf(*list);
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(view.model());
    EXPECT_EQ(view.horizontalHeader()->sizeHint().height(), plain.sizeHint().height())
        << headings.front();
  }
}

// Changing the column count re-applied the widths from a text it freed on the way.
TEST(Listbox, ColumnWidthsSurviveAColumnCountChange) {
  auto list = ListOfThreeColumnsAndOneRow();
  list->SetColumnWidths("40,45,36,99");
  list->SetColumnCount(4);
  EXPECT_EQ(list->ColumnWidths(), "40,45,36,99");
  EXPECT_EQ(fw::detail::ViewOf(*list).horizontalHeader()->sectionSize(3), 99);
}

TEST(Listbox, FewerColumnsDropTheirCellsAndDeleteAllRowsEmptiesTheList) {
  auto list = ListOfThreeColumnsAndOneRow();
  list->SetCell(0, 2, "gone");
  list->SetHeading(1, "kept");
  list->SetColumnCount(2);
  list->SetColumnCount(3);
  EXPECT_EQ(list->Cell(0, 2), "");
  EXPECT_EQ(list->Heading(1), "kept");
  list->DeleteAllRows();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(list->LastIndex(), -1);
  EXPECT_EQ(list->ColumnCount(), 3);
  EXPECT_EQ(fw::detail::ModelOf(*list).rowCount(), 0);
}

}  // namespace
