// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps sound or music off is found and told: a sound library that
// cannot be loaded, a soundfont that cannot be read. The soundfont is looked
// for where the settings say, then in the standard places.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "audio/audio_library.h"
#include "audio/sound_system.h"
#include "quendrel/runtime_libraries.h"

namespace quendrel::audio {
namespace {

// Leaves a four-byte file at `path` and returns that path, so a case can create and name its file
// in one expression. Four bytes are no real soundfont, so the lookup tests pass only if a file is
// chosen without being loaded.
QString Touch(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("sfbk");
  return path;
}

// The folder and the FIFO exist on disk, so a lookup that checked only for existence would pick
// them and fail here.
TEST(FindSoundFont, TakesTheSettingsChoiceThenTheFirstStandardPlaceThatIsAFile) {
  QTemporaryDir dir;
  const QString mine = Touch(dir.filePath("mine.sf2"));
  const QString system = Touch(dir.filePath("default-GM.sf2"));
  const QString shipped = Touch(dir.filePath("TimGM6mb.sf2"));
  const QString fifo = dir.filePath("fifo.sf2");
  // Fatal on failure: without the FIFO its path would be one more missing file, and the FIFO cases
  // would pass without testing anything.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString missing = dir.filePath("gone.sf2");
  const struct {
    const char* what;
    QString configured;
    QStringList standard;
    QString found;
  } cases[] = {
      {"the settings' choice", mine, {system, shipped}, mine},
      {"none chosen", "", {system, shipped}, system},
      {"the choice is gone", missing, {system, shipped}, system},
      {"the choice is a FIFO", fifo, {system, shipped}, system},
      {"the system's default is gone", "", {missing, shipped}, shipped},
      {"a folder in the default's place", "", {dir.path(), shipped}, shipped},
      {"none at all", missing, {missing, fifo}, ""},
  };
  // A mismatch doesn't end the loop, so one run reports every failing case by its `what`.
  for (const auto& c : cases) EXPECT_EQ(FindSoundFont(c.configured, c.standard), c.found) << c.what;
}

TEST(FindSoundFont, LooksAtTheSystemsDefaultSoundFontFirst) {
  const QStringList standard = StandardSoundFonts();
  // Guards `first()` below, which must not be called on an empty list.
  ASSERT_GE(standard.size(), 2);
  // Compares only the path, so the machine running the test needs no such file.
  EXPECT_EQ(standard.first(), "/usr/share/sounds/sf2/default-GM.sf2");
}

// Runs in a process of its own: the libraries are loaded once per process.
TEST(RuntimeLibraries, ALibraryThatCannotBeLoadedIsNamedAndSoundStaysOff) {
  // This style starts the test program afresh for the child instead of only forking, so libraries
  // loaded by earlier tests are not already there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The parent sees nothing of the child's variables, so the four checks are folded into the exit
  // code: 0 only if all hold. `Synth()` is asked for after the first report, and the wait after it
  // would let a second one raise the count above 1.
  EXPECT_EXIT(
      {
        const bool loaded =
            LoadAudioLibrariesNamed({kRuntimeLibraries[0], "libquendrel-missing.so.9", kRuntimeLibraries[2]});
        const bool named = AudioLibraryProblem().find("libquendrel-missing.so.9") != std::string::npos;
        SoundSystem sound;
        QSignalSpy problems(&sound, &SoundSystem::Problem);
        const bool opened = sound.WaitUntilOpen();
        QTest::qWaitFor([&] { return problems.count() > 0; }, 5000);
        sound.Synth();
        QTest::qWait(100);
        const bool told = problems.count() == 1 &&
                          problems[0][0].value<SoundProblem>() == SoundProblem::Libraries &&
                          problems[0][1].toString().contains("libquendrel-missing.so.9");
        std::exit(!loaded && named && !opened && told ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SoundSystemTest, ASoundFontThatCannotBeReadIsToldOnce) {
  QTemporaryDir dir;
  const QString gone = dir.filePath("gone.sf2");
  SoundSystem sound(gone);
  QSignalSpy problems(&sound, &SoundSystem::Problem);
  // Sound opens even though the soundfont is missing; only the synth needs it.
  ASSERT_TRUE(sound.WaitUntilOpen());
  sound.Synth();
  ASSERT_TRUE(QTest::qWaitFor([&] { return problems.count() > 0; }, 5000));
  // Asks again after the failure was told, which must not tell it a second time.
  sound.Synth();
  // Runs the event loop so that a repeated report could still arrive before the count is checked.
  QTest::qWait(50);
  ASSERT_EQ(problems.count(), 1);
  EXPECT_EQ(problems[0][0].value<SoundProblem>(), SoundProblem::SoundFont);
  EXPECT_EQ(problems[0][1].toString(), gone);
}

}  // namespace
}  // namespace quendrel::audio
