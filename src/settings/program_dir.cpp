#include "settings/program_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace quendrel::settings {
namespace {
QString& Override() {
  static QString folder;
  return folder;
}
}  // namespace

QString ProgramDir() {
  if (!Override().isEmpty()) return Override();
  return QDir::cleanPath(QCoreApplication::applicationDirPath()) + '/';
}

void SetProgramDir(const QString& folder) {
  Override() = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

QString ProgramPath(const QString& storedPath) {
  QString path = storedPath;
  path.replace('\\', '/');
  return QDir::isAbsolutePath(path) ? path : ProgramDir() + path;
}

}  // namespace quendrel::settings
