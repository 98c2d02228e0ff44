#pragma once

// Framework-internal: paths between the toolkit and the framework. The
// framework keeps a path as the file system's own bytes, which need not be
// UTF-8; the toolkit holds it as a QString or a file URL. Every crossing goes
// through these, never through QString's UTF-8 conversions.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

#include <string>
#include <string_view>

namespace fw::detail {

inline std::string PathFromToolkit(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

inline QString PathToToolkit(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// A local file URL's path. Its percent-encoding carries the name's bytes
// exactly, where QUrl::toLocalFile() decodes them as UTF-8 and turns any other
// byte into U+FFFD, naming a file that does not exist. A host goes in front as
// toLocalFile() puts it.
inline std::string PathFromLocalFileUrl(const QUrl& url) {
  QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (!url.host().isEmpty()) {
    QByteArray host = "//" + QFile::encodeName(url.host());
    if (!bytes.isEmpty() && !bytes.startsWith('/')) host += '/';
    bytes.prepend(host);
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace fw::detail
