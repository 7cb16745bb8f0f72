// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the seed inputs of the fuzz targets from the files the game ships:
//   make_seeds <program folder> <source data folder> <output folder>
// writes <output folder>/<target>/<name> for every target. Pictures are
// scaled down so the seeds stay small and quick to run.
#include "files/data_file.h"
#include "files/ini_file.h"
#include "game/game.h"
#include "game/game_recording.h"
#include "game/game_state.h"
#include "game/key_commands.h"
#include "game/random_source.h"
#include "game/replay.h"
#include "gif_writer.h"
#include "scores/recording_file.h"
#include "scores/score_details.h"
#include "scores/score_file.h"
#include "settings/settings_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

#include <cstdio>

namespace {

using quendrel::files::IniFile;
using quendrel::settings::WriteSettings;

// Set once in main before the first seed; Seed builds every output path from it.
QString g_output;
// Drops to false on a failed read or write and is never set back, so a run carries on past a bad
// file, names each one on stderr, and main still returns 1.
bool g_ok = true;

void Seed(const QString& target, const QString& name, const QByteArray& bytes) {
  QDir().mkpath(g_output + '/' + target);
  if (!quendrel::files::WriteDataFile(g_output + '/' + target + '/' + name, bytes)) {
    std::fprintf(stderr, "cannot write seed %s/%s\n", qPrintable(target), qPrintable(name));
    g_ok = false;
  }
}

QByteArray ReadOrComplain(const QString& path) {
  const auto bytes = quendrel::files::ReadDataFile(path, quendrel::files::kPictureFileCap);
  if (!bytes) {
    std::fprintf(stderr, "cannot read shipped file %s\n", qPrintable(path));
    g_ok = false;
  }
  return bytes.value_or(QByteArray());
}

void SettingsSeeds() {
  IniFile defaults;
  WriteSettings(defaults, quendrel::game::TGameState{});
  Seed("ini", "defaults.ini", defaults.Text().toLatin1());

  quendrel::game::TGameState chosen;
  chosen.StartLevel = 7;
  chosen.Colors = 9;
  chosen.Joker = true;
  chosen.Preview = true;
  chosen.Lang =
      "Fran\xe7"
      "ais";
  chosen.Skin = "Amber";
  chosen.Effects = 1;
  chosen.UseDefaultKeys = false;
  chosen.LeftKey = 0x25;
  IniFile windows =
      IniFile::FromText("; written on Windows\r\n[Options]\r\nLevel=$A\r\n\r\n[Keys]\r\nDrop=0x20\r\n");
  WriteSettings(windows, chosen);
  Seed("ini", "chosen.ini", windows.Text().toLatin1());
}

// The description with every picture it lists named pic.<suffix>.
IniFile NamingOnePicture(IniFile ini, const QString& suffix) {
  // The first key of "files" keeps its value and only the later ones count as pictures; SkinSeeds
  // skips it the same way, so change both together. Working on a by-value copy leaves the caller
  // the real file names for its next key.
  const QStringList keys = ini.ReadSection("files");
  for (const QString& key : keys.mid(1)) ini.WriteString("files", key, "pic." + suffix);
  return ini;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 50);
  return buffer.data();
}

// The picture, smaller, in its own kind.
QByteArray Shrunk(const QString& path) {
  const QImage image(path);
  // A quarter of each side, so 32 pixels become 8; a side under 4 would divide to 0 and give a
  // null image, hence the floor of 1.
  const QImage small = image.scaled(std::max(1, image.width() / 4), std::max(1, image.height() / 4));
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Qt reads GIF but has no writer for it, so this kind goes through the project's own encoder.
  if (suffix == "gif") return quendrel::tools::EncodeGif(small);
  return Encoded(small, suffix == "bmp" ? "BMP" : "JPEG");
}

// Per shipped skin and picture: the description naming only that picture,
// a zero byte, then the picture. One more seed has an icon picture.
void SkinSeeds(const QString& programDir) {
  const QDir skins(programDir + "/skins");
  // Sorted by name, so that folders.first() below picks the same skin on each run.
  const QStringList folders = skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& folder : folders) {
    const QString description = skins.filePath(folder + "/skin.ini");
    Seed("ini", folder + "-skin.ini", ReadOrComplain(description));
    const IniFile ini(description);
    for (const QString& key : ini.ReadSection("files").mid(1)) {
      const QString picture = skins.filePath(folder + '/' + ini.ReadString("files", key, {}));
      const QString suffix = QFileInfo(picture).suffix();
      Seed("skin", folder + '-' + key,
           NamingOnePicture(ini, suffix).Text().toLatin1() + '\0' + Shrunk(picture));
    }
  }
  // The icon seed borrows the first skin's description and balls, and first() must not be called
  // on an empty list.
  if (folders.isEmpty()) return;
  const QString folder = skins.filePath(folders.first());
  // Cuts the top left 32 by 32 pixels at full size. Shrunk only produces GIF, BMP or JPEG, so this
  // is the one seed in ICO form.
  const QImage icon = QImage(folder + "/balls.bmp").copy(0, 0, 32, 32);
  Seed(
      "skin", "icon",
      NamingOnePicture(IniFile(folder + "/skin.ini"), "ico").Text().toLatin1() + '\0' + Encoded(icon, "ICO"));
}

// Copies files unchanged, without shrinking; patterns that match nothing add no seeds and leave
// g_ok alone.
void CopySeeds(const QString& target, const QString& folder, const QStringList& patterns) {
  const QDir dir(folder);
  for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name)) {
    Seed(target, name, ReadOrComplain(dir.filePath(name)));
  }
}

void ScoreSeeds() {
  quendrel::game::SeededRandom random(1);
  quendrel::scores::TScoreTable table = quendrel::scores::DefaultScoreTable(random);
  const auto scrambled = [](quendrel::scores::TScoreTable t) {
    QByteArray image = t.Bytes();
    quendrel::scores::Scramble(image);
    return image;
  };
  Seed("score_file", "first-run.bs", scrambled(table));
  table.SetNameText(1, "Zo\xeb");
  table.SetScore(1, 1234);
  table.SetNameText(27, "Bartholomew Jr.");
  table.SetScore(27, 98765);
  Seed("score_file", "played.bs", scrambled(table));

  // Merging: the file this copy read, the file on disk at the save, then new
  // results (colours and joker in one byte, the score in four).
  quendrel::game::SeededRandom otherRandom(2);
  quendrel::scores::TScoreTable other = quendrel::scores::DefaultScoreTable(otherRandom);
  other.SetScore(26, 5000);
  other.SetScore(11, 3);
  const QByteArray results = QByteArray::fromHex("04e803000001050000000314000000877b000000");
  Seed("score_merge", "both-played.bs", scrambled(table) + scrambled(other) + results);
  Seed("score_merge", "disk-short.bs", scrambled(table) + scrambled(other).left(500) + results);
  Seed("score_merge", "nothing-new.bs", scrambled(table) + scrambled(other));

  // The companion file, for the fuzz target's table: entries for rows 21, 11
  // and 22 (one with a field of a later version), then two it passes over.
  Seed("score_details", "quendrel-scores.json",
       R"({"format": "quendrel best scores", "version": 1, "results": [
  {"category": 5, "score": 1234, "name": "Александр", "entered": "2027-01-02T20:31:07Z",
   "level": 4, "secondsPlayed": 312, "balls": 87},
  {"category": 3, "score": 77, "name": "Zoë", "level": 99, "balls": -1},
  {"category": 5, "score": 29, "name": "anonymous", "recording": {"moves": []}},
  {"category": 12, "score": 30, "name": "x"},
  {"category": 5, "score": 1.5, "name": "y"}
]}
)");
  Seed("score_details", "empty.json", R"({"format": "quendrel best scores", "version": 1, "results": []})");

  // A short game, every triple dropped where it enters: its recording with
  // a result and statistics, in a recording file, and in its compact form.
  quendrel::game::SilentHost host;
  quendrel::game::SeededRandom gameRandom(5);
  quendrel::game::Game game(host, gameRandom);
  game.GameState.Rows = 6;
  game.StartStop1Click();
  for (int n = 0; n < 2000 && game.GameState.GameStatus == quendrel::game::kPlay; ++n) {
    if (n % 5 == 0) game.FormKeyDown(n % 2 ? quendrel::game::vk::kLeft : quendrel::game::vk::kDown);
    if (n % 9 == 0) game.FormKeyDown(quendrel::game::vk::kSpace);
    game.Timer1Timer();
  }
  const std::string compact = quendrel::game::EncodeRecording(game.Recording());
  const QByteArray compactBytes = QByteArray::fromStdString(compact);
  const QString text = quendrel::scores::RecordingText(compactBytes);
  Seed("score_details", "with-recording.json",
       QStringLiteral(R"({"format": "quendrel best scores", "version": 1, "results": [
  {"category": 5, "score": 1234, "name": "Александр", "level": 4, "recording": "%1"}],
  "statistics": [{"category": 5, "games": 3, "secondsPlayed": 500, "balls": 90, "largestCascade": 2, "bestScore": 1234}]}
)")
           .arg(text)
           .toUtf8());
  Seed("recording_file", "game.qrec",
       quendrel::scores::RecordingFileBytes(
           {QString::fromUtf8("Zoë"), game.GameState.Score, 6, compactBytes}));
  Seed("recording_file", "game.bin", compactBytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_seeds <program folder> <source data folder> <output folder>\n");
    return 2;
  }
  // Has to come before the application object, which picks its platform plugin while it is
  // constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString programDir = QString::fromLocal8Bit(argv[1]);
  const QString dataDir = QString::fromLocal8Bit(argv[2]);
  g_output = QString::fromLocal8Bit(argv[3]);

  SettingsSeeds();
  SkinSeeds(programDir);
  CopySeeds("language", dataDir + "/lang", {"*.lng"});
  CopySeeds("play_list", programDir, {"music.ini"});
  CopySeeds("midi", programDir + "/music", {"*.mid"});
  CopySeeds("wave", programDir + "/music", {"*.wav"});
  ScoreSeeds();
  return g_ok ? 0 : 1;
}
