// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/data_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

namespace quendrel::files {
namespace {

// Exercises ReadDataFile, IsDataFile and WriteDataFile against a real temporary directory: which
// paths count as readable, when a write must fail, and what a killed writer leaves behind.
// WriteAll sets up the starting files with a plain QFile, so the setup does not depend on the
// writer under test. Its assertions end only the helper, not the test that called it.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(DataFile, OnlyRegularFilesWithinTheCapAreRead) {
  QTemporaryDir dir;
  const QString small = dir.filePath("small");
  WriteAll(small, "12345678");
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

  // The 8-byte file shows the cap is inclusive: cap 8 reads it whole, cap 7 rejects it, and cap 3
  // with Truncate returns "123". Truncate does not open the door to devices, as the /dev/zero row
  // shows.
  struct Case {
    QString path;
    std::int64_t cap;
    Oversize oversize;
    std::optional<QByteArray> expected;
  } cases[] = {
      {small, 8, Oversize::Reject, QByteArray("12345678")},
      {small, 7, Oversize::Reject, std::nullopt},
      {small, 3, Oversize::Truncate, QByteArray("123")},
      {dir.filePath("missing"), 100, Oversize::Reject, std::nullopt},
      {dir.filePath("folder"), 100, Oversize::Reject, std::nullopt},
      {fifo, 100, Oversize::Reject, std::nullopt},  // must not block
      {"/dev/zero", 100, Oversize::Truncate, std::nullopt},
      {"", 100, Oversize::Reject, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDataFile(c.path, c.cap, c.oversize), c.expected)
        << c.path.toStdString() << " cap " << c.cap;
    // IsDataFile takes no oversize mode and follows the Reject rule. For the row with cap 3 the
    // read succeeds by truncating, yet IsDataFile must say false because 8 bytes exceed 3.
    EXPECT_EQ(IsDataFile(c.path, c.cap), c.expected.has_value() && c.oversize == Oversize::Reject)
        << c.path.toStdString();
  }
}

TEST(DataFile, AWriteThatCannotReplaceTheFileFailsAndLeavesItAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
  // A folder already holds the name, so no file can take its place.
  EXPECT_FALSE(WriteDataFile(dir.filePath("taken"), "x"));
  EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());
  // A missing folder is made (the player's XDG folder on a first save), but
  // not through a file.
  EXPECT_TRUE(WriteDataFile(dir.filePath("no/such/folder/file"), "x"));
  EXPECT_TRUE(QFileInfo(dir.filePath("no/such/folder/file")).isFile());
  // Here "file" is the regular file written just above, so no folder can be made at that path.
  EXPECT_FALSE(WriteDataFile(dir.filePath("no/such/folder/file/below"), "x"));
  // Unless the caller wants the folder to be there.
  EXPECT_FALSE(WriteDataFile(dir.filePath("absent/file"), "x", MissingFolder::Fail));
  // A refused write must not leave a newly made folder behind.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("absent")));
  // Relies on the earlier write having made "no"; with the folder present, Fail does not get in
  // the way.
  EXPECT_TRUE(WriteDataFile(dir.filePath("no/file"), "x", MissingFolder::Fail));
}

// A process killed at any moment of a save leaves the old file or the new
// one, never a mixture or a cut.
TEST(DataFile, AProcessKilledDuringASaveLeavesTheOldOrTheNewFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("data");
  const QByteArray oldBytes(1 << 20, 'o');
  // The new content is 4096 bytes longer and uses another letter, so both a cut and a mixture
  // differ from either valid content.
  const QByteArray newBytes((1 << 20) + 4096, 'n');
  // The fixed seed repeats the same series of delays, though where the kill lands still depends on
  // scheduling.
  std::mt19937 random(42);
  for (int round = 0; round < 20; ++round) {
    // Restores a known file each round, whatever the last kill left.
    WriteAll(path, oldBytes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot return into GoogleTest and run the
      // remaining tests a second time. Only the SIGKILL ends it.
      for (;;) {
        WriteDataFile(path, newBytes);
        WriteDataFile(path, oldBytes);
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The 4 MiB cap lies well above both contents, so an empty result cannot be blamed on size.
    const std::optional<QByteArray> left = ReadDataFile(path, 4 << 20);
    ASSERT_TRUE(left.has_value());
    // Compared inside EXPECT_TRUE so that a failure prints the size and not a megabyte of letters.
    EXPECT_TRUE(*left == oldBytes || *left == newBytes)
        << "round " << round << ": " << left->size() << " bytes";
  }
}

}  // namespace
}  // namespace quendrel::files
