// The plainest Qt Widgets program that shows what Tabulet shows at start: the
// yardstick for Tabulet's start-up time and memory (scripts/startup-bench,
// scripts/run-bench). It does nothing Tabulet does not do, in the most direct
// way Qt offers.
//   BareTabulet [file]
#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

namespace {

// One QString per cell; the first line of the file gives the headings.
class TableModel final : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return int(headings_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return rows_[index.row()].value(index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return headings_.value(section);
  }

  void Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&file);
    const QString first = in.readLine();
    const QChar delimiter = first.contains(u'\t') ? u'\t' : first.contains(u';') ? u';' : u',';
    QList<QStringList> rows;
    for (int i = 0; i < 1001 && !in.atEnd(); ++i) rows.append(in.readLine().split(delimiter));
    beginResetModel();
    headings_ = first.split(delimiter);
    rows_ = std::move(rows);
    endResetModel();
  }

 private:
  QStringList headings_{QString()};  // an empty list shows one blank column
  QList<QStringList> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QMainWindow window;
  window.setWindowTitle("Untitled");
  TableModel model;
  auto openFile = [&] {
    QFileDialog dialog(&window, "Open", QString(), "application/text (*.tab *.txt *.csv *.xls)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted) model.Load(dialog.selectedFiles().value(0));
  };
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("Open...", QKeySequence("Ctrl+O"), openFile);
  file->addSeparator();
  file->addAction("E&xit", &app, &QApplication::quit);
  // Nothing handles the Edit commands, so they show greyed out, as in Tabulet.
  QMenu* edit = window.menuBar()->addMenu("&Edit");
  edit->addAction("&Undo", QKeySequence("Ctrl+Z"))->setEnabled(false);
  edit->addSeparator();
  edit->addAction("Cu&t", QKeySequence("Ctrl+X"))->setEnabled(false);
  edit->addAction("&Copy", QKeySequence("Ctrl+C"))->setEnabled(false);
  edit->addAction("&Paste", QKeySequence("Ctrl+V"))->setEnabled(false);
  edit->addAction("&Delete")->setEnabled(false);
  edit->addSeparator();
  edit->addAction("Select &All", QKeySequence("Ctrl+A"))->setEnabled(false);
  window.menuBar()->addMenu("Help")->addAction("About Tabulet...");

  auto* content = new QWidget;
  window.setCentralWidget(content);
  auto* table = new QTableView(content);
  table->setModel(&model);
  table->verticalHeader()->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setGeometry(20, 14, 560, 366);

  window.resize(600, 400 + window.menuBar()->sizeHint().height());
  QRect frame(QPoint(), window.size());
  frame.moveCenter(window.screen()->availableGeometry().center());
  window.move(frame.topLeft());
  window.show();

  // Like Tabulet: once the window is up, the named file loads, then the
  // open-file dialog shows.
  const QString named = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTimer::singleShot(0, [&] {
    if (!named.isEmpty()) model.Load(named);
    openFile();
  });
  return app.exec();
}
