#include "framework/ApplicationIcon_p.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>

#include <future>
#include <utility>

namespace fw::detail {

namespace {

// The suffix names the picture's format, so the toolkit neither asks the MIME
// database nor loads every image plug-in to find it out.
const QString kApplicationIcon = QStringLiteral(":/application/icon.bmp");

struct IconState {
  // The pictures, decoded by a worker thread, until they are first needed;
  // then the icon made of them, until it is set as the application's.
  std::future<QList<QImage>> pictures;
  QIcon icon;
  bool pending = false;
};

IconState& Icon() {
  static IconState state;
  return state;
}

}  // namespace

void StartReadingApplicationIcon() {
  // Reading the 256 x 256 bitmap (unpacking the resource, decoding, and the
  // fresh memory both take) costs milliseconds, so a worker thread does it
  // while the first window is made: QImageReader and QImage may be used off
  // the user-interface thread, QPixmap and QIcon may not.
  if (!QFile::exists(kApplicationIcon)) return;
  auto& s = Icon();
  s.pending = true;
  s.pictures = std::async(std::launch::async, [] {
    QImageReader reader(kApplicationIcon);
    QList<QImage> images;
    for (QImage image; reader.read(&image);) images.append(std::move(image));
    return images;
  });
}

void ForgetApplicationIcon() {
  auto& s = Icon();
  // NOTE: the worker may still be reading; it uses the toolkit.
  if (s.pictures.valid()) s.pictures.wait();
  s = IconState{};
}

bool ApplicationIconPending() { return Icon().pending; }

QIcon ApplicationIcon() {
  auto& s = Icon();
  if (s.pictures.valid()) {
    // The icon QIcon(path) would make: every picture in the file.
    for (QImage& image : s.pictures.get()) s.icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return s.icon;
}

void ApplyApplicationIcon() {
  auto& s = Icon();
  if (!s.pending) return;
  s.pending = false;
  const QIcon icon = ApplicationIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace fw::detail
