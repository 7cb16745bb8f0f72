#include "scores/score_page.h"

#include "game/random_source.h"
#include "scores/score_entry.h"
#include "scores/score_file.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace quendrel::scores {
namespace {

const char* const kNameLabels[] = {"Name1", "name2", "name3", "name4", "name5"};

class ScorePageTest : public ::testing::Test {
 protected:
  ScorePageTest() : table_(Defaults()), page_(new TScorePage(table_, &sheet_)) {
    sheet_.setObjectName("ScoreTabSheet");
  }

  static TScoreTable Defaults() {
    game::SeededRandom random(11);
    return DefaultScoreTable(random);
  }

  QPushButton* Button(int category) const {
    return sheet_.findChild<QPushButton*>(QStringLiteral("HSB%1").arg(category));
  }
  QString NameShown(int row) const { return sheet_.findChild<QLabel*>(kNameLabels[row])->text(); }
  QString ScoreShown(int row) const {
    return sheet_.findChild<QLabel*>(QStringLiteral("Score%1").arg(row + 1))->text();
  }
  // The only button down, or 0.
  int CategoryDown() const {
    int down = 0;
    for (int category = 2; category <= 10; ++category) {
      if (!Button(category)->isChecked()) continue;
      if (down != 0) return 0;
      down = category;
    }
    return down;
  }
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
    EXPECT_EQ(Button(category)->text(), captions[category - 2]);
    EXPECT_EQ(Button(category)->parentWidget(), box) << category;
  }
  // "2" stands directly above "3".
  EXPECT_EQ(box->layout()->indexOf(Button(2)) + 1, box->layout()->indexOf(Button(3)));
  for (int row = 0; row < kSlotsPerCategory; ++row) {
    const QLabel* name = sheet_.findChild<QLabel*>(kNameLabels[row]);
    const QLabel* score = sheet_.findChild<QLabel*>(QStringLiteral("Score%1").arg(row + 1));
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
  const QSize needed = sheet_.layout()->minimumSize();
  EXPECT_LE(needed.width(), 580);
  EXPECT_LE(needed.height(), 330);
}

TEST_F(ScorePageTest, ClickingAButtonShowsItsCategoryAndLeavesOnlyItDown) {
  table_.SetScore(FirstSlot(7) + 2, -42);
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
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << (c.joker ? "+joker" : ""));
    Button(5)->click();
    int asked = 0;
    const std::int32_t best = c.colors <= 4 ? -1 : 1000000;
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
  Button(4)->click();
  const TScoreTable before = table_;
  bool asked = false;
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

}  // namespace
}  // namespace quendrel::scores
