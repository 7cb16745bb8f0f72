// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with hostile or damaged files in the program folder: each case
// must still give a game window, without a hang (the test's time-out) and
// without a burst of memory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <functional>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/splash_window.h"
#include "files/ini_file.h"
#include "game/random_source.h"
#include "scores/score_file.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

// Drives the game's start-up once per row of a table of damaged program folders. For each row,
// prepare fills a fresh temporary folder, which then becomes the program folder before an
// Application is built, the splash button is clicked and the row's own check, if it has one, looks
// at the windows. Peak memory is read before and after. The reading is the process's high-water
// mark, so the difference shows only growth beyond what earlier code had already reached.
long PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Makes missing parent folders first, so a case can name a nested path. A failed assertion leaves
// only this helper; the caller carries on.
void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so a
// plain open at start-up would hang.
void MakeFifo(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// The shipped skin "main" with some keys of its description changed.
void ShippedSkinWith(const QString& folder, const std::function<void(files::IniFile&)>& change) {
  const QDir shipped(QUENDREL_PROGRAM_DIR "skins/main");
  QDir().mkpath(folder + "/skins/main");
  for (const QString& name : shipped.entryList(QDir::Files)) {
    QFile::copy(shipped.filePath(name), folder + "/skins/main/" + name);
  }
  files::IniFile description(folder + "/skins/main/skin.ini");
  change(description);
  ASSERT_TRUE(description.UpdateFile());
}

// Options comes last, so its level is found only by a reader that gets through every section
// before it. With a count of 40000 the text is 988,908 bytes.
QByteArray ManySections(int count) {
  QByteArray text;
  for (int n = 0; n < count; ++n) text += "[Section" + QByteArray::number(n) + "]\nkey=value\n";
  return text + "[Options]\nLevel=7\n";
}

struct HostileCase {
  const char* name;
  std::function<void(const QString& folder)> prepare;
  // May be empty.
  std::function<void(const Application& windows)> check;  // beyond "a window came up"
};

// A stored level of 7 differs from the default 1, so the checks can tell settings that were read
// from settings that were passed over.
const HostileCase kCases[] = {
    {"SettingsWithByteOrderMark",
     [](const QString& f) { Write(f + "/quendrel.ini", "\xEF\xBB\xBF[Options]\nLevel=7\n"); },
     [](const Application& w) { EXPECT_EQ(w.Form1->GameState.Level, 7); }},
    {"SettingsOfFortyThousandSections",
     [](const QString& f) { Write(f + "/quendrel.ini", ManySections(40000)); },
     [](const Application& w) { EXPECT_EQ(w.Form1->GameState.Level, 7); }},
    {"SettingsFileIsAFifo", [](const QString& f) { MakeFifo(f + "/quendrel.ini"); },
     [](const Application& w) { EXPECT_EQ(w.Form1->GameState.Level, 1); }},
    {"LanguageFileIsAFifo", [](const QString& f) { MakeFifo(f + "/lang/zz.lng"); }, nullptr},
    {"BestScoresOf999Bytes",
     [](const QString& f) {
       game::SeededRandom random(2);
       scores::TScoreTable table = scores::DefaultScoreTable(random);
       // 77 differs from the slot's default of 1, so a default found there later cannot be the
       // saved value.
       table.SetScore(50, 77);
       ASSERT_TRUE(scores::SaveBestScores(f + "/quendrel.bs", table));
       QFile::resize(f + "/quendrel.bs", 999);
     },
     [](const Application& w) {
       EXPECT_EQ(w.bmpForm->BestScores.Score(49), 2);  // whole: kept (its default too)
       EXPECT_EQ(w.bmpForm->BestScores.Score(50), 1);  // cut: the default, not garbage
     }},
    {"BestScoresIsAFolder", [](const QString& f) { QDir(f).mkdir("quendrel.bs"); },
     [](const Application& w) { EXPECT_EQ(w.bmpForm->BestScores.Score(50), 1); }},
    {"SkinAsksForAHugePanelBackground",
     [](const QString& f) {
       ShippedSkinWith(f, [](files::IniFile& ini) {
         // At 4 bytes a pixel, 30000 x 30000 would take about 3,433 MiB, far over the test's limit
         // of 256 MiB.
         ini.WriteInteger("rbg", "width", 30000);
         ini.WriteInteger("rbg", "height", 30000);
       });
     },
     nullptr},
    {"SkinWithExtremeCoordinates",
     [](const QString& f) {
       ShippedSkinWith(f, [](files::IniFile& ini) {
         for (const char* key : {"src1left", "src1top", "dstleft", "dsttop"}) {
           // At the ends of the int range, adding a width or negating a coordinate in 32 bits
           // would overflow.
           ini.WriteInteger("abouticn", key, INT32_MIN);
           ini.WriteInteger("playbtn", key, INT32_MAX);
         }
         ini.WriteInteger("balls", "width", INT32_MAX);
       });
     },
     nullptr},
    {"MusicListNamesADeviceAFifoAndAFolder",
     [](const QString& f) {
       Write(f + "/quendrel.ini", "[Sound]\nMusic=1\n");
       MakeFifo(f + "/fifo.mid");
       QDir(f).mkdir("folder.mid");
       // Reading /dev/zero never reaches an end, the FIFO has no writer, and the folder holds no
       // music data.
       Write(f + "/music.ini", ("/dev/zero\n" + f + "/fifo.mid\n" + f + "/folder.mid\n").toUtf8());
     },
     nullptr},
};

class HostileStartTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStartTest, AWindowComesUpWithoutABurstOfMemory) {
  QTemporaryDir dir;
  GetParam().prepare(dir.path());
  settings::SetProgramDir(dir.path());
  // Error boxes are answered at once; the cases here need none, but a box
  // must not stall the test.
  QStringList boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      boxes << box->windowTitle();
      box->close();
    }
  });
  // Started before the Application exists, so that a box opened during its construction is
  // answered too: a modal box's own event loop still runs timers.
  answer.start(10);
  // Taken after prepare, so the memory used to build the files is not counted.
  const long before = PeakMemoryKiB();
  {
    Application windows;
    windows.ShowSplash();
    windows.Form4->Button1->click();
    EXPECT_TRUE(windows.Form1->isVisible());
    // Calling an empty std::function would throw.
    if (GetParam().check) GetParam().check(windows);
    QApplication::processEvents();
  }
  EXPECT_LT(PeakMemoryKiB() - before, 256 * 1024) << "peak memory grew by more than 256 MiB";
  // The temporary folder is deleted when the test returns, so later tests must not be left
  // pointing at it.
  settings::SetProgramDir(QString());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileStartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quendrel::app
