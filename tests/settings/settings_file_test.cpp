#include "settings/settings_file.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/key_names.h"

namespace quendrel::settings {
namespace {

game::TGameState Read(const QString& text) {
  game::TGameState state;
  state.StartLevel = state.Rows = state.Colors = 99;  // nothing left from before
  ReadSettings(IniFile::FromText(text), state);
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
      "[options]\nLEVEL = 0x05\nRows=abc\nFall=0\nJoker=-1\nPreview=2\nLang=\n"
      "[Sound]\nEffects=2\nMusic=-1\nLevel=sounds\\up.wav\n[Keys]\nUseDefaultKeys=0\nLeft=65\n");
  EXPECT_EQ(s.StartLevel, 5);
  EXPECT_EQ(s.Rows, 1);  // not a number: the default
  EXPECT_TRUE(s.Fall);   // always on
  EXPECT_TRUE(s.Joker);
  EXPECT_TRUE(s.Preview);
  EXPECT_EQ(s.Lang, "");  // present but empty is not the default
  EXPECT_EQ(s.Effects, 2);
  EXPECT_EQ(s.Music, -1);
  EXPECT_EQ(s.LevelWave, "sounds\\up.wav");
  EXPECT_FALSE(s.UseDefaultKeys);
  EXPECT_EQ(s.LeftKey, 65);
}

TEST(SettingsFile, AFreshFileGetsAllEighteenKeysInOrderAndReadsBackTheSame) {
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
  IniFile ini(path);
  WriteSettings(ini, values);
  ASSERT_TRUE(ini.UpdateFile());

  const QString text = IniFile(path).Text();
  const QStringList keys = {"Level", "Rows",           "Colors",  "Fall",  "Joker",  "Preview",
                            "Lang",  "Skin",           "Effects", "Music", "Click",  "Menu",
                            "Level", "UseDefaultKeys", "Left",    "Right", "Rotate", "Drop"};
  qsizetype at = 0;
  for (const QString& key : keys) {
    at = text.indexOf(QRegularExpression("^" + key + "=", QRegularExpression::MultilineOption), at);
    ASSERT_GE(at, 0) << key.toStdString();
  }
  EXPECT_TRUE(text.startsWith("[Options]"));
  EXPECT_TRUE(text.contains("Effects=1\n"));
  EXPECT_TRUE(text.contains("Music=0\n"));

  game::TGameState back;
  ReadSettings(IniFile(path), back);
  EXPECT_EQ(back.StartLevel, 2);
  EXPECT_TRUE(text.contains("[Options]\nLevel=2\n"));
  EXPECT_EQ(back.Colors, 9);
  EXPECT_TRUE(back.Joker);
  EXPECT_EQ(back.Effects, 1);
  EXPECT_EQ(back.Music, 0);
  EXPECT_EQ(back.Lang, "Deutsch");
  EXPECT_EQ(back.RotateKey, 0x26);
  EXPECT_EQ(back.ClickWave, "music\\click.wav");
}

TEST(SettingsFile, WritingKeepsTheRestOfTheFile) {
  IniFile ini = IniFile::FromText("; mine\n[Options]\nLevel=7\nExtra=keep\n[Other]\nx=1\n");
  WriteSettings(ini, game::TGameState{});
  const QString text = ini.Text();
  EXPECT_TRUE(text.contains("; mine"));
  EXPECT_TRUE(text.contains("Extra=keep"));
  EXPECT_TRUE(text.contains("[Other]\nx=1"));
  EXPECT_TRUE(text.contains("Level=1"));
  EXPECT_FALSE(text.contains("Level=7"));
}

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
