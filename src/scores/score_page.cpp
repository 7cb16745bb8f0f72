// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/score_page.h"

#include "game/replay.h"
#include "render/fonts.h"
#include "scores/fit_label.h"
#include "scores/recording_file.h"
#include "scores/score_entry.h"
#include "ui/plain_text.h"

#include <QFileDialog>
#include <QLocale>

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace quendrel::scores {
namespace {

// Builds the best-scores page and shows one category of the table at a time. The category buttons
// and a newly entered result both go through HSBClick to ShowBestScores, which refills the same
// five rows and keeps the category in shown_. The buttons of a row work out their slot from shown_
// when they are clicked. A recording, whether from the table or from a file, is first played
// through by PlaysAsRecorded, and only then does watchRequested hand it on.
constexpr int kRows = kSlotsPerCategory;
constexpr int kEntryPixels = 40;
constexpr int kHeadingPixels = 20;
// Wide enough for a typical ten-letter name in the entry font; wider names
// and results are drawn smaller.
constexpr int kNameColumnWidth = 220;
constexpr int kButtonWidth = 80;
// The joker category has the number 10, but its games still have 9 colours.
constexpr int kMostColors = 9;
// The category shown when the page is first built.
constexpr int kStartCategory = 3;
const QColor kNavy(0, 0, 128);

// The component names the language files address; the first name label is
// spelt differently from the others.
const char* const kNameLabels[kRows] = {"Name1", "name2", "name3", "name4", "name5"};

// Callers pass the horizontal alignment only; the vertical centring is added here.
void SetUp(QLabel* label, const QString& objectName, const QFont& font, Qt::Alignment alignment) {
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignVCenter);
}

QLabel* MakeHeading(QWidget* parent, const char* objectName, const QString& text, Qt::Alignment alignment) {
  QLabel* label = ui::NewLabel(text, parent);
  SetUp(label, objectName, render::SerifFont(kHeadingPixels, true, false), alignment);
  return label;
}

QLabel* MakeEntryLabel(QWidget* parent, const QString& objectName, Qt::Alignment alignment) {
  QLabel* label = ui::MakePlain(new TFitLabel(parent));
  SetUp(label, objectName, render::SerifFont(kEntryPixels, true, true), alignment);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  label->setPalette(palette);
  // On the white panel a label would otherwise take the text colour.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

QFrame* MakeRule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

constexpr int kDetailPixels = 14;

// The small text beside an entry. It starts empty, and ShowBestScores fills it for the category
// shown.
QLabel* MakeDetailLabel(QWidget* parent, Qt::Alignment alignment) {
  QLabel* label = ui::NewLabel(QString(), parent);
  label->setFont(render::SerifFont(kDetailPixels, true, false));
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

// Keeps a text under an object name, to be read back with text() at each use, so a changed text
// counts from the next use on. The explicit hide() keeps the label out of sight when the page
// itself is shown.
QLabel* HiddenText(QWidget* parent, const char* objectName, const QString& text) {
  QLabel* label = ui::NewLabel(text, parent, objectName);
  label->hide();
  return label;
}

// Hours and minutes, or minutes and seconds under an hour.
QString Duration(std::int64_t seconds) {
  if (seconds >= 3600) {
    // 3725 seconds give "1:02 h": 3725 / 60 is 62 whole minutes, 62 % 60 leaves 2, padded to two
    // digits. The odd seconds are dropped.
    return QStringLiteral("%1:%2 h").arg(seconds / 3600).arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'));
  }
  // 312 seconds give "5:12 min".
  return QStringLiteral("%1:%2 min").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ButtonCaption(int category) {
  // Each with its mnemonic: Alt and the digit, or J for the joker.
  return category == kJokerCategory ? QStringLiteral("9+&Joker") : "&" + QString::number(category);
}

}  // namespace

// The page is also the QObject parent, so this object is deleted together with it.
TScorePage::TScorePage(TScoreTable& table, QWidget* page) : QObject(page), table_(table), page_(page) {
  watchText_ = HiddenText(page, "WatchLbl", "Watch");
  saveText_ = HiddenText(page, "SaveRecLbl", "Save...");
  olderText_ = HiddenText(page, "OlderLbl", "Recorded with an older version");
  // ShowStatistics fills the five places with one arg call each, and each call takes the lowest
  // number left. A translation may therefore change their order in the text but must keep all
  // five.
  statisticsText_ = HiddenText(page, "StatsLbl",
                               "Games: %1   Time played: %2   Balls: %3   Largest cascade: %4   Best: %5");
  notRecordingText_ = HiddenText(page, "NotRecLbl", "This file is not a recording of this game.");
  saveFailedText_ = HiddenText(page, "SaveFailLbl", "The recording could not be saved.");

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(12);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addWidget(BuildTable(page), 1);
  auto* below = new QHBoxLayout;
  statistics_ = ui::NewLabel(QString(), page, nullptr);
  statistics_->setWordWrap(true);
  below->addWidget(statistics_, 1);
  open_ = new QPushButton("Open &Recording...", page);
  open_->setObjectName("OpenRecBtn");
  connect(open_, &QPushButton::clicked, this, &TScorePage::AskOpenRecording);
  below->addWidget(open_);
  left->addLayout(below);
  layout->addLayout(left, 1);
  layout->addWidget(BuildCategoryButtons(page));
  // Must come last: it fills the rows and the statistics line, presses a category button and reads
  // the hidden texts, all of which are created above.
  HSBClick(kStartCategory);
}

// A white panel with the two headings over a rule and the five rows below.
QWidget* TScorePage::BuildTable(QWidget* page) {
  auto* panel = new QFrame(page);
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // A plain frame lets its parent show through; with automatic filling on, it paints the Base
  // colour behind the labels.
  panel->setBackgroundRole(QPalette::Base);
  panel->setAutoFillBackground(true);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(10, 6, 10, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);
  grid->addWidget(MakeHeading(panel, "Label3", "Name", Qt::AlignLeft), 0, 0);
  grid->addWidget(MakeHeading(panel, "Label4", "Score", Qt::AlignRight), 0, 1);
  grid->addWidget(MakeHeading(panel, "LevelHead", "Level", Qt::AlignRight), 0, 2);
  grid->addWidget(MakeHeading(panel, "DateHead", "Date", Qt::AlignLeft), 0, 3);
  // The rule spans six columns: name, score, level, date and the two buttons.
  grid->addWidget(MakeRule(panel), 1, 0, 1, 6);
  for (int row = 0; row < kRows; ++row) {
    names_[row] = MakeEntryLabel(panel, kNameLabels[row], Qt::AlignLeft);
    names_[row]->setFixedWidth(kNameColumnWidth);
    scores_[row] = MakeEntryLabel(panel, QStringLiteral("Score%1").arg(row + 1), Qt::AlignRight);
    levels_[row] = MakeDetailLabel(panel, Qt::AlignRight);
    dates_[row] = MakeDetailLabel(panel, Qt::AlignLeft);
    watch_[row] = new QPushButton(panel);
    save_[row] = new QPushButton(panel);
    olderRow_[row] = MakeDetailLabel(panel, Qt::AlignLeft);
    olderRow_[row]->setWordWrap(true);
    // The slot is worked out at the click, so one connection serves whichever category is shown.
    // With category 5 shown, the third row (row 2) gives 21 + 2 = 23.
    connect(watch_[row], &QPushButton::clicked, this, [this, row] { Watch(FirstSlot(shown_) + row); });
    connect(save_[row], &QPushButton::clicked, this, [this, row] { AskSaveRecording(row); });
    grid->addWidget(names_[row], row + 2, 0);
    grid->addWidget(scores_[row], row + 2, 1);
    grid->addWidget(levels_[row], row + 2, 2);
    grid->addWidget(dates_[row], row + 2, 3);
    grid->addWidget(watch_[row], row + 2, 4);
    grid->addWidget(save_[row], row + 2, 5);
    // Lies over the cells of both buttons. ShowBestScores shows either the buttons or this label,
    // or neither when the result has no recording.
    grid->addWidget(olderRow_[row], row + 2, 4, 1, 2);
  }
  // The score column takes the spare width, while the name column keeps its fixed one.
  grid->setColumnStretch(1, 1);
  // The rows share the panel's height evenly.
  for (int row = 0; row < kRows; ++row) grid->setRowStretch(row + 2, 1);
  return panel;
}

// One column of buttons, one per category; exactly one is down at a time.
QWidget* TScorePage::BuildCategoryButtons(QWidget* page) {
  auto* box = new QGroupBox("Colors", page);
  box->setObjectName("GroupBox2");
  auto* column = new QVBoxLayout(box);
  column->setSpacing(4);
  for (int i = 0; i < kButtonCount; ++i) {
    const int category = kFirstButton + i;
    auto* button = new QPushButton(ButtonCaption(category), box);
    button->setObjectName(QStringLiteral("HSB%1").arg(category));
    button->setCheckable(true);
    // Exclusion works among buttons with the same parent, which is why each is made inside box.
    button->setAutoExclusive(true);
    button->setFixedWidth(kButtonWidth);
    connect(button, &QPushButton::clicked, this, [this, category] { HSBClick(category); });
    column->addWidget(button);
    buttons_[i] = button;
  }
  return box;
}

QPushButton* TScorePage::CategoryButton(int category) const {
  // The category must be one that has a button. The check is gone from builds without Qt's debug
  // assertions, so callers have to keep to the range themselves.
  Q_ASSERT(category >= kFirstButton && category < kFirstButton + kButtonCount);
  return buttons_[category - kFirstButton];
}

// Refills the rows from the slots of the category, best first. Calling it for the category already
// shown is the way to refresh the page, as Watch and Retranslated do.
void TScorePage::ShowBestScores(int category) {
  const int first = FirstSlot(category);
  for (int row = 0; row < kRows; ++row) {
    const int slot = first + row;
    names_[row]->setText(table_.NameText(slot));
    scores_[row]->setText(QString::number(table_.Score(slot)));
    const auto& details = table_.Details(slot);
    // A result may have no details, and details may have no level; both leave the cell blank.
    levels_[row]->setText(details && details->level ? QString::number(*details->level) : QString());
    // The time is kept in UTC but the player's own date is shown: 2027-01-02T20:31:07Z is already
    // 3 January four hours to the east.
    dates_[row]->setText(details && details->entered.isValid()
                             ? QLocale().toString(details->entered.toLocalTime().date(), QLocale::ShortFormat)
                             : QString());
    const bool recorded = details && !details->recording.isEmpty();
    bool older = older_[slot - 1];
    if (recorded && !older) {
      // Checks only that the recording decodes and has the current rules version. Whether it also
      // plays out as recorded takes a whole replay, which is left to Watch.
      const auto recording = game::DecodeRecording(std::string_view(
          details->recording.constData(), static_cast<std::size_t>(details->recording.size())));
      older = !recording || recording->setup.rulesVersion != game::kRulesVersion;
    }
    // Captions are taken from the hidden labels at every refresh and not once in BuildTable, so
    // Retranslated has only to show the category again.
    watch_[row]->setText(watchText_->text());
    save_[row]->setText(saveText_->text());
    olderRow_[row]->setText(olderText_->text());
    watch_[row]->setVisible(recorded && !older);
    save_[row]->setVisible(recorded && !older);
    olderRow_[row]->setVisible(recorded && older);
  }
  // Set before ShowStatistics, which picks its category by it.
  shown_ = category;
  ShowStatistics();
}

void TScorePage::ShowStatistics() {
  // Indexed by the category number itself, whereas older_ is indexed by slot - 1.
  const TCategoryStatistics& c = table_.Statistics.categories[shown_];
  statistics_->setText(statisticsText_->text()
                           .arg(c.games)
                           .arg(Duration(c.secondsPlayed))
                           .arg(c.balls)
                           .arg(c.largestCascade)
                           .arg(c.bestScore ? QString::number(*c.bestScore) : QStringLiteral("-")));
}

// Switches the ways to start a replay, from a row or from a file. The save buttons stay as they
// are.
void TScorePage::SetWatchEnabled(bool enabled) {
  for (QPushButton* button : watch_) button->setEnabled(enabled);
  open_->setEnabled(enabled);
}

void TScorePage::Retranslated() {
  // Categories count from 1, so zero means that none is shown; FirstSlot(0) would give slot -4.
  if (shown_) ShowBestScores(shown_);
}

// Plays the whole game without showing it and compares the outcome. A recording that does not
// decode gives false without being played.
bool TScorePage::PlaysAsRecorded(const QByteArray& bytes) {
  const auto recording =
      game::DecodeRecording(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return recording && game::PlayHeadless(*recording).matches;
}

// True means that the request was sent; the playing itself is up to whoever receives the signal.
// False covers both a slot without a recording and one whose replay does not match.
bool TScorePage::Watch(int slot) {
  const auto& details = table_.Details(slot);
  if (!details || details->recording.isEmpty()) return false;
  if (!PlaysAsRecorded(details->recording)) {
    // The mark makes the refresh below replace the buttons of the row with the note about an older
    // version.
    older_[slot - 1] = true;
    ShowBestScores(shown_);
    return false;
  }
  emit watchRequested(details->recording, details->name);
  return true;
}

// A file has no row that could carry a note, so failures are told by a message: one text for a
// file that cannot be read as a recording, another for a game that no longer plays as recorded.
bool TScorePage::WatchFile(const QString& path) {
  const auto file = ReadRecordingFile(path);
  if (!file) {
    emit message(notRecordingText_->text());
    return false;
  }
  if (!PlaysAsRecorded(file->recording)) {
    emit message(olderText_->text());
    return false;
  }
  emit watchRequested(file->recording, file->name);
  return true;
}

// Writes the stored recording without replaying it. An empty slot gives false just as a failed
// write does, so AskSaveRecording reports both with the same message.
bool TScorePage::SaveRecording(int slot, const QString& path) const {
  const auto& details = table_.Details(slot);
  if (!details || details->recording.isEmpty()) return false;
  return SaveRecordingFile(path, {details->name, table_.Score(slot), CategoryOf(slot), details->recording});
}

void TScorePage::AskSaveRecording(int row) {
  // Fixed before the dialog opens, so the choice does not depend on what shown_ holds when the
  // dialog closes.
  const int slot = FirstSlot(shown_) + row;
  const QString filter = QStringLiteral("*.%1").arg(kRecordingFileSuffix);
  QString path = QFileDialog::getSaveFileName(page_, saveText_->text(), QString(), filter);
  // An empty path means that the player cancelled, which is no failure and gets no message.
  if (path.isEmpty()) return;
  // A name typed without the suffix gets it here, so that the filter in AskOpenRecording, built
  // from the same suffix, lists the file.
  if (!path.endsWith(QStringLiteral(".%1").arg(kRecordingFileSuffix)))
    path += QStringLiteral(".%1").arg(kRecordingFileSuffix);
  if (!SaveRecording(slot, path)) emit message(saveFailedText_->text());
}

void TScorePage::AskOpenRecording() {
  const QString filter = QStringLiteral("*.%1").arg(kRecordingFileSuffix);
  const QString path = QFileDialog::getOpenFileName(page_, QString(), QString(), filter);
  // The result can be ignored because WatchFile reports its own failures.
  if (!path.isEmpty()) WatchFile(path);
}

void TScorePage::HSBClick(int category) {
  ShowBestScores(category);
  // Needed when the call comes from code and not from a click. setChecked does not emit clicked,
  // so this does not call HSBClick again, and the button that was down is released by the
  // exclusion.
  CategoryButton(category)->setChecked(true);
}

int TScorePage::ChangeScores(std::int32_t score, int colors, bool joker,
                             const std::function<QString()>& askName, TResultDetails known) {
  // Tested before askName is called, so a player whose result does not enter the table is not
  // asked for a name. Any name or date already in known is overwritten below.
  if (!Qualifies(table_, score, colors, joker)) return 0;
  known.name = askName();
  // To the second, as the companion file keeps it.
  known.entered = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
  const int slot = InsertResult(table_, score, colors, joker, known);
  // 9 colours with the joker pass category 9 on the way to their own.
  if (colors >= kFirstButton && colors <= kMostColors) HSBClick(colors);
  // Asks Category and not joker alone, because the joker counts only with 9 colours: 7 colours
  // with the joker stay in category 7.
  if (Category(colors, joker) == kJokerCategory) HSBClick(kJokerCategory);
  return slot;
}

}  // namespace quendrel::scores
