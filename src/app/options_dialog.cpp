#include "app/options_dialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <span>

#include "app/accessible_texts.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/replay_controller.h"
#include "audio/sound_page.h"
#include "files/data_file.h"
#include "game/game_state.h"
#include "game/key_commands.h"
#include "render/bitmap_store.h"
#include "render/fonts.h"
#include "render/picture_geometry.h"
#include "render/raster.h"
#include "scores/score_page.h"
#include "settings/key_names.h"
#include "settings/program_dir.h"
#include "settings/virtual_keys.h"
#include "ui/accessible_names.h"
#include "ui/message_box.h"
#include "ui/plain_text.h"

namespace quendrel::app {
namespace {

// The designed client size: the dialog keeps it while every text fits and
// grows only where a translation needs more room.
constexpr int kWidth = 592;
constexpr int kHeight = 407;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kNumberListWidth = 120;
constexpr int kColourListWidth = 220;
constexpr int kListWidth = 200;      // the language and skin lists
constexpr int kKeyGroupWidth = 220;  // the radio buttons' group, and its column

// The colour choice a goal button starts from: "> 4 < - Normal" for piling
// up, "> 5 < - Child's play" for breaking up.
constexpr int kPileUpUsualColours = 2;
constexpr int kBreakUpUsualColours = 0;

// The key list's columns: the command, its default key, the user key's name
// and, hidden, the user key's code.
constexpr int kActionColumn = 0;
constexpr int kDefaultColumn = 1;
constexpr int kUserColumn = 2;
constexpr int kCodeColumn = 3;
// The designed widths of the first two columns; the third takes the rest.
constexpr int kActionWidth = 89;
constexpr int kDefaultWidth = 82;
constexpr int kKeyListHeight = 128;
const QColor kGridColour(208, 208, 208);

struct KeyRow {
  const char* caption;
  const char* defaultKey;
  std::int32_t game::TGameState::*userKey;
};
constexpr KeyRow kKeyRows[] = {
    {"Move Left", "Left Arrow", &game::TGameState::LeftKey},
    {"Move Right", "Right Arrow", &game::TGameState::RightKey},
    {"Rotate Colours", "Down Arrow", &game::TGameState::RotateKey},
    {"Drop", "Space", &game::TGameState::DropKey},
};

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
  return ui::NewLabel(text, parent, name);
}

// A drop-down list at least minWidth wide, wider where an entry needs it.
QComboBox* AddList(QWidget* parent, const char* name, const QStringList& entries, int minWidth = 0) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  list->setMinimumWidth(minWidth);
  return list;
}

// A label over its list, which it names: a screen reader reads the list by
// the label, and the label's mnemonic reaches the list.
QVBoxLayout* Titled(QLabel* label, QComboBox* list) {
  label->setBuddy(list);
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  column->addWidget(label);
  column->addWidget(list, 0, Qt::AlignLeft);
  return column;
}

QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int n = first; n <= last; ++n) numbers << QString::number(n);
  return numbers;
}

// A picture for a goal button: balls piled up high, or a few scattered; at
// 1x and at the working scale of the screen the program starts on, so the
// button takes the one for its screen.
QIcon GoalIcon(bool pileUp) {
  constexpr int kSide = 14;
  const render::PlacedBall pile[] = {{2, 3, 26},  {3, 17, 26}, {4, 31, 26},
                                     {5, 10, 14}, {6, 24, 14}, {7, 17, 2}};
  const render::PlacedBall scattered[] = {{2, 4, 24}, {7, 30, 22}, {3, 17, 6}};
  const std::span<const render::PlacedBall> balls =
      pileUp ? std::span<const render::PlacedBall>(pile) : std::span<const render::PlacedBall>(scattered);
  const QSize size(48, 40);
  QIcon icon(QPixmap::fromImage(render::BallsPicture(size, balls, kSide, 1)));
  if (const int working = render::StartScreenScale(); working > 1) {
    icon.addPixmap(QPixmap::fromImage(render::BallsPicture(size, balls, kSide, working)));
  }
  return icon;
}

// The credits picture: a small pile of balls, the joker on top, as large as
// the balls need, so none is cut off; drawn at the working scale of the
// screen the program starts on.
QPixmap CreditsPicture() {
  constexpr int kBall = 40;
  // The rows lie 38 px apart, so the balls pack as in the well.
  const render::PlacedBall balls[] = {{1, 0, 76},  {2, 44, 76}, {3, 88, 76},
                                      {4, 22, 38}, {6, 66, 38}, {9, 44, 0}};
  QRect bounds;
  for (const auto& b : balls) bounds |= QRect(b.x, b.y, kBall, kBall);
  return QPixmap::fromImage(render::BallsPicture(bounds.size(), balls, kBall, render::StartScreenScale()));
}

// A named check box or radio button.
template <typename Button>
Button* AddButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new Button(caption, parent);
  button->setObjectName(name);
  return button;
}

// "Not Assigned", in the language of the message list.
QString NotAssigned(const TForm1* form1) {
  return form1 ? form1->NotAssignedText() : QString("Not Assigned");
}

// The key list's grid: a line under and beside each cell, drawn over the
// item as the style paints it, so a selected row keeps the style's
// selection colours (a style sheet on the items would replace them).
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(kGridColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }
};

// Brings every layout of the window up to date with the texts shown now,
// innermost first. Qt does so only for shown widgets, and only once control
// is back in the event loop; the window's size is computed from them at once.
void RefreshLayouts(QWidget* window) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  std::reverse(widgets.begin(), widgets.end());  // each after its children
  widgets << window;
  for (QWidget* widget : widgets) {
    widget->updateGeometry();
    if (QLayout* layout = widget->layout()) {
      layout->invalidate();
      layout->activate();
    }
  }
}

}  // namespace

TForm2::TForm2(scores::TScoreTable& table, audio::SoundSystem& sound, QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Options");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  const struct {
    QWidget** page;
    const char* name;
    const char* caption;
  } pages[] = {{&ScoreTabSheet, "ScoreTabSheet", "&Best Scores"},
               {&OptionTabSheet, "OptionTabSheet", "&Options"},
               {&SoundTabSheet, "SoundTabSheet", "&Sound"},
               {&AboutTabSheet, "AboutTabSheet", "&Credits"},
               {&InterfaceSheet, "InterfaceSheet", "&Interface"}};
  for (const auto& page : pages) {
    *page.page = new QWidget;
    (*page.page)->setObjectName(page.name);
    PageControl1->addTab(*page.page, page.caption);
  }

  ScorePage = new scores::TScorePage(table, ScoreTabSheet);
  // "Watch" closes the options and plays the game in the game window.
  connect(ScorePage, &scores::TScorePage::watchRequested, this,
          [this](const QByteArray& recording, const QString& name) {
            if (!form1_) return;
            reject();
            form1_->Replay->Request(recording, name);
          });
  connect(ScorePage, &scores::TScorePage::message, this,
          [this](const QString& text) { ui::ShowInformation("Quendrel", text, this); });
  BuildOptionsPage();
  BuildCreditsPage();
  BuildInterfacePage();

  SoundPage = new audio::TSoundPage(SoundTabSheet, sound, settings::StateDir(), settings::DataDir());
  Effects = SoundPage->Effects;
  // The play list has no caption: a screen reader reads it by this name.
  SoundPage->MusicBox->setAccessibleName(QString::fromUtf8(kAccessibleEnglish[kPlayListName - kWellName]));
  Music = SoundPage->Music;

  QFont bold;
  bold.setBold(true);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TForm2::*click)();
  } buttons[] = {{&OKBtn, "OKBtn", "O&K", &TForm2::OKBtnClick},
                 {&CancelBtn, "CancelBtn", "Canc&el", &TForm2::CancelBtnClick},
                 {&ApplyBtn, "ApplyBtn", "&Apply", &TForm2::ApplyBtnClick}};
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 4, 0);
  buttonRow->setSpacing(8);
  buttonRow->addStretch();
  for (const auto& b : buttons) {
    *b.button = new QPushButton(b.caption, this);
    (*b.button)->setObjectName(b.name);
    (*b.button)->setFont(bold);
    (*b.button)->setMinimumSize(kButtonWidth, kButtonHeight);
    (*b.button)->setAutoDefault(false);
    connect(*b.button, &QPushButton::clicked, this, b.click);
    buttonRow->addWidget(*b.button);
  }
  OKBtn->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 10);
  layout->setSpacing(8);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttonRow);
  FitWhenShown();
  ui::NameFieldsByLabels(this);
}

TForm2::~TForm2() = default;

void TForm2::BuildOptionsPage() {
  QWidget* page = OptionTabSheet;
  auto* levelLabel = AddLabel(page, "Label1", "Start &Level");
  ComboBox1 = AddList(page, "ComboBox1", Numbers(1, 10), kNumberListWidth);
  auto* rowsLabel = AddLabel(page, "Label2", "Pile&d Up Rows");
  ComboBox2 = AddList(page, "ComboBox2", Numbers(0, 10), kNumberListWidth);
  auto* numbers = new QVBoxLayout;
  numbers->setContentsMargins(0, 8, 0, 0);
  numbers->setSpacing(14);
  numbers->addLayout(Titled(levelLabel, ComboBox1));
  numbers->addLayout(Titled(rowsLabel, ComboBox2));

  auto* goals = new QGroupBox("Game Goals", page);
  goals->setObjectName("GroupBox1");
  auto* goalRow = new QHBoxLayout(goals);
  goalRow->setContentsMargins(24, 8, 24, 10);
  goalRow->setSpacing(24);
  const struct {
    QToolButton** button;
    const char* name;
    const char* caption;
    bool pileUp;
    void (TForm2::*click)();
  } goalButtons[] = {{&GSP1, "GSP1", "&Pile Up", true, &TForm2::GSP1Click},
                     {&GSP2, "GSP2", "B&reak Up", false, &TForm2::GSP2Click}};
  auto* exclusive = new QButtonGroup(this);
  for (const auto& g : goalButtons) {
    *g.button = new QToolButton(goals);
    (*g.button)->setObjectName(g.name);
    (*g.button)->setText(g.caption);
    (*g.button)->setIcon(GoalIcon(g.pileUp));
    (*g.button)->setIconSize(QSize(48, 40));
    (*g.button)->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    (*g.button)->setCheckable(true);
    (*g.button)->setMinimumSize(140, 80);
    exclusive->addButton(*g.button);
    connect(*g.button, &QToolButton::clicked, this, g.click);
    goalRow->addWidget(*g.button);
  }

  auto* coloursLabel = AddLabel(page, "Label7", "Colo&urs");
  ComboBox3 = AddList(page, "ComboBox3", {}, kColourListWidth);
  connect(ComboBox3, &QComboBox::activated, this, &TForm2::ComboBox3Change);
  ColorCB1 = AddList(page, "ColorCB1", {"> 2 < - Unreal", "> 3 < - Watch out", "> 4 < - Normal"});
  ColorCB2 = AddList(
      page, "ColorCB2",
      {"> 5 < - Child's play", "> 6 < - Light", "> 7 < - Medium", "> 8 < - Hard", "> 9 < - Exhausting"});
  ColorCB1->hide();
  ColorCB2->hide();

  JokerBox = AddButton<QCheckBox>(page, "JokerBox", "&Joker");
  PreviewCB = AddButton<QCheckBox>(page, "PreviewCB", "Show Next &Triple");
  connect(PreviewCB, &QCheckBox::toggled, this, &TForm2::PreviewCBClick);
  PauseLeftCB = AddButton<QCheckBox>(page, "PauseLeftCB", "Pause &when the window is left");
  CheckBox1 = AddButton<QCheckBox>(page, "CheckBox1", "Rolling Balls");
  CheckBox1->setChecked(true);
  CheckBox1->hide();

  // A picture to tile the board with instead of the skin's; not offered.
  Button3 = new QPushButton("Load Bitmap", page);
  Button3->setObjectName("Button3");
  connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
  Button4 = new QPushButton("Clear", page);
  Button4->setObjectName("Button4");
  connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
  PicFileName = new QLineEdit(page);
  PicFileName->setObjectName("PicFileName");
  PicFileName->setEnabled(false);
  Image1 = ui::NewLabel(QString(), page, "Image1");
  Image1->setAlignment(Qt::AlignCenter);
  for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, PicFileName, Image1}) w->hide();

  // The number lists on the left, the goals on the right; the colours below.
  auto* top = new QHBoxLayout;
  top->setSpacing(24);
  top->addLayout(numbers);
  top->addStretch();
  top->addWidget(goals, 0, Qt::AlignTop);
  auto* colours = new QHBoxLayout;
  colours->setSpacing(24);
  colours->addLayout(Titled(coloursLabel, ComboBox3));
  colours->addWidget(JokerBox, 0, Qt::AlignBottom);
  colours->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 16, 24, 12);
  layout->setSpacing(18);
  layout->addLayout(top);
  layout->addLayout(colours);
  layout->addSpacing(8);
  layout->addWidget(PreviewCB);
  layout->addWidget(PauseLeftCB);
  layout->addStretch();
}

void TForm2::BuildCreditsPage() {
  QWidget* page = AboutTabSheet;
  QLabel* picture = ui::NewLabel(QString(), page, "CreditsPicture");
  picture->setPixmap(CreditsPicture());

  auto* title = AddLabel(page, "CreditsTitle", "Quendrel");
  title->setFont(render::SerifFont(32, true, true));
  QPalette navy = title->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  title->setPalette(navy);
  VersionLbl = AddLabel(page, "VersionLbl", "");
  auto* lines = AddLabel(page, "CreditLines",
                         "A puzzle of falling triples in a hexagonal well.\n\n"
                         "Game design, programming, pictures, sounds and music:\n"
                         "the Quendrel team.\n\n"
                         "Thanks to everybody who played it first and asked for one more level.");
  lines->setWordWrap(true);
  for (QLabel* indented : {VersionLbl, lines}) indented->setIndent(4);

  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  text->addWidget(title);
  text->addSpacing(4);
  text->addWidget(VersionLbl);
  text->addSpacing(20);
  text->addWidget(lines);
  text->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(32, 36, 24, 12);
  layout->setSpacing(36);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addLayout(text, 1);
}

void TForm2::BuildInterfacePage() {
  QWidget* page = InterfaceSheet;
  auto* languageLabel = AddLabel(page, "Label10", "&Language");
  LangCB = AddList(page, "LangCB", {"Default (English)"}, kListWidth);
  languageLabel->setBuddy(LangCB);
  connect(LangCB, &QComboBox::activated, this, [this](int index) {
    if (form1_) form1_->LangCBChange(index);
  });
  // Labelled like the language list; the label keeps its name for the
  // language files.
  auto* skinLabel = AddLabel(page, "Label11", "Ski&n");
  SkinCB = AddList(page, "SkinCB", {}, kListWidth);
  skinLabel->setBuddy(SkinCB);
  connect(SkinCB, &QComboBox::activated, this, [this] {
    if (form1_) form1_->SkinCBChange(SkinCB->currentText());
  });

  auto* keys = new QGroupBox(page);
  keys->setObjectName("GroupBox3");
  RadioButton1 = AddButton<QRadioButton>(keys, "RadioButton1", "&Use Default Keys");
  RadioButton2 = AddButton<QRadioButton>(keys, "RadioButton2", "User &Defined Keys");
  connect(RadioButton1, &QRadioButton::clicked, this, &TForm2::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TForm2::RadioButton2Click);
  auto* radios = new QVBoxLayout(keys);
  radios->setContentsMargins(12, 10, 12, 10);
  radios->setSpacing(8);
  radios->addWidget(RadioButton1);
  radios->addWidget(RadioButton2);

  auto* hint = AddLabel(page, "Label12", "C&hoose the Action in the list and press a key you want.");
  hint->setWordWrap(true);
  auto* clearHint = AddLabel(page, "Label13", "Backspace to clear key.");
  clearHint->setWordWrap(true);
  auto* hints = new QVBoxLayout;
  hints->setContentsMargins(0, 10, 0, 0);
  hints->setSpacing(8);
  hints->addWidget(hint);
  hints->addWidget(clearHint);
  hints->addStretch();

  KeyList = new QTreeWidget(page);
  KeyList->setObjectName("KeyList");
  KeyList->setColumnCount(4);
  KeyList->setHeaderLabels({"Action", "Default", "User Defined Keys", "Kod"});
  KeyList->setRootIsDecorated(false);
  KeyList->setSelectionBehavior(QAbstractItemView::SelectRows);
  KeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  KeyList->setAllColumnsShowFocus(true);
  KeyList->setItemDelegate(new GridDelegate(KeyList));
  // The selected row reads the same whether or not the list has the focus.
  QPalette selection = KeyList->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
  }
  KeyList->setPalette(selection);
  // The first two columns keep their widths (see FitKeyList); the third,
  // the last shown, takes the rest.
  KeyList->header()->setSectionResizeMode(QHeaderView::Fixed);
  KeyList->header()->setStretchLastSection(true);
  KeyList->setColumnHidden(kCodeColumn, true);
  for (int column : {kDefaultColumn, kUserColumn})
    KeyList->headerItem()->setTextAlignment(column, Qt::AlignCenter);
  for (const KeyRow& row : kKeyRows) {
    auto* item = new QTreeWidgetItem(KeyList, QStringList{row.caption, row.defaultKey});
    item->setTextAlignment(kDefaultColumn, Qt::AlignCenter);
    item->setTextAlignment(kUserColumn, Qt::AlignCenter);
  }
  KeyList->installEventFilter(this);
  // Under the list: what a game controller's buttons do (they are fixed).
  auto* padHint = AddLabel(page, "Label14",
                           "Gamepad: d-pad or stick moves, A rotates, B drops, Start pauses, Back stops.");
  padHint->setWordWrap(true);
  // The hint over the key list names it.
  hint->setBuddy(KeyList);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(24, 20, 24, 8);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(3);
  grid->setColumnMinimumWidth(0, kKeyGroupWidth);
  grid->setColumnStretch(1, 1);
  grid->addWidget(languageLabel, 0, 0);
  grid->addWidget(skinLabel, 0, 1);
  grid->addWidget(LangCB, 1, 0, Qt::AlignLeft);
  grid->addWidget(SkinCB, 1, 1, Qt::AlignLeft);
  grid->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
  grid->addWidget(keys, 3, 0, Qt::AlignTop);
  grid->addLayout(hints, 3, 1);
  grid->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);
  grid->addWidget(KeyList, 5, 0, 1, 2);
  grid->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 0);
  grid->addWidget(padHint, 7, 0, 1, 2);
  grid->setRowStretch(8, 1);
}

// ------------------------------------------------------------ translation

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A game is watched only from the idle window: not over a game under way.
  ScorePage->SetWatchEnabled(!form1_ || form1_->GameState.GameStatus == game::kStop);
}

void TForm2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslated();
}

void TForm2::Retranslated() {
  ScorePage->Retranslated();
  // The colour list holds copies of the goal's entries: they take the new
  // wording, and the choice stays.
  const QComboBox* entries = GSP2->isChecked() ? ColorCB2 : ColorCB1;
  for (int i = 0; i < std::min(ComboBox3->count(), entries->count()); ++i) {
    ComboBox3->setItemText(i, entries->itemText(i));
  }
  WordUnavailableLanguages();
  // A key without a binding is named by the message list.
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = KeyList->topLevelItem(i);
    if (row->text(kCodeColumn) == "-1") row->setText(kUserColumn, NotAssigned(form1_));
  }
  if (form1_) SoundPage->MusicBox->setAccessibleName(form1_->MessageText(kPlayListName));
  FitWhenShown();
}

void TForm2::FitWhenShown() {
  if (isVisible()) {
    FitToTexts();
  } else {
    fitDue_ = true;
  }
}

void TForm2::setVisible(bool visible) {
  if (visible && fitDue_) {
    fitDue_ = false;
    FitToTexts();
  }
  QDialog::setVisible(visible);
}

void TForm2::FitToTexts() {
  FitKeyList();
  // As wide as the widest choice of either goal, so that the list keeps its
  // width when the goal changes.
  ComboBox3->setMinimumWidth(
      std::max({kColourListWidth, ColorCB1->sizeHint().width(), ColorCB2->sizeHint().width()}));
  RefreshLayouts(this);
  QSize size = QSize(kWidth, kHeight).expandedTo(layout()->totalMinimumSize());
  // Wrapped texts take more lines where the dialog is narrower.
  if (layout()->hasHeightForWidth()) {
    size.setHeight(std::max(size.height(), layout()->totalMinimumHeightForWidth(size.width())));
  }
  setFixedSize(size);
}

void TForm2::FitKeyList() {
  KeyList->ensurePolished();
  const QHeaderView* header = KeyList->header();
  const QAbstractItemView* cells = KeyList;  // where the width hint is public
  auto needed = [&](int column) {
    return std::max(header->sectionSizeHint(column), cells->sizeHintForColumn(column));
  };
  KeyList->setColumnWidth(kActionColumn, std::max(kActionWidth, needed(kActionColumn)));
  KeyList->setColumnWidth(kDefaultColumn, std::max(kDefaultWidth, needed(kDefaultColumn)));
  const int frame = 2 * KeyList->frameWidth();
  KeyList->setMinimumWidth(KeyList->columnWidth(kActionColumn) + KeyList->columnWidth(kDefaultColumn) +
                           needed(kUserColumn) + frame);
  // Every row shown, without scrolling.
  int height = header->sizeHint().height() + frame;
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) height += KeyList->sizeHintForRow(i);
  KeyList->setFixedHeight(std::max(kKeyListHeight, height));
}

// ------------------------------------------------------ options <-> controls

void TForm2::SetOptionsToForm() {
  if (!form1_) return;
  const game::TGameState& s = form1_->GameState;
  ComboBox1->setCurrentIndex(s.StartLevel - 1);
  ComboBox2->setCurrentIndex(s.Rows);
  if (s.Colors > 4) {
    GSP2Click();
    ComboBox3->setCurrentIndex(s.Colors - 5);
  } else {
    GSP1Click();
    ComboBox3->setCurrentIndex(s.Colors - 2);
  }
  CheckBox1->setChecked(s.Fall);
  JokerBox->setChecked(s.Joker);
  PreviewCB->setChecked(s.Preview);
  PauseLeftCB->setChecked(s.PauseWhenLeft);
  JokerBox->setEnabled(s.Colors >= game::kJokerColour);
  Effects->setChecked(s.Effects > 0);
  Music->setChecked(s.Music > 0);
  FillKeyControls();
}

void TForm2::GetOptionsFromForm() {
  if (!form1_) return;
  game::TGameState& s = form1_->GameState;
  TakeSwitches(s);
  // The game under way goes on at the chosen start level.
  s.Level = s.StartLevel;
  s.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
  s.Lang = LangCB->currentIndex() >= 0 ? LangCB->currentText().toStdString() : "";
  s.Skin = SkinCB->currentIndex() >= 0 ? SkinCB->currentText().toStdString() : "";
  TakeKeyOptions(s);
}

void TForm2::TakeNewGameOptions(game::TGameState& state) const {
  state.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
  state.Rows = ComboBox2->currentIndex();
  state.StartLevel = ComboBox1->currentIndex() + 1;
  state.Joker = JokerBox->isChecked();
}

game::TGameState TForm2::SettingsValues() const {
  game::TGameState values = form1_ ? form1_->GameState : game::TGameState{};
  TakeSwitches(values);
  return values;
}

void TForm2::TakeSwitches(game::TGameState& state) const {
  state.StartLevel = ComboBox1->currentIndex() + 1;
  state.Rows = ComboBox2->currentIndex();
  state.Fall = CheckBox1->isChecked();
  state.Joker = JokerBox->isChecked();
  state.Preview = PreviewCB->isChecked();
  state.PauseWhenLeft = PauseLeftCB->isChecked();
  state.Effects = Effects->isChecked() ? 1 : 0;
  state.Music = Music->isChecked() ? 1 : 0;
}

void TForm2::ShowUnavailableLanguages(const QStringList& files) {
  for (int i = 0; i < unavailableLanguages_.size(); ++i) LangCB->removeItem(LangCB->count() - 1);
  unavailableLanguages_ = files;
  auto* model = qobject_cast<QStandardItemModel*>(LangCB->model());
  for (const QString& file : files) {
    LangCB->addItem(file);
    if (model) model->item(LangCB->count() - 1)->setEnabled(false);
  }
  WordUnavailableLanguages();
}

void TForm2::WordUnavailableLanguages() {
  const QString words =
      form1_ ? form1_->MessageText(TbmpForm::kUnavailableMessage) : QString("%1 (unavailable)");
  const int first = LangCB->count() - static_cast<int>(unavailableLanguages_.size());
  for (int i = 0; i < unavailableLanguages_.size(); ++i) {
    LangCB->setItemText(first + i, QString(words).replace("%1", unavailableLanguages_[i]));
  }
}

void TForm2::FillSkinList(const QStringList& skinMemo, const QString& folderInUse) {
  SkinCB->clear();
  int inUse = -1;
  for (const QString& line : skinMemo) {
    if (inUse < 0 && line.section(u'=', 1).trimmed() == folderInUse) inUse = SkinCB->count();
    SkinCB->addItem(line.section(u'=', 0, 0));
  }
  SkinCB->setCurrentIndex(inUse);
}

// ------------------------------------------------------------------ buttons

bool TForm2::Confirm() {
  if (!form1_) return false;
  form1_->Painter.BackgroundPicture = PicFileName->text();
  GetOptionsFromForm();
  form1_->SetOptionsToMenu();
  return form1_->SaveSettings();
}

void TForm2::OKBtnClick() {
  if (!Confirm()) return;
  accept();
  if (form1_) form1_->show();
}

void TForm2::ApplyBtnClick() { Confirm(); }

void TForm2::CancelBtnClick() { reject(); }

// Escape and the close box end here too, so they discard the edits as Cancel
// does.
void TForm2::reject() {
  SetOptionsToForm();
  QDialog::reject();
  if (form1_) form1_->show();
}

void TForm2::GSP1Click() { ChooseGoal(GSP1, *ColorCB1, kPileUpUsualColours); }

void TForm2::GSP2Click() { ChooseGoal(GSP2, *ColorCB2, kBreakUpUsualColours); }

void TForm2::ChooseGoal(QToolButton* button, const QComboBox& choices, int usual) {
  ComboBox3->clear();
  for (int i = 0; i < choices.count(); ++i) ComboBox3->addItem(choices.itemText(i));
  ComboBox3->setCurrentIndex(usual);
  button->setChecked(true);
  JokerBox->setEnabled(false);
}

void TForm2::ComboBox3Change() { JokerBox->setEnabled(ComboBox3->currentIndex() >= 4); }

void TForm2::PreviewCBClick() {
  if (form1_) form1_->MenuNextPiece->setChecked(PreviewCB->isChecked());
}

void TForm2::Button3Click() {
  const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "Bitmap (*.bmp)");
  if (file.isEmpty()) return;
  PicFileName->setText(file);
  const std::optional<QByteArray> bytes = files::ReadDataFile(file, files::kPictureFileCap);
  QImage picture;
  if (bytes && picture.loadFromData(*bytes)) Image1->setPixmap(QPixmap::fromImage(picture));
}

void TForm2::Button4Click() { PicFileName->clear(); }

void TForm2::SetPageT(const QString& name) {
  for (int step = 0; step < 10; ++step) {
    if (PageControl1->currentWidget()->objectName() == name) return;
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % PageControl1->count());
  }
}

// ----------------------------------------------------------------- key list

void TForm2::RadioButton1Click() {
  RadioButton1->setChecked(true);
  RadioButton2->setChecked(false);
}

void TForm2::RadioButton2Click() {
  RadioButton2->setChecked(true);
  RadioButton1->setChecked(false);
}

void TForm2::FillKeyControls() {
  const game::TGameState& s = form1_->GameState;
  if (s.UseDefaultKeys) {
    RadioButton1Click();
  } else {
    RadioButton2Click();
  }
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    std::int32_t code = s.*kKeyRows[i].userKey;
    QString name = code >= 0 ? settings::KeyDisplayName(code) : QString();
    if (name.isEmpty()) {
      name = NotAssigned(form1_);
      code = -1;
    }
    QTreeWidgetItem* row = KeyList->topLevelItem(i);
    row->setText(kUserColumn, name);
    row->setText(kCodeColumn, QString::number(code));
  }
  FitWhenShown();  // the message list's "Not Assigned" may be wider than the column
}

void TForm2::TakeKeyOptions(game::TGameState& state) const {
  state.UseDefaultKeys = RadioButton1->isChecked();
  for (int i = 0; i < KeyList->topLevelItemCount(); ++i) {
    state.*kKeyRows[i].userKey = KeyList->topLevelItem(i)->text(kCodeColumn).toInt();
  }
}

bool TForm2::KeyListKeyDown(int key) {
  QTreeWidgetItem* row = KeyList->currentItem();
  if (!row || !row->isSelected()) return false;
  QString name = settings::KeyDisplayName(key);
  int code = key;
  if (key == game::vk::kBackspace) {
    name = NotAssigned(form1_);
    code = -1;
  }
  if (!name.isEmpty()) {
    row->setText(kUserColumn, name);
    row->setText(kCodeColumn, QString::number(code));
  }
  return true;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == KeyList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab moves the focus as everywhere else in the dialog.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    return KeyListKeyDown(settings::VirtualKeyOf(*key));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quendrel::app
