// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/safe_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::files {
namespace {

// Runs tables of accepted and rejected strings through the name and path checks. They differ in
// strictness: a plain name must be a single folder entry, a list name may hold slashes and dots,
// an inside path may hold separators but must not climb out or start at a root, and the last check
// compares whole paths with a set of folders.
TEST(SafeName, APlainNameIsOneEntryOfItsFolder) {
  // The NUL row is put together from QChar(0), because a literal would end there. Control
  // characters are refused on both sides of ASCII: tab, line feed and 0x7F, but also U+0085. Two
  // dots are refused only as the whole name, so "..a" passes.
  const struct {
    QString name;
    bool plain;
  } cases[] = {
      {"main", true},  {"Deep Blue", true}, {"skin.v2", true}, {QString::fromUtf8("Русский"), true},
      {"..a", true},   {"", false},         {".", false},      {"..", false},
      {"a=b", false},  {"../main", false},  {"a/b", false},    {"a\\b", false},
      {"C:", false},   {"c:main", false},   {"/etc", false},   {QString("a") + QChar(0) + "b", false},
      {"a\tb", false}, {"a\nb", false},     {"a\x7f", false},  {QString("a") + QChar(0x85), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name.toStdString();
}

// A list line "name=value" finds its name again: a display name may hold
// slashes and dots, never "=" or a line break.
TEST(SafeName, AListNameIsOneLineWithoutEquals) {
  // The slashes and ".." in "AC/DC ../x" pass because such a name is shown and looked up, not
  // opened as a path.
  const struct {
    QString name;
    bool listable;
  } cases[] = {
      {"Deep Blue", true}, {"AC/DC ../x", true}, {QString::fromUtf8("Français"), true},
      {"", false},         {"Fr=ench", false},   {"a\nb", false},
      {"a\rb", false},     {"a\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsListName(c.name), c.listable) << c.name.toStdString();
}

TEST(SafeName, AnInsidePathHasOnlyPlainPartsAndDots) {
  // Both "/" and "\" separate parts. An empty part in the middle, as in "art//pics.bmp", is
  // accepted, but a leading separator or a drive letter is not.
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"pics.bmp", true},      {"./pics.bmp", true},
      {"art/pics.bmp", true},  {"art\\pics.bmp", true},
      {"art//pics.bmp", true}, {"", false},
      {"..", false},           {"../pics.bmp", false},
      {"art/../../x", false},  {"art\\..\\..\\x", false},
      {"/etc/passwd", false},  {"\\\\server\\x", false},
      {"C:\\pics.bmp", false}, {"c:pics.bmp", false},
      {"a=b.bmp", false},      {"art/\x01.bmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsidePath(c.path), c.inside) << c.path;
}

TEST(SafeName, WithinFoldersResolvesDotsButNotThePrefixOfANeighbour) {
  QTemporaryDir dir;
  const QString data = dir.filePath("data");
  // Ends in a slash while `data` does not, so both ways of writing a folder are covered. None of
  // these paths is created, so the verdict cannot depend on their existing.
  const QString state = dir.filePath("state/");
  const struct {
    QString path;
    bool within;
  } cases[] = {
      {data + "/music/click.wav", true},
      {data, true},
      {state + "menu.wav", true},
      {data + "/music/../../elsewhere.wav", false},
      {data + "2/click.wav", false},  // a neighbour whose name starts alike
      {dir.filePath("click.wav"), false},
      {"/etc/passwd", false},
      {"", false},
  };
  // For example, data + "/music/../../elsewhere.wav" resolves to a file beside "data", outside
  // both folders, although the text starts with the folder's path.
  for (const auto& c : cases)
    EXPECT_EQ(IsWithinFolders(c.path, {data, state}), c.within) << c.path.toStdString();
  // With no folders given, nothing is within them.
  EXPECT_FALSE(IsWithinFolders(data + "/x", {}));
}

}  // namespace
}  // namespace quendrel::files
