#include "scores/score_page.h"

#include "render/fonts.h"
#include "scores/fit_label.h"
#include "scores/score_entry.h"
#include "ui/plain_text.h"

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

constexpr int kRows = kSlotsPerCategory;
constexpr int kEntryPixels = 40;
constexpr int kHeadingPixels = 20;
// Wide enough for a typical ten-letter name in the entry font; wider names
// and results are drawn smaller.
constexpr int kNameColumnWidth = 220;
constexpr int kButtonWidth = 80;
constexpr int kMostColors = 9;
// The category shown when the page is first built.
constexpr int kStartCategory = 3;
const QColor kNavy(0, 0, 128);

// The component names the language files address; the first name label is
// spelt differently from the others.
const char* const kNameLabels[kRows] = {"Name1", "name2", "name3", "name4", "name5"};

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

QString ButtonCaption(int category) {
  // Each with its mnemonic: Alt and the digit, or J for the joker.
  return category == kJokerCategory ? QStringLiteral("9+&Joker") : "&" + QString::number(category);
}

}  // namespace

TScorePage::TScorePage(TScoreTable& table, QWidget* page) : QObject(page), table_(table) {
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(12);
  layout->addWidget(BuildTable(page), 1);
  layout->addWidget(BuildCategoryButtons(page));
  HSBClick(kStartCategory);
}

// A white panel with the two headings over a rule and the five rows below.
QWidget* TScorePage::BuildTable(QWidget* page) {
  auto* panel = new QFrame(page);
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  panel->setBackgroundRole(QPalette::Base);
  panel->setAutoFillBackground(true);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(10, 6, 10, 6);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(0);
  grid->addWidget(MakeHeading(panel, "Label3", "Name", Qt::AlignLeft), 0, 0);
  grid->addWidget(MakeHeading(panel, "Label4", "Score", Qt::AlignRight), 0, 1);
  grid->addWidget(MakeRule(panel), 1, 0, 1, 2);
  for (int row = 0; row < kRows; ++row) {
    names_[row] = MakeEntryLabel(panel, kNameLabels[row], Qt::AlignLeft);
    names_[row]->setFixedWidth(kNameColumnWidth);
    scores_[row] = MakeEntryLabel(panel, QStringLiteral("Score%1").arg(row + 1), Qt::AlignRight);
    grid->addWidget(names_[row], row + 2, 0);
    grid->addWidget(scores_[row], row + 2, 1);
  }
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
    button->setAutoExclusive(true);
    button->setFixedWidth(kButtonWidth);
    connect(button, &QPushButton::clicked, this, [this, category] { HSBClick(category); });
    column->addWidget(button);
    buttons_[i] = button;
  }
  return box;
}

QPushButton* TScorePage::CategoryButton(int category) const {
  Q_ASSERT(category >= kFirstButton && category < kFirstButton + kButtonCount);
  return buttons_[category - kFirstButton];
}

void TScorePage::ShowBestScores(int category) {
  const int first = FirstSlot(category);
  for (int row = 0; row < kRows; ++row) {
    names_[row]->setText(table_.NameText(first + row));
    scores_[row]->setText(QString::number(table_.Score(first + row)));
  }
  shown_ = category;
}

void TScorePage::HSBClick(int category) {
  ShowBestScores(category);
  CategoryButton(category)->setChecked(true);
}

int TScorePage::ChangeScores(std::int32_t score, int colors, bool joker,
                             const std::function<QString()>& askName, TResultDetails known) {
  if (!Qualifies(table_, score, colors, joker)) return 0;
  known.name = askName();
  // To the second, as the companion file keeps it.
  known.entered = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
  const int slot = InsertResult(table_, score, colors, joker, known);
  // 9 colours with the joker pass category 9 on the way to their own.
  if (colors >= kFirstButton && colors <= kMostColors) HSBClick(colors);
  if (Category(colors, joker) == kJokerCategory) HSBClick(kJokerCategory);
  return slot;
}

}  // namespace quendrel::scores
