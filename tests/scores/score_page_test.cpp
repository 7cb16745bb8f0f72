// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_page.h"

#include "game/game_recording.h"
#include "game/random_source.h"
#include "golden_replays.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace quendrel::scores {
namespace {

// Drives the score page through its widgets, without a visible window: tests find buttons and
// labels by object name, click or call the page, and compare what the labels show with the table.
// Page and fixture share one table, so a test can edit it directly, but the labels follow only
// when a category is shown again. Results and recorded games go through the page's own methods,
// checked by return value, labels and signal. The object names below are matched by exact case,
// and only the first has a capital.
const char* const kNameLabels[] = {"Name1", "name2", "name3", "name4", "name5"};

// Member order matters: the table and the sheet must exist before the page is built from them, and
// since members are destroyed in reverse, the table outlives the widgets that show it.
class ScorePageTest : public ::testing::Test {
 protected:
  ScorePageTest() : table_(Defaults()), page_(new TScorePage(table_, &sheet_)) {
    sheet_.setObjectName("ScoreTabSheet");
  }

  static TScoreTable Defaults() {
    game::SeededRandom random(11);
    return DefaultScoreTable(random);
  }

  // Gives null for a name that is not there. The other helpers use the result unchecked, so a
  // renamed button crashes them; the test of the controls checks for null first.
  QPushButton* Button(int category) const {
    return sheet_.findChild<QPushButton*>(QStringLiteral("HSB%1").arg(category));
  }
  QString NameShown(int row) const { return sheet_.findChild<QLabel*>(kNameLabels[row])->text(); }
  // Rows count from 0, the object names from 1: row 0 is "Score1".
  QString ScoreShown(int row) const {
    return sheet_.findChild<QLabel*>(QStringLiteral("Score%1").arg(row + 1))->text();
  }
  // The only button down, or 0.
  int CategoryDown() const {
    int down = 0;
    for (int category = 2; category <= 10; ++category) {
      if (!Button(category)->isChecked()) continue;
      // A second button down also gives 0, so comparing the result with a category proves both
      // that it is down and that it is alone.
      if (down != 0) return 0;
      down = category;
    }
    return down;
  }
  // Reads the table as it is now, so it also fails when the labels still show values from before
  // an edit.
  void ExpectShows(int category) const {
    SCOPED_TRACE(testing::Message() << "category " << category);
    for (int row = 0; row < kSlotsPerCategory; ++row) {
      EXPECT_EQ(NameShown(row), table_.NameText(FirstSlot(category) + row));
      EXPECT_EQ(ScoreShown(row), QString::number(table_.Score(FirstSlot(category) + row)));
    }
  }

  TScoreTable table_;
  QWidget sheet_;
  TScorePage* page_;
};

TEST_F(ScorePageTest, ControlsCarryTheirNamesAndCaptions) {
  EXPECT_EQ(sheet_.findChild<QLabel*>("Label3")->text(), "Name");
  EXPECT_EQ(sheet_.findChild<QLabel*>("Label4")->text(), "Score");
  const auto* box = sheet_.findChild<QGroupBox*>("GroupBox2");
  EXPECT_EQ(box->title(), "Colors");
  // Alt and the digit chooses a category, Alt+J the joker.
  const char* captions[] = {"&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "9+&Joker"};
  for (int category = 2; category <= 10; ++category) {
    ASSERT_NE(Button(category), nullptr) << category;
    // Categories start at 2, hence the shift: the last caption, at index 8, belongs to category
    // 10.
    EXPECT_EQ(Button(category)->text(), captions[category - 2]);
    EXPECT_EQ(Button(category)->parentWidget(), box) << category;
  }
  // "2" stands directly above "3".
  EXPECT_EQ(box->layout()->indexOf(Button(2)) + 1, box->layout()->indexOf(Button(3)));
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    const QLabel* name = sheet_.findChild<QLabel*>(kNameLabels[row]);
    const QLabel* score = sheet_.findChild<QLabel*>(QStringLiteral("Score%1").arg(row + 1));
    // Has to stop the test, because the lines below use both pointers.
    ASSERT_TRUE(name && score) << row;
    EXPECT_EQ(name->font().pixelSize(), 40);
    EXPECT_TRUE(name->font().bold() && name->font().italic());
    EXPECT_EQ(score->font(), name->font());
    EXPECT_TRUE(score->alignment() & Qt::AlignRight);
    EXPECT_EQ(name->minimumWidth(), name->maximumWidth());  // a fixed column
  }
}

TEST_F(ScorePageTest, StartsOnThreeColoursFromTheTable) {
  EXPECT_EQ(CategoryDown(), 3);
  EXPECT_EQ(page_->ShownCategory(), 3);
  ExpectShows(3);
  EXPECT_EQ(NameShown(0), "anonymous");
}

TEST_F(ScorePageTest, FitsTheOptionsDialogPage) {
  // The layout can tell its minimum size without the sheet being shown.
  const QSize needed = sheet_.layout()->minimumSize();
  EXPECT_LE(needed.width(), 580);
  EXPECT_LE(needed.height(), 330);
}

TEST_F(ScorePageTest, ClickingAButtonShowsItsCategoryAndLeavesOnlyItDown) {
  // These edits go into the table behind the page's back; clicking the category is what brings
  // them to the labels.
  table_.SetScore(FirstSlot(7) + 2, -42);
  // Exactly ten bytes, so the whole tag is stored and nothing of it is lost to the name limit.
  table_.SetName(FirstSlot(7) + 2, "<b>Eve</b>");
  table_.SetNameText(FirstSlot(2) + 1, QString::fromUtf8("Łukasz"));
  table_.SetName(FirstSlot(2) + 4, "M\xFCller");
  for (int category : {7, 10, 2, 3}) {
    Button(category)->click();
    EXPECT_EQ(CategoryDown(), category);
    ExpectShows(category);
  }
  Button(2)->click();
  EXPECT_EQ(NameShown(1), QString::fromUtf8("Łukasz"));
  EXPECT_EQ(NameShown(4), QString::fromUtf8("Müller"));
  Button(7)->click();
  EXPECT_EQ(ScoreShown(2), "-42");
  // Names are shown as typed, never as markup.
  EXPECT_EQ(sheet_.findChild<QLabel*>("name3")->textFormat(), Qt::PlainText);
}

TEST_F(ScorePageTest, QualifyingResultAsksForTheNameAndSwitchesToItsCategory) {
  const struct {
    int colors;
    bool joker;
    int shown;
  } cases[] = {{9, true, 10}, {9, false, 9}, {6, true, 6}, {3, false, 3}, {2, true, 2}};
  // The cases share one table, but each plays in a category of its own, so earlier winners don't
  // get in the way.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << (c.joker ? "+joker" : ""));
    // None of the cases has five colours, so the page must really switch each time.
    Button(5)->click();
    int asked = 0;
    // Better than every default on either side: below the twenty millions where lower wins, far
    // above 30 where higher wins.
    const std::int32_t best = c.colors <= 4 ? -1 : 1000000;
    // The name comes from a callback so that the player is asked only once the result is known to
    // qualify.
    const int slot = page_->ChangeScores(best, c.colors, c.joker, [&] {
      ++asked;
      return QStringLiteral("Winner");
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(slot, FirstSlot(Category(c.colors, c.joker)));
    EXPECT_EQ(CategoryDown(), c.shown);
    EXPECT_EQ(NameShown(0), "Winner");
    EXPECT_EQ(ScoreShown(0), QString::number(best));
  }
}

TEST_F(ScorePageTest, ResultThatDoesNotQualifyAsksNothingAndChangesNothing) {
  // A category other than the one played, so a wrong switch to 9 would show.
  Button(4)->click();
  const TScoreTable before = table_;
  bool asked = false;
  // Equal to the last entry is the closest result that still fails; by default this is 10 - 4 = 6.
  const int fifthOf9 = table_.Score(LastSlot(9));
  EXPECT_EQ(page_->ChangeScores(fifthOf9, 9, false,
                                [&] {
                                  asked = true;
                                  return QString();
                                }),
            0);
  EXPECT_FALSE(asked);
  EXPECT_EQ(table_, before);
  EXPECT_EQ(CategoryDown(), 4);
}

// Each row shows the level reached and the date where they are known, and
// "Watch" and "Save..." where it has its game; Watch hands the game on.
TEST_F(ScorePageTest, RowsShowLevelDateAndWatchForARecordedGame) {
  const game::GameRecording r = game::testing::PlayRobotGame(11, 1, 6, false, false, 30'000);
  TResultDetails recorded;
  recorded.name = "Ada";
  recorded.level = 7;
  recorded.entered = QDateTime(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC);
  recorded.recording = QByteArray::fromStdString(game::EncodeRecording(r));
  table_.SetDetails(FirstSlot(6) + 1, recorded);
  // Keeps the date but loses level and game. That is why the date is expected twice below, and the
  // level and the two buttons once.
  TResultDetails plain = recorded;
  plain.name = "Bo";
  plain.level.reset();
  plain.recording.clear();
  table_.SetDetails(FirstSlot(6) + 2, plain);
  // The details were set directly in the table, so the page has to show category 6 to pick them
  // up.
  page_->HSBClick(6);
  // The argument is a null pointer that only carries the widget type and is never followed.
  const auto visibleTexts = [this](auto* type) {
    QStringList texts;
    using T = std::remove_pointer_t<decltype(type)>;
    for (T* w : sheet_.findChildren<T*>()) {
      // The sheet is never shown, so isVisible would be false for everything; this asks whether
      // the widget would show if the sheet did.
      if (w->isVisibleTo(&sheet_)) texts << w->text();
    }
    return texts;
  };
  const QStringList labels = visibleTexts(static_cast<QLabel*>(nullptr));
  // Counts whole texts equal to "7", so a score or date that merely contains the digit does not
  // matter.
  EXPECT_EQ(labels.count("7"), 1);
  EXPECT_EQ(labels.count(QLocale().toString(QDate(2026, 12, 24), QLocale::ShortFormat)), 2);
  const QStringList buttons = visibleTexts(static_cast<QPushButton*>(nullptr));
  EXPECT_EQ(buttons.count("Watch"), 1);
  EXPECT_EQ(buttons.count("Save..."), 1);

  QSignalSpy watched(page_, &TScorePage::watchRequested);
  EXPECT_FALSE(page_->Watch(FirstSlot(6) + 2));  // no game kept
  EXPECT_TRUE(page_->Watch(FirstSlot(6) + 1));
  // One signal after two calls: the refused one must not have sent any.
  ASSERT_EQ(watched.count(), 1);
  EXPECT_EQ(watched.at(0).at(0).toByteArray(), recorded.recording);
  EXPECT_EQ(watched.at(0).at(1).toString(), "Ada");
  // Not over a game under way.
  page_->SetWatchEnabled(false);
  // The search also finds hidden buttons, so the rows without a game are checked too.
  for (QPushButton* b : sheet_.findChildren<QPushButton*>()) {
    if (b->text() == "Watch" || b->objectName() == "OpenRecBtn") EXPECT_FALSE(b->isEnabled());
  }
}

}  // namespace
}  // namespace quendrel::scores
