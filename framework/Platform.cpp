#include "framework/Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "framework/ApplicationIcon_p.h"
#include "framework/Path_p.h"

namespace fw {

PlatformServices::~PlatformServices() = default;

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

class FileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  // Makes the native window now instead of when the dialog is first shown.
  void CreateNativeWindow() { create(); }
};

class QtPlatform final : public PlatformServices {
 public:
  std::string ChooseFileToOpen(std::string_view filterName,
                               const std::vector<std::string>& extensions) override {
    QStringList patterns;
    for (const auto& e : extensions) patterns << QStringLiteral("*") + QString::fromStdString(e);
    QString filter;
    if (!patterns.isEmpty()) {
      filter = QString::fromUtf8(filterName.data(), static_cast<qsizetype>(filterName.size())) +
               QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    FileDialog dialog(DialogParent(), QString(), QString(), filter);
    // The dialog opens files by default (AcceptOpen); setting that mode again
    // would only rebuild its buttons and their icons.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Name filters match without regard to letter case, so DATA.CSV is offered.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // Made before the application has an icon, the dialog gets it once
    // (ApplicationIcon_p.h).
    if (detail::ApplicationIconPending()) dialog.CreateNativeWindow();
    detail::ApplyApplicationIcon();
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : detail::PathFromToolkit(chosen.first());
  }

  void ShowMessage(std::string_view text) override {
    detail::ApplyApplicationIcon();
    QMessageBox box(DialogParent());
    box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
  }

  void ShowURL(std::string_view url) override {
    QDesktopServices::openUrl(
        QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))));
  }
};

std::unique_ptr<PlatformServices>& Current() {
  static std::unique_ptr<PlatformServices> current = std::make_unique<QtPlatform>();
  return current;
}

}  // namespace

PlatformServices& Platform() { return *Current(); }

void GlobalShowURL(std::string_view url) { Platform().ShowURL(url); }

std::unique_ptr<PlatformServices> SetPlatform(std::unique_ptr<PlatformServices> services) {
  auto previous = std::move(Current());
  Current() = services ? std::move(services) : std::make_unique<QtPlatform>();
  return previous;
}

}  // namespace fw
