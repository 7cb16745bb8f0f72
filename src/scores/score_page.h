#pragma once
// The best-scores page of the options dialog: the five best names and results
// of one colour category, and the "Colors" buttons that choose the category.

#include "scores/score_table.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace quendrel::scores {

class TScorePage : public QObject {
  Q_OBJECT
 public:
  // Builds the controls on page (the dialog's "ScoreTabSheet", which must not
  // have a layout yet) and shows category 3. The page owns this object; the
  // table must outlive it.
  TScorePage(TScoreTable& table, QWidget* page);

  // Writes slots 5k-4 .. 5k into the name and score labels (k = 2 .. 10).
  void ShowBestScores(int category);
  // The handler of button HSBk: shows category k and sets that button down.
  void HSBClick(int category);

  // The end of a game: a qualifying result asks askName() for the player's
  // name, enters the table with what the game knows of it (known, with the
  // name and the time of entry, now, added) and switches the page to its
  // category. A result that does not qualify changes nothing and asks
  // nothing. Returns the slot the result went into, or 0.
  int ChangeScores(std::int32_t score, int colors, bool joker, const std::function<QString()>& askName,
                   TResultDetails known = {});

  // The category on the page now.
  int ShownCategory() const { return shown_; }

 private:
  static constexpr int kFirstButton = 2;
  static constexpr int kButtonCount = 9;  // categories 2 .. 10

  QWidget* BuildTable(QWidget* page);
  QWidget* BuildCategoryButtons(QWidget* page);
  QPushButton* CategoryButton(int category) const;

  TScoreTable& table_;
  std::array<QLabel*, 5> names_{};
  std::array<QLabel*, 5> scores_{};
  std::array<QPushButton*, kButtonCount> buttons_{};
  int shown_ = 0;
};

}  // namespace quendrel::scores
