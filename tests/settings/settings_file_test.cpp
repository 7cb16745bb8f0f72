// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <tuple>

#include "files/data_file.h"
#include "settings/key_names.h"

namespace quendrel::settings {
namespace {

// Parses the text into a fresh state. Three fields start at 99 so that a default seen in a test
// must come from ReadSettings and not from the initial values of TGameState; the other fields
// carry no such mark.
game::TGameState Read(const QString& text) {
  game::TGameState state;
  state.StartLevel = state.Rows = state.Colors = 99;  // nothing left from before
  ReadSettings(files::IniFile::FromText(text), state);
  return state;
}

TEST(SettingsFile, MissingKeysGiveTheDefaults) {
  const game::TGameState s = Read("");
  EXPECT_EQ(s.StartLevel, 1);
  EXPECT_EQ(s.Rows, 1);
  EXPECT_EQ(s.Colors, 6);
  EXPECT_TRUE(s.Fall);
  EXPECT_FALSE(s.Joker);
  EXPECT_FALSE(s.Preview);
  EXPECT_EQ(s.Lang, "0");
  EXPECT_EQ(s.Skin, "Default");
  EXPECT_TRUE(s.PauseWhenLeft);
  EXPECT_EQ(s.Effects, 0);
  EXPECT_EQ(s.Music, 0);
  EXPECT_EQ(s.ClickWave, "music\\click.wav");
  EXPECT_EQ(s.LevelWave, "music\\level.wav");
  EXPECT_TRUE(s.UseDefaultKeys);
  EXPECT_EQ(s.LeftKey, -1);
  EXPECT_EQ(s.DropKey, -1);
}

TEST(SettingsFile, ValueFormsAsTheFileHoldsThem) {
  const game::TGameState s = Read(
      "[options]\nLEVEL = 0x05\nRows=abc\nFall=0\nJoker=-1\nPreview=2\nLang=\nPauseWhenLeft=0\n"
      "[Sound]\nEffects=2\nMusic=-1\nLevel=sounds\\up.wav\n[Keys]\nUseDefaultKeys=0\nLeft=65\n");
  // LEVEL in [options] fills StartLevel, while Level in [Sound] fills LevelWave: only the section
  // tells the two keys apart.
  EXPECT_EQ(s.StartLevel, 5);
  EXPECT_EQ(s.Rows, 1);  // not a number: the default
  EXPECT_TRUE(s.Fall);   // always on
  // -1 and 2 both count as true, so a flag is on for these nonzero numbers and not just for 1.
  EXPECT_TRUE(s.Joker);
  EXPECT_TRUE(s.Preview);
  EXPECT_EQ(s.Lang, "");  // present but empty is not the default
  EXPECT_FALSE(s.PauseWhenLeft);
  EXPECT_EQ(s.Effects, 2);
  EXPECT_EQ(s.Music, -1);
  EXPECT_EQ(s.LevelWave, "sounds\\up.wav");
  EXPECT_FALSE(s.UseDefaultKeys);
  EXPECT_EQ(s.LeftKey, 65);
}

TEST(SettingsFile, AFreshFileGetsAllNineteenKeysInOrderAndReadsBackTheSame) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  game::TGameState values;
  values.StartLevel = 2;
  values.Level = 9;  // the level a game reached is no option
  values.Colors = 9;
  values.Joker = true;
  values.Effects = 2;  // written as a flag
  values.Music = -1;
  values.Lang = "Deutsch";
  values.RotateKey = 0x26;
  values.PauseWhenLeft = false;
  files::IniFile ini(path);
  WriteSettings(ini, values);
  ASSERT_TRUE(ini.UpdateFile());

  const QString text = files::IniFile(path).Text();
  const QStringList keys = {"Level",   "Rows",  "Colors", "Fall",          "Joker",
                            "Preview", "Lang",  "Skin",   "PauseWhenLeft", "Effects",
                            "Music",   "Click", "Menu",   "Level",         "UseDefaultKeys",
                            "Left",    "Right", "Rotate", "Drop"};
  // Each search starts at the previous match, which proves the order as well as the presence. It
  // also tells the two Level keys apart: the first is found at the top, the second only from Menu
  // onwards.
  qsizetype at = 0;
  for (const QString& key : keys) {
    at = text.indexOf(QRegularExpression("^" + key + "=", QRegularExpression::MultilineOption), at);
    // The test must stop here when a key is missing: the position is then -1, which the next
    // indexOf would take as counted from the end.
    ASSERT_GE(at, 0) << key.toStdString();
  }
  EXPECT_TRUE(text.startsWith("[Options]"));
  // Writing turns 2 into 1 and, on the next line, -1 into 0, so this is not the nonzero rule by
  // which Joker=-1 is read as true.
  EXPECT_TRUE(text.contains("Effects=1\n"));
  EXPECT_TRUE(text.contains("Music=0\n"));

  game::TGameState back;
  ReadSettings(files::IniFile(path), back);
  EXPECT_EQ(back.StartLevel, 2);
  EXPECT_TRUE(text.contains("[Options]\nLevel=2\n"));
  EXPECT_EQ(back.Colors, 9);
  EXPECT_TRUE(back.Joker);
  EXPECT_EQ(back.Effects, 1);
  EXPECT_EQ(back.Music, 0);
  EXPECT_EQ(back.Lang, "Deutsch");
  EXPECT_EQ(back.RotateKey, 0x26);
  EXPECT_FALSE(back.PauseWhenLeft);
  EXPECT_EQ(back.ClickWave, "music\\click.wav");
}

TEST(SettingsFile, WritingKeepsTheRestOfTheFile) {
  files::IniFile ini = files::IniFile::FromText("; mine\n[Options]\nLevel=7\nExtra=keep\n[Other]\nx=1\n");
  // The default state holds StartLevel 1, so Level=7 has to become Level=1 while the comment, the
  // unknown key and the foreign section stay. The result is checked in memory; no file is
  // involved.
  WriteSettings(ini, game::TGameState{});
  const QString text = ini.Text();
  EXPECT_TRUE(text.contains("; mine"));
  EXPECT_TRUE(text.contains("Extra=keep"));
  EXPECT_TRUE(text.contains("[Other]\nx=1"));
  EXPECT_TRUE(text.contains("Level=1"));
  EXPECT_FALSE(text.contains("Level=7"));
}

// --- The settings file shared by running copies ------------------------------

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly empties an existing file first, so the bytes given are its whole content afterwards.
// The ASSERT macros need a void function and leave only this helper when they fail; the calling
// test goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Two copies started on the same file, each changing its own options: the
// later save keeps the earlier one's change, and a save with nothing new
// writes nothing.
TEST(SettingsStore, ASaveWritesOnlyWhatThisCopyChanged) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  WriteAll(path, "[Options]\nLevel=3\nColors=6\nLang=Deutsch\n; a note\n");
  SettingsStore first, second;
  game::TGameState a, b;
  first.Load(path, a);
  second.Load(path, b);
  EXPECT_EQ(a.StartLevel, 3);

  // Both copies have read Level=3 and Colors=6. The first puts Level=5 in the file; the second
  // still holds 3 but did not change it, so its save brings Colors=8 and the new Lang and leaves
  // the 5 alone.
  a.StartLevel = 5;
  EXPECT_EQ(first.Save(a), SettingsStore::SaveResult::Saved);
  b.Colors = 8;
  b.Lang = "Français";
  EXPECT_EQ(second.Save(b), SettingsStore::SaveResult::Saved);
  a.Preview = true;
  // By now this copy holds Colors 6 and the file says 8. Only Preview differs from what this copy
  // saved last, so the 8 stays.
  EXPECT_EQ(first.Save(a), SettingsStore::SaveResult::Saved);

  game::TGameState onDisk;
  ReadSettings(files::IniFile(path), onDisk);
  EXPECT_EQ(onDisk.StartLevel, 5);
  EXPECT_EQ(onDisk.Colors, 8);
  EXPECT_EQ(onDisk.Lang, "Français");
  EXPECT_TRUE(onDisk.Preview);
  EXPECT_TRUE(Contents(path).contains("; a note"));

  // Nothing changed since: nothing is written, not even the same again.
  const QByteArray before = Contents(path);
  // Each copy still differs from the file (a holds Colors 6, b holds StartLevel 3), yet neither
  // changed since its own last save. That save is the yardstick, not the file.
  EXPECT_EQ(first.Save(a), SettingsStore::SaveResult::Unchanged);
  EXPECT_EQ(second.Save(b), SettingsStore::SaveResult::Unchanged);
  EXPECT_EQ(Contents(path), before);
  // Back to a value as read is a change too.
  a.StartLevel = 3;
  // 3 is the value first read, but the last one saved was 5, so it counts as a change. A
  // comparison with the values from Load would miss it.
  EXPECT_EQ(first.Save(a), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(files::IniFile(path).ReadInteger("Options", "Level", 0), 3);
  EXPECT_EQ(files::IniFile(path).ReadInteger("Options", "Colors", 0), 8);
}

// The first save of a run completes the file: the keys it lacks, and the
// values the game reads otherwise than they stand (Fall is always on,
// Effects=2 is written as a flag).
TEST(SettingsStore, TheFirstSaveCompletesTheFileAndNormalisesWhatItReadOtherwise) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sub/quendrel.ini");  // the XDG folder is made at the first save
  SettingsStore store;
  game::TGameState state;
  store.Load(path, state);
  // The state is unchanged since Load, yet the result is Saved, because a file without keys has to
  // be completed.
  EXPECT_EQ(store.Save(state), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(files::IniFile(path).ReadSection("Options").size(), 9);
  EXPECT_EQ(files::IniFile(path).ReadSection("Sound").size(), 6);
  EXPECT_EQ(files::IniFile(path).ReadSection("Keys").size(), 5);
  EXPECT_FALSE(QFile::exists(path + ".lock")) << "the lock goes with the save";

  WriteAll(path, "[Options]\nFall=0\n[Sound]\nEffects=2\n");
  SettingsStore again;
  again.Load(path, state);
  EXPECT_EQ(again.Save(state), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(files::IniFile(path).ReadString("Options", "Fall", ""), "1");
  EXPECT_EQ(files::IniFile(path).ReadString("Sound", "Effects", ""), "1");
}

// Copies saving at the same moment, over and over: the lock around each
// read, merge and write keeps every copy's last value.
TEST(SettingsStore, CopiesSavingAtOnceLoseNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  constexpr int kCopies = 3;
  constexpr int kSaves = 100;
  pid_t children[kCopies];
  for (int copy = 0; copy < kCopies; ++copy) {
    // Each child is a process of its own, so the stores share nothing but what is on disk. Each
    // one counts its own key from 1 to 100; if a copy wrote back another's older number, a final
    // value could fall short of 100.
    children[copy] = ::fork();
    ASSERT_GE(children[copy], 0);
    // The child must leave by _exit at the end of this block. It then skips the exit handlers and
    // destructors copied from the parent, such as the one that deletes the temporary folder, and
    // does not go on to fork children itself.
    if (children[copy] == 0) {
      SettingsStore store;
      game::TGameState state;
      store.Load(path, state);
      std::int32_t game::TGameState::*keys[] = {&game::TGameState::LeftKey, &game::TGameState::RightKey,
                                                &game::TGameState::DropKey};
      bool ok = true;
      for (int n = 1; n <= kSaves; ++n) {
        state.*keys[copy] = n;
        // Save stands before ok so that it still runs after a failed one. Every n is a new value,
        // so each call must report Saved and never Unchanged.
        ok = store.Save(state) == SettingsStore::SaveResult::Saved && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    // The children have to be finished before the file is read below. The exit code counts only
    // with WIFEXITED, since a crash ends a child by a signal.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  game::TGameState onDisk;
  ReadSettings(files::IniFile(path), onDisk);
  EXPECT_EQ(onDisk.LeftKey, kSaves);
  EXPECT_EQ(onDisk.RightKey, kSaves);
  EXPECT_EQ(onDisk.DropKey, kSaves);
}

// A settings file that is there but was refused is never written over: the
// options in it are the player's, whatever else follows them.
TEST(SettingsStore, ARefusedFileIsLeftAsItIs) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    files::DataFileRead::Outcome outcome;
  } cases[] = {
      {"over the cap",
       [](const QString& path) {
         // The text is valid and 18 bytes long, and the padding alone reaches the cap, so the size
         // is what causes the refusal.
         WriteAll(path, "[Options]\nLevel=7\n" + QByteArray(files::kIniFileCap, ' '));
       },
       files::DataFileRead::TooLarge},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
       files::DataFileRead::NotRegular},
      {"a FIFO",
       [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
       files::DataFileRead::NotRegular},
      {"unreadable",
       [](const QString& path) {
         WriteAll(path, "[Options]\nLevel=7\n");
         ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
       },
       files::DataFileRead::Unreadable},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString("%1.ini").arg(++n));
    c.make(path);
    if (c.outcome == files::DataFileRead::Unreadable && ::geteuid() == 0)
      continue;  // root reads it all the same
    struct stat before {};
    // lstat looks at the path without opening it, so it works for the FIFO and the unreadable file
    // too. A file replaced by a new one would show another inode, and one written in place a
    // changed size or time.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    SettingsStore store;
    game::TGameState state;
    state.StartLevel = 99;
    // Load has to return for the FIFO as well, where a plain blocking open for reading would wait
    // for a writer.
    store.Load(path, state);
    EXPECT_EQ(state.StartLevel, 1) << "the defaults are played";
    EXPECT_TRUE(store.Refused());
    EXPECT_EQ(store.LastRead().outcome, c.outcome);
    EXPECT_FALSE(store.LastRead().why.isEmpty());
    // A real change is pending, so this is not a save that merely has nothing to write.
    state.StartLevel = 4;
    EXPECT_EQ(store.Save(state), SettingsStore::SaveResult::Refused);
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    const QString message = files::RefusedFileMessage(path, store.LastRead());
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_TRUE(message.contains(store.LastRead().why)) << message.toStdString();
  }
}

// The file another copy (or the player) replaced meanwhile by one that cannot
// be read is not written over either.
TEST(SettingsStore, AFileRefusedAtASaveIsLeftAsItIs) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  SettingsStore store;
  game::TGameState state;
  store.Load(path, state);
  // Nothing stood at the path during Load, so there was nothing to refuse. The folder appears
  // afterwards and is noticed only when Save looks at the path again.
  ASSERT_TRUE(QDir().mkdir(path));
  state.StartLevel = 4;
  EXPECT_EQ(store.Save(state), SettingsStore::SaveResult::Refused);
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_TRUE(store.Refused());

  // Refused once, left alone for the rest of the run, even when it reads again.
  ASSERT_TRUE(QDir().rmdir(path));
  WriteAll(path, "[Options]\nLevel=9\n");
  // StartLevel 4 is still unsaved and the file is readable now, so only the remembered refusal
  // keeps Level=9 in place.
  EXPECT_EQ(store.Save(state), SettingsStore::SaveResult::Refused);
  EXPECT_EQ(Contents(path), "[Options]\nLevel=9\n");
}

// A file that cannot be written (a file where its folder must be) fails the
// save and leaves the rest as it was.
TEST(SettingsStore, AFolderThatCannotBeMadeFailsTheSave) {
  QTemporaryDir dir;
  // A plain file stands where the folder should be, so the folder cannot be made whatever rights
  // the user has, even as root.
  WriteAll(dir.filePath("taken"), "x");
  SettingsStore store;
  game::TGameState state;
  store.Load(dir.filePath("taken/quendrel.ini"), state);
  EXPECT_FALSE(store.Refused()) << "nothing stands at the path";
  EXPECT_EQ(store.Save(state), SettingsStore::SaveResult::Failed);
  EXPECT_EQ(Contents(dir.filePath("taken")), "x");
}

TEST(SettingsFile, TheWindowsPlaceIsClampedWhenReadAndReadsBackAsWritten) {
  struct Case {
    const char* text;
    WindowGeometry geometry;
  } cases[] = {
      {"", {0, 0, 0, 0, kWindowNormal}},
      {"[Window]\nLeft=-40\nTop=25\nWidth=800\nHeight=700\nState=1\n", {-40, 25, 800, 700, kWindowMaximized}},
      {"[window]\nleft=-999999\nTop=999999\nWidth=-5\nHeight=2147483647\nState=9\n",
       {-kMaxWindowCoordinate, kMaxWindowCoordinate, 0, kMaxWindowCoordinate, kWindowFullScreenMaximized}},
      {"[Window]\nLeft=x\nWidth=0x280\nState=-1\n", {0, 0, 640, 0, kWindowNormal}},
  };
  for (const Case& c : cases) {
    // A position is clamped on both sides, so Left=-999999 becomes -kMaxWindowCoordinate, while a
    // size stops at zero, so Width=-5 becomes 0. State 9 comes down to kWindowFullScreenMaximized
    // and -1 goes up to kWindowNormal. Left=x is no number and gives 0, and Width=0x280 is read as
    // 640.
    const WindowGeometry g = ReadWindowGeometry(files::IniFile::FromText(c.text));
    EXPECT_EQ(
        std::tie(g.Left, g.Top, g.Width, g.Height, g.State),
        std::tie(c.geometry.Left, c.geometry.Top, c.geometry.Width, c.geometry.Height, c.geometry.State))
        << c.text;
  }
  files::IniFile ini = files::IniFile::FromText("[Options]\nLevel=3\n");
  WriteWindowGeometry(ini, {-40, 25, 800, 700, kWindowFullScreen});
  EXPECT_TRUE(ini.Text().contains("[Window]\nLeft=-40\nTop=25\nWidth=800\nHeight=700\nState=2\n"));
  const WindowGeometry back = ReadWindowGeometry(ini);
  EXPECT_EQ(std::tie(back.Left, back.Width, back.State), std::make_tuple(-40, 800, kWindowFullScreen));
}

// The window's place goes through the store like the options: written when
// this copy changed it, left alone when it did not.
TEST(SettingsStore, TheWindowsPlaceIsSavedWhenItChanged) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quendrel.ini");
  SettingsStore store;
  game::TGameState state;
  store.Load(path, state);
  ASSERT_EQ(store.Save(state, WindowGeometry{10, 20, 700, 600, kWindowMaximized}),
            SettingsStore::SaveResult::Saved);
  EXPECT_TRUE(
      files::IniFile(path).Text().contains("[Window]\nLeft=10\nTop=20\nWidth=700\nHeight=600\nState=1\n"));
  EXPECT_EQ(store.Save(state, WindowGeometry{10, 20, 700, 600, kWindowMaximized}),
            SettingsStore::SaveResult::Unchanged);
  EXPECT_EQ(store.Save(state, WindowGeometry{10, 20, 800, 600, kWindowNormal}),
            SettingsStore::SaveResult::Saved);
  const WindowGeometry back = ReadWindowGeometry(files::IniFile(path));
  EXPECT_EQ(std::tie(back.Width, back.State), std::make_tuple(800, kWindowNormal));
  // A save without a place leaves the remembered one alone.
  state.StartLevel = 4;
  ASSERT_EQ(store.Save(state), SettingsStore::SaveResult::Saved);
  EXPECT_EQ(ReadWindowGeometry(files::IniFile(path)).Width, 800);
}

// The cases take both ends of each run of codes (letters, digits, number pad, function keys),
// where a wrong bound would show. The codes with an empty name include Escape (0x1B), the pad's
// plus (0x6B) and 500, which lies beyond a byte.
TEST(KeyNames, NamesOfKeys) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {{0x41, "Key A"},
               {0x5A, "Key Z"},
               {0x30, "Key 0"},
               {0x39, "Key 9"},
               {0x60, "NumPad 0"},
               {0x69, "NumPad 9"},
               {0x70, "F1"},
               {0x7B, "F12"},
               {0x08, "Backspace"},
               {0x0D, "Enter"},
               {0x20, "Space"},
               {0x21, "PageUp"},
               {0x22, "PageDown"},
               {0x23, "End"},
               {0x24, "Home"},
               {0x25, "Left Arrow"},
               {0x26, "Up Arrow"},
               {0x27, "Right Arrow"},
               {0x28, "Down Arrow"},
               {0x2D, "Insert"},
               {0x2E, "Delete"},
               {0xC0, "~"},
               {0x1B, ""},
               {0x0C, ""},
               {0, ""},
               {500, ""},
               {0x6B, ""}};
  for (const auto& c : cases) EXPECT_EQ(KeyName(c.code), QString(c.name)) << c.code;
}

}  // namespace
}  // namespace quendrel::settings
