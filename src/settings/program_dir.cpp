// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/program_dir.h"

#include "files/safe_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace quendrel::settings {
namespace {

constexpr const char* kOwnFolder = "quendrel/";

// The folder strings here are joined to names by plain concatenation, so each needs its slash
// first; one that already ends in "/" is not doubled.
QString WithSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

bool HasSkins(const QString& folder) { return QFileInfo(folder + kSkinsFolder).isDir(); }

PlaceFacts SystemFacts() {
  PlaceFacts facts;
  facts.programDir = WithSlash(QDir::cleanPath(QCoreApplication::applicationDirPath()));
  facts.programDirWritable = QFileInfo(facts.programDir).isWritable();
  facts.dataBesideProgram = HasSkins(facts.programDir);
  // Where the build installs the data, relative to the executable's folder.
  const QString installed = WithSlash(QDir::cleanPath(facts.programDir + QUENDREL_DATA_FROM_PROGRAM));
  // Stays empty unless the skins are really there, which ChoosePlaces takes as no install.
  if (HasSkins(installed)) facts.installedData = installed;
  facts.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  facts.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return facts;
}

// Empty means no override. GamePlaces looks here on each call, so SetProgramDir takes effect even
// after the places were chosen.
std::optional<Places>& Override() {
  static std::optional<Places> places;
  return places;
}

}  // namespace

// Data beside the program wins over an installed copy; with neither, the program folder still
// serves as the data folder. For example, an installed game with configHome "/h/.config" gets
// settings "/h/.config/quendrel/", even if its program folder is writable.
Places ChoosePlaces(const PlaceFacts& facts) {
  Places places;
  const bool installed = !facts.dataBesideProgram && !facts.installedData.isEmpty();
  places.data = installed ? facts.installedData : facts.programDir;
  places.portable = !installed && facts.programDirWritable;
  if (places.portable) {
    places.settings = places.state = facts.programDir;
  } else {
    places.settings = WithSlash(facts.configHome) + kOwnFolder;
    places.state = WithSlash(facts.dataHome) + kOwnFolder;
  }
  return places;
}

// The system is asked once, at the first call without an override; later changes to it go unseen.
// A reference to the override does not outlast a reset by SetProgramDir.
const Places& GamePlaces() {
  if (Override()) return *Override();
  static const Places chosen = ChoosePlaces(SystemFacts());
  return chosen;
}

void SetProgramDir(const QString& folder) {
  if (folder.isEmpty()) {
    Override().reset();
    return;
  }
  const QString dir = WithSlash(folder);
  Override() = Places{dir, dir, dir, true};
}

QString ProgramPath(const QString& storedPath) {
  QString path = storedPath;
  path.replace('\\', '/');
  // With data folder "/g/", "skins\a.wav" gives "/g/skins/a.wav"; an absolute path skips the data
  // folder.
  return QDir::isAbsolutePath(path) ? path : DataDir() + path;
}

QString GameFilePath(const QString& storedPath) {
  // Without this, ProgramPath would turn an empty path into the data folder itself.
  if (storedPath.isEmpty()) return {};
  const QString path = ProgramPath(storedPath);
  const Places& places = GamePlaces();
  // The executable's folder is listed separately because the places of an installed game or an
  // override need not include it.
  const QStringList folders{QCoreApplication::applicationDirPath(), places.data, places.settings,
                            places.state};
  return files::IsWithinFolders(path, folders) ? path : QString();
}

}  // namespace quendrel::settings
