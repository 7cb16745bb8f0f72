#include "audio/sound_page.h"

#include "audio/music_player.h"
#include "audio/sound_system.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out);  // test_files.cpp: readable failures

#include <memory>

namespace quendrel::audio::test {
QByteArray OneNoteMidi(int milliseconds);  // test_files.cpp
bool WriteFile(const QString& path, const QByteArray& bytes);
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
    ASSERT_TRUE(test::WriteFile(ListPath(), (tracks_.join('\n') + '\n').toUtf8()));
    sound_ = std::make_unique<SoundSystem>();
    page_ = std::make_unique<QWidget>();
    sound_page_ = new TSoundPage(page_.get(), *sound_, dir_.path(),
                                 [this](const QString& message) { messages_ << message; });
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

TEST_F(SoundPageTest, ShowsTheListAndStartsSilent) {
  EXPECT_EQ(Shown(), tracks_);
  EXPECT_EQ(sound_page_->MusicIndex(), 4);
  EXPECT_EQ(Playing(), QString());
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
  ASSERT_TRUE(QFile::remove(ListPath()));
  QFileDialog* dialog = sound_page_->MidiAddDialog;
  QTimer::singleShot(0, dialog, [dialog, added, choose = GetParam().choose] {
    if (!choose) return dialog->reject();
    dialog->selectFile(added);
    static_cast<QDialog*>(dialog)->accept();  // the file dialog's own check that the file exists
  });
  sound_page_->Button6Click();
  QStringList expected = tracks_;
  if (GetParam().choose) expected << added;
  EXPECT_EQ(FileLines(), expected);
  EXPECT_EQ(Shown(), expected);
}

INSTANTIATE_TEST_SUITE_P(Dialog, SoundPageAddTest,
                         ::testing::Values(AddCase{"Cancelled", false}, AddCase{"Chosen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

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
