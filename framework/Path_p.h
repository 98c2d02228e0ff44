#pragma once

// Framework-internal: paths between the toolkit and the framework. The
// framework keeps a path as the file system's own bytes, which need not be
// UTF-8; the toolkit holds it as a QString. Every crossing goes through these
// two, never through QString's UTF-8 conversions.

#include <QByteArray>
#include <QFile>
#include <QString>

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

}  // namespace fw::detail
