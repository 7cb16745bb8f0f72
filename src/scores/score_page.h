// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The best-scores page of the options dialog: the five best results of one
// colour category (name, score, level reached and date where known, and for
// a result with its recording the buttons "Watch" and "Save..."), what has
// been played in the category, "Open Recording...", and the "Colors"
// buttons that choose the category.

#include "scores/score_table.h"

#include <QByteArray>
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

  // Takes the texts of the hidden labels after a change of language.
  void Retranslated();

  // "Watch" on a row, or a recording opened from a file: a recording that
  // plays as recorded is handed on (watchRequested); one that does not, or
  // was made by other rules, is marked "Recorded with an older version" and
  // false is returned.
  bool Watch(int slot);
  bool WatchFile(const QString& path);
  // "Save..." on a row: the recording written to path; false when it cannot be.
  bool SaveRecording(int slot, const QString& path) const;
  // Whether "Watch" and "Open Recording..." may be used (not while a game is
  // under way).
  void SetWatchEnabled(bool enabled);
  // Whether the row of slot is known not to play as recorded.
  bool MarkedOlder(int slot) const { return older_[slot - 1]; }

 signals:
  // A recording (compact form) to be watched in the game window; name, the
  // player's, for the window to show.
  void watchRequested(const QByteArray& recording, const QString& name);
  // A message for the player (a file that is not a recording, a save that failed).
  void message(const QString& text);

 private:
  static constexpr int kFirstButton = 2;
  static constexpr int kButtonCount = 9;  // categories 2 .. 10

  QWidget* BuildTable(QWidget* page);
  QWidget* BuildCategoryButtons(QWidget* page);
  QPushButton* CategoryButton(int category) const;
  void ShowStatistics();
  void AskSaveRecording(int row);
  void AskOpenRecording();
  // Whether the recording plays as recorded with these rules.
  static bool PlaysAsRecorded(const QByteArray& recording);

  TScoreTable& table_;
  QWidget* page_;
  std::array<QLabel*, 5> names_{};
  std::array<QLabel*, 5> scores_{};
  std::array<QLabel*, 5> levels_{};
  std::array<QLabel*, 5> dates_{};
  std::array<QPushButton*, 5> watch_{};
  std::array<QPushButton*, 5> save_{};
  std::array<QLabel*, 5> olderRow_{};
  std::array<bool, kSlotCount> older_{};
  QLabel* statistics_ = nullptr;
  QPushButton* open_ = nullptr;
  // Hidden labels that keep translatable texts.
  QLabel* watchText_ = nullptr;
  QLabel* saveText_ = nullptr;
  QLabel* olderText_ = nullptr;
  QLabel* statisticsText_ = nullptr;
  QLabel* notRecordingText_ = nullptr;
  QLabel* saveFailedText_ = nullptr;
  std::array<QPushButton*, kButtonCount> buttons_{};
  int shown_ = 0;
};

}  // namespace quendrel::scores
