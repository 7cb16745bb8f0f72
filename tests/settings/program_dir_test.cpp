// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/program_dir.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::settings {
namespace {

constexpr const char* kProgram = "/opt/q/bin/";
constexpr const char* kInstalled = "/opt/q/share/quendrel/";
constexpr const char* kConfig = "/home/p/.config/quendrel/";
constexpr const char* kState = "/home/p/.local/share/quendrel/";

struct PlaceCase {
  const char* name;
  bool writable;
  bool dataBeside;
  bool installed;
  Places expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PlacesTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacesTest, PortableFoldersKeepTheirFilesInstallsUseTheXdgFolders) {
  const PlaceCase& c = GetParam();
  PlaceFacts facts;
  facts.programDir = kProgram;
  facts.programDirWritable = c.writable;
  facts.dataBesideProgram = c.dataBeside;
  facts.installedData = c.installed ? kInstalled : "";
  facts.configHome = "/home/p/.config";
  facts.dataHome = "/home/p/.local/share";
  const Places places = ChoosePlaces(facts);
  EXPECT_EQ(places.data, c.expected.data);
  EXPECT_EQ(places.settings, c.expected.settings);
  EXPECT_EQ(places.state, c.expected.state);
  EXPECT_EQ(places.portable, c.expected.portable);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlacesTest,
    ::testing::Values(
        PlaceCase{"PortableFolder", true, true, false, {kProgram, kProgram, kProgram, true}},
        PlaceCase{"ReadOnlyPortableFolder", false, true, false, {kProgram, kConfig, kState, false}},
        // An install the player may write to (under ~/.local, or run by root)
        // still keeps the player's files out of the executables' folder.
        PlaceCase{"WritableInstall", true, false, true, {kInstalled, kConfig, kState, false}},
        PlaceCase{"ReadOnlyInstall", false, false, true, {kInstalled, kConfig, kState, false}},
        // Data beside the executable wins over an install's data.
        PlaceCase{"PortableFolderInsideAnInstall", true, true, true, {kProgram, kProgram, kProgram, true}},
        // No data anywhere: the built-in pictures, files beside the executable.
        PlaceCase{"BareExecutable", true, false, false, {kProgram, kProgram, kProgram, true}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A sound effect path of the settings file opens only within the game's folders.
TEST(GameFilePath, StaysInTheProgramFolderOrThePlacesOfTheRun) {
  QTemporaryDir dir;
  SetProgramDir(dir.path());
  const QString data = dir.path() + '/';
  const struct {
    QString stored;
    QString path;  // "" when refused
  } cases[] = {
      {"music\\click.wav", data + "music/click.wav"},
      {"music/menu.wav", data + "music/menu.wav"},
      {data + "music/level.wav", data + "music/level.wav"},
      {QCoreApplication::applicationDirPath() + "/x.wav", QCoreApplication::applicationDirPath() + "/x.wav"},
      {"..\\..\\etc\\x.wav", ""},
      {"music\\..\\..\\x.wav", ""},
      {"/etc/passwd", ""},
      {dir.path() + "2/x.wav", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GameFilePath(c.stored), c.path) << c.stored.toStdString();
  SetProgramDir(QString());
}

}  // namespace
}  // namespace quendrel::settings
