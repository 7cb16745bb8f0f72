// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/sound_page.h"

#include "audio/music_player.h"
#include "audio/sound_system.h"
#include "files/data_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out);  // test_files.cpp: readable failures

#include <memory>

#include <sys/resource.h>

namespace quendrel::audio::test {
QByteArray OneNoteMidi(int milliseconds);  // test_files.cpp
QByteArray SilentMidi();
bool WriteFile(const QString& path, const QByteArray& bytes);
bool MakeFifo(const QString& path);
bool WriteGrown(const QString& path, const QByteArray& bytes, qint64 size);
}  // namespace quendrel::audio::test

namespace quendrel::audio {
namespace {

// A program folder with three long tracks in its play list, and the page
// built on it.
class SoundPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) {
      tracks_ << dir_.filePath(name);
      ASSERT_TRUE(test::WriteFile(tracks_.back(), test::OneNoteMidi(30000)));
    }
    sound_ = std::make_unique<SoundSystem>();
    BuildPage(tracks_);
  }
  // A new page (and music player) on a program folder listing `entries`,
  // with its controls made unless `controls` is false.
  void BuildPage(const QStringList& entries, bool controls = true) {
    page_.reset();  // only one music player at a time
    ASSERT_TRUE(test::WriteFile(ListPath(), (entries.join('\n') + '\n').toUtf8()));
    page_ = std::make_unique<QWidget>();
    sound_page_ = new TSoundPage(page_.get(), *sound_, dir_.path(),
                                 [this](const QString& message) { messages_ << message; });
    if (controls) sound_page_->BuildControls();
  }
  void TearDown() override {
    page_.reset();  // the sound page and its player go with it
    sound_.reset();
  }

  QString ListPath() const { return dir_.filePath("music.ini"); }
  QStringList FileLines() const {
    QFile file(ListPath());
    if (!file.open(QIODevice::ReadOnly)) return {"<missing>"};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QStringList Shown() const {
    QStringList items;
    for (int i = 0; i < sound_page_->MusicBox->count(); ++i) {
      items << sound_page_->MusicBox->item(i)->text();
    }
    return items;
  }
  QString Playing() const {
    return sound_page_->MidiPlayer->IsPlaying() ? sound_page_->MidiPlayer->FileName() : QString();
  }
  void SetMusic(bool on) {
    sound_page_->Music->setChecked(on);
    QTest::qWait(50);  // lets the notifications of stopped plays arrive
  }

  QTemporaryDir dir_;
  QStringList tracks_;
  QStringList messages_;
  std::unique_ptr<SoundSystem> sound_;
  std::unique_ptr<QWidget> page_;
  TSoundPage* sound_page_ = nullptr;
};

int FileDialogs() {
  int count = 0;
  for (QWidget* widget : QApplication::allWidgets()) count += qobject_cast<QFileDialog*>(widget) != nullptr;
  return count;
}

TEST_F(SoundPageTest, ShowsTheListAndStartsSilent) {
  EXPECT_EQ(Shown(), tracks_);
  EXPECT_EQ(sound_page_->MusicIndex(), 4);
  EXPECT_EQ(Playing(), QString());
  EXPECT_EQ(FileDialogs(), 0) << "a file dialog reads Qt's settings and lists some folder";
}

// Checking the box, by the player or by code, starts the next track;
// unchecking stops it. The stop's late notification must not skip a track
// when the box is checked again.
TEST_F(SoundPageTest, MusicBoxStartsAndStopsTheMusic) {
  SetMusic(true);
  EXPECT_EQ(Playing(), tracks_[0]);
  SetMusic(false);
  EXPECT_EQ(Playing(), QString());
  SetMusic(true);
  EXPECT_EQ(Playing(), tracks_[1]);
  // Off and on again before the stop's notification arrives.
  sound_page_->Music->setChecked(false);
  SetMusic(true);
  EXPECT_EQ(Playing(), tracks_[2]);
  EXPECT_EQ(sound_page_->MusicIndex(), 2);
}

// The music runs before the controls are made; once made, they show the
// switches, the list as the music left it and the problems noted.
TEST_F(SoundPageTest, TheMusicRunsBeforeTheControlsAreMade) {
  QFile::remove(tracks_[0]);
  BuildPage(tracks_, false);
  EXPECT_EQ(sound_page_->Music, nullptr);
  sound_page_->SetMusic(true);
  sound_page_->SetEffects(true);
  sound_page_->ShowProblem("no sound font");
  QTest::qWait(50);
  EXPECT_EQ(Playing(), tracks_[2]);  // as with the controls (see below)

  sound_page_->BuildControls();
  EXPECT_TRUE(sound_page_->Music->isChecked());
  EXPECT_TRUE(sound_page_->Effects->isChecked());
  EXPECT_EQ(Shown(), tracks_.mid(1));
  EXPECT_EQ(sound_page_->Problems->text(), "no sound font");
  EXPECT_FALSE(sound_page_->Problems->isHidden());
  EXPECT_EQ(Playing(), tracks_[2]) << "making the controls is no change of the switch";
  sound_page_->Effects->setChecked(false);
  EXPECT_FALSE(sound_page_->EffectsOn());
  SetMusic(false);
  EXPECT_EQ(Playing(), QString());
}

TEST_F(SoundPageTest, UnplayableEntryIsDroppedFromTheListNotFromTheFile) {
  QFile::remove(tracks_[0]);
  SetMusic(true);
  EXPECT_EQ(Playing(), tracks_[2]);
  EXPECT_EQ(Shown(), tracks_.mid(1));
  EXPECT_EQ(FileLines(), tracks_);
}

TEST_F(SoundPageTest, ClearEmptiesListAndFileWhileTheTrackPlaysOn) {
  SetMusic(true);
  sound_page_->Button5->click();
  EXPECT_EQ(Shown(), QStringList());
  EXPECT_EQ(QFile(ListPath()).size(), 0);
  EXPECT_EQ(Playing(), tracks_[0]);
}

// "Add" saves the list whether a file was chosen or not.
struct AddCase {
  const char* name;
  bool choose;
};

void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class SoundPageAddTest : public SoundPageTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(SoundPageAddTest, AddSavesTheList) {
  const QString added = dir_.filePath("d.mid");
  ASSERT_TRUE(test::WriteFile(added, test::OneNoteMidi(1000)));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("music"));
  ASSERT_TRUE(QFile::remove(ListPath()));
  QString startedIn;
  sound_page_->MidiAddDialogHook = [&](QFileDialog& dialog) {
    startedIn = dialog.directory().absolutePath();
    QTimer::singleShot(0, &dialog, [&dialog, added, choose = GetParam().choose] {
      if (!choose) return dialog.reject();
      dialog.selectFile(added);
      static_cast<QDialog&>(dialog).accept();  // the file dialog's own check that the file exists
    });
  };
  sound_page_->Button6->click();
  QStringList expected = tracks_;
  if (GetParam().choose) expected << added;
  EXPECT_EQ(FileLines(), expected);
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(startedIn, dir_.filePath("music"));
  EXPECT_EQ(FileDialogs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dialog, SoundPageAddTest,
                         ::testing::Values(AddCase{"Cancelled", false}, AddCase{"Chosen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries that are no music file, or one that cannot be heard: each is
// tried once, without reading what is not a file of music, and the list
// does not cycle.
struct HostileCase {
  const char* name;
  QString (*make)(const QDir& dir);  // gives the entry, empty when it could not be made
  int plays;                         // accepted plays
  bool kept;                         // still on the list shown
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

QString Made(bool made, const QString& path) { return made ? path : QString(); }

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class SoundPageHostileTest : public SoundPageTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(SoundPageHostileTest, EntryIsTriedOnce) {
  const QString entry = GetParam().make(QDir(dir_.path()));
  ASSERT_FALSE(entry.isEmpty());
  BuildPage({entry});
  QSignalSpy finished(sound_page_->MidiPlayer, &MusicPlayer::Finished);
  const long peakBefore = PeakMemoryKb();
  SetMusic(true);
  // A play that fails ends within a second; the list would have started it
  // again well within another.
  const int plays = GetParam().plays;
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= plays; }, 5000));
  if (plays > 0) QTest::qWait(1000);
  EXPECT_EQ(sound_page_->MidiPlayer->LatestPlay(), plays);
  EXPECT_EQ(Playing(), QString());
  EXPECT_EQ(Shown(), GetParam().kept ? QStringList{entry} : QStringList());
  EXPECT_EQ(FileLines(), QStringList{entry});
  EXPECT_LT(PeakMemoryKb() - peakBefore, 64 * 1024) << "kB more at the peak";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SoundPageHostileTest,
    ::testing::Values(
        HostileCase{"DevZero", [](const QDir&) { return QString("/dev/zero"); }, 0, false},
        HostileCase{"Fifo",
                    [](const QDir& dir) {
                      return Made(test::MakeFifo(dir.filePath("fifo.mid")), dir.filePath("fifo.mid"));
                    },
                    0, false},
        HostileCase{"Folder",
                    [](const QDir& dir) { return Made(dir.mkdir("folder.mid"), dir.filePath("folder.mid")); },
                    0, false},
        // A playable track, but past the size cap.
        HostileCase{"Oversized",
                    [](const QDir& dir) {
                      const QString path = dir.filePath("big.mid");
                      return Made(test::WriteGrown(path, test::OneNoteMidi(30000), files::kMidiFileCap + 1),
                                  path);
                    },
                    0, false},
        HostileCase{"EmptyFile",
                    [](const QDir& dir) {
                      return Made(test::WriteFile(dir.filePath("empty.mid"), {}), dir.filePath("empty.mid"));
                    },
                    0, false},
        // A valid file without a note: it plays, for no time.
        HostileCase{"SilentTrack",
                    [](const QDir& dir) {
                      return Made(test::WriteFile(dir.filePath("silent.mid"), test::SilentMidi()),
                                  dir.filePath("silent.mid"));
                    },
                    1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Tracks shorter than a second are heard: the list plays on round and round.
TEST_F(SoundPageTest, ListOfShortTracksKeepsLooping) {
  QStringList entries;
  for (const char* name : {"short1.mid", "short2.mid"}) {
    entries << dir_.filePath(name);
    ASSERT_TRUE(test::WriteFile(entries.back(), test::OneNoteMidi(200)));
  }
  BuildPage(entries);
  QSignalSpy finished(sound_page_->MidiPlayer, &MusicPlayer::Finished);
  SetMusic(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 6; }, 10000)) << finished.count();
  for (const QList<QVariant>& end : finished) EXPECT_FALSE(end[1].toBool()) << "a short track failed";
  EXPECT_EQ(Shown(), entries);
  SetMusic(false);
}

TEST_F(SoundPageTest, FailedSaveIsReportedAndTheListKeepsItsChange) {
  ASSERT_TRUE(QFile::remove(ListPath()));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("music.ini"));
  sound_page_->Button5->click();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QDir::toNativeSeparators(ListPath())));
  EXPECT_EQ(Shown(), QStringList());
}

}  // namespace
}  // namespace quendrel::audio
