#include "app/options_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "audio/sound_page.h"
#include "render/bitmap_store.h"
#include "render/fonts.h"
#include "scores/score_page.h"
#include "settings/data_file.h"
#include "settings/program_dir.h"
#include "settings/key_names.h"
#include "settings/virtual_keys.h"

namespace quendrel::app {
namespace {

constexpr int kWidth = 592;
constexpr int kHeight = 407;

// The key list's columns: the command, its default key, the user key's name
// and, hidden, the user key's code.
constexpr int kUserColumn = 2;
constexpr int kCodeColumn = 3;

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

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QComboBox* AddList(QWidget* parent, const char* name, const QStringList& entries, QRect where) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  list->setGeometry(where);
  return list;
}

QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int n = first; n <= last; ++n) numbers << QString::number(n);
  return numbers;
}

// A picture for a goal button: balls piled up high, or a few scattered.
QIcon GoalIcon(bool pileUp) {
  QImage icon(48, 40, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  auto ball = [&](int colour, int x, int y) {
    p.drawImage(QRect(x, y, 14, 14), render::DefaultBallPicture(32 * (colour - 1)));
  };
  if (pileUp) {
    const int rows[][2] = {{0, 26}, {14, 26}, {28, 26}, {7, 14}, {21, 14}, {14, 2}};
    int colour = 1;
    for (const auto& r : rows) ball(colour++ % 8 + 1, r[0] + 3, r[1]);
  } else {
    ball(2, 4, 24);
    ball(7, 30, 22);
    ball(3, 17, 6);
  }
  return QIcon(QPixmap::fromImage(icon));
}

// A named check box or radio button at (x, y).
template <typename Button>
Button* AddButton(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* button = new Button(caption, parent);
  button->setObjectName(name);
  button->move(x, y);
  return button;
}

// "Not Assigned", in the language of the message list.
QString NotAssigned(const TForm1* form1) {
  return form1 ? form1->NotAssignedText() : QString("Not Assigned");
}

}  // namespace

TForm2::TForm2(scores::TScoreTable& table, audio::SoundSystem& sound, QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Options");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setGeometry(8, 8, kWidth - 16, kHeight - 56);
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
  BuildOptionsPage();
  BuildCreditsPage();
  BuildInterfacePage();

  SoundPage = new audio::TSoundPage(SoundTabSheet, sound, settings::StateDir(), settings::DataDir());
  Effects = SoundPage->Effects;
  Music = SoundPage->Music;

  QFont bold;
  bold.setBold(true);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TForm2::*click)();
  } buttons[] = {{&OKBtn, "OKBtn", "OK", &TForm2::OKBtnClick},
                 {&CancelBtn, "CancelBtn", "Cancel", &TForm2::CancelBtnClick},
                 {&ApplyBtn, "ApplyBtn", "Apply", &TForm2::ApplyBtnClick}};
  int x = kWidth - 3 * 108 - 4;
  for (const auto& b : buttons) {
    *b.button = new QPushButton(b.caption, this);
    (*b.button)->setObjectName(b.name);
    (*b.button)->setFont(bold);
    (*b.button)->setGeometry(x, kHeight - 40, 100, 30);
    (*b.button)->setAutoDefault(false);
    connect(*b.button, &QPushButton::clicked, this, b.click);
    x += 108;
  }
  OKBtn->setDefault(true);
}

TForm2::~TForm2() = default;

void TForm2::BuildOptionsPage() {
  QWidget* page = OptionTabSheet;
  AddLabel(page, "Label1", "Start Level", 24, 24);
  ComboBox1 = AddList(page, "ComboBox1", Numbers(1, 10), QRect(24, 44, 120, 26));
  AddLabel(page, "Label2", "Piled Up Rows", 24, 84);
  ComboBox2 = AddList(page, "ComboBox2", Numbers(0, 10), QRect(24, 104, 120, 26));

  auto* goals = new QGroupBox("Game Goals", page);
  goals->setObjectName("GroupBox1");
  goals->setGeometry(196, 16, 352, 118);
  const struct {
    QToolButton** button;
    const char* name;
    const char* caption;
    bool pileUp;
    void (TForm2::*click)();
  } goalButtons[] = {{&GSP1, "GSP1", "Pile Up", true, &TForm2::GSP1Click},
                     {&GSP2, "GSP2", "Break Up", false, &TForm2::GSP2Click}};
  auto* exclusive = new QButtonGroup(this);
  int x = 24;
  for (const auto& g : goalButtons) {
    *g.button = new QToolButton(goals);
    (*g.button)->setObjectName(g.name);
    (*g.button)->setText(g.caption);
    (*g.button)->setIcon(GoalIcon(g.pileUp));
    (*g.button)->setIconSize(QSize(48, 40));
    (*g.button)->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    (*g.button)->setCheckable(true);
    (*g.button)->setGeometry(x, 26, 140, 80);
    exclusive->addButton(*g.button);
    connect(*g.button, &QToolButton::clicked, this, g.click);
    x += 164;
  }

  AddLabel(page, "Label7", "Colours", 24, 152);
  ComboBox3 = AddList(page, "ComboBox3", {}, QRect(24, 172, 220, 26));
  connect(ComboBox3, &QComboBox::activated, this, &TForm2::ComboBox3Change);
  ColorCB1 = AddList(page, "ColorCB1", {"> 2 < - Unreal", "> 3 < - Watch out", "> 4 < - Normal"}, {});
  ColorCB2 = AddList(page, "ColorCB2",
                     {"> 5 < - Child's play", "> 6 < - Light", "> 7 < - Medium", "> 8 < - Hard",
                      "> 9 < - Exhausting"},
                     {});
  ColorCB1->hide();
  ColorCB2->hide();

  JokerBox = AddButton<QCheckBox>(page, "JokerBox", "Joker", 268, 176);
  PreviewCB = AddButton<QCheckBox>(page, "PreviewCB", "Show Next Triple", 24, 224);
  connect(PreviewCB, &QCheckBox::toggled, this, &TForm2::PreviewCBClick);
  CheckBox1 = AddButton<QCheckBox>(page, "CheckBox1", "Rolling Balls", 0, 0);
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
  Image1 = new QLabel(page);
  Image1->setObjectName("Image1");
  Image1->setAlignment(Qt::AlignCenter);
  for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, PicFileName, Image1}) w->hide();
}

void TForm2::BuildCreditsPage() {
  QWidget* page = AboutTabSheet;
  auto* picture = new QLabel(page);
  picture->setObjectName("CreditsPicture");
  QImage balls(128, 104, QImage::Format_ARGB32);
  balls.fill(Qt::transparent);
  {
    QPainter p(&balls);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A small pile, the joker on top.
    const int cells[][3] = {{1, 0, 60}, {2, 44, 60}, {3, 88, 60}, {4, 22, 22}, {6, 66, 22}, {9, 44, -16}};
    for (const auto& c : cells) {
      const int left = c[0] == 9 ? 353 : 32 * (c[0] - 1);
      p.drawImage(QRect(c[1], c[2] + 16, 40, 40), render::DefaultBallPicture(left));
    }
  }
  picture->setPixmap(QPixmap::fromImage(balls));
  picture->setGeometry(32, 40, 128, 104);

  auto* title = AddLabel(page, "CreditsTitle", "Quendrel", 196, 36);
  title->setFont(render::SerifFont(32, true, true));
  QPalette navy = title->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  title->setPalette(navy);
  title->adjustSize();
  VersionLbl = AddLabel(page, "VersionLbl", "", 200, 84);
  auto* lines = AddLabel(page, "CreditLines",
                         "A puzzle of falling triples in a hexagonal well.\n\n"
                         "Game design, programming, pictures, sounds and music:\n"
                         "the Quendrel team.\n\n"
                         "Thanks to everybody who played it first and asked for one more level.",
                         200, 120);
  lines->setWordWrap(true);
  lines->setFixedWidth(340);
  lines->adjustSize();
}

void TForm2::BuildInterfacePage() {
  QWidget* page = InterfaceSheet;
  AddLabel(page, "Label10", "Language", 24, 20);
  LangCB = AddList(page, "LangCB", {"Default (English)"}, QRect(24, 40, 200, 26));
  connect(LangCB, &QComboBox::activated, this, [this](int index) {
    if (form1_) form1_->LangCBChange(index);
  });
  // Labelled like the language list; the label keeps its name for the
  // language files.
  auto* skinLabel = AddLabel(page, "Label11", "Skin", 260, 20);
  SkinCB = AddList(page, "SkinCB", {}, QRect(260, 40, 200, 26));
  skinLabel->setBuddy(SkinCB);
  connect(SkinCB, &QComboBox::activated, this, [this] {
    if (form1_) form1_->SkinCBChange(SkinCB->currentText());
  });

  auto* keys = new QGroupBox(page);
  keys->setObjectName("GroupBox3");
  keys->setGeometry(24, 84, 220, 72);
  RadioButton1 = AddButton<QRadioButton>(keys, "RadioButton1", "Use Default Keys", 12, 12);
  RadioButton2 = AddButton<QRadioButton>(keys, "RadioButton2", "User Defined Keys", 12, 40);
  connect(RadioButton1, &QRadioButton::clicked, this, &TForm2::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TForm2::RadioButton2Click);
  auto* hint = AddLabel(page, "Label12", "Choose the Action in the list and press a key you want.", 260, 96);
  hint->setWordWrap(true);
  hint->setFixedWidth(290);
  hint->adjustSize();
  AddLabel(page, "Label13", "Backspace to clear key.", 260, 134);

  KeyList = new QTreeWidget(page);
  KeyList->setObjectName("KeyList");
  KeyList->setGeometry(24, 170, 528, 128);
  KeyList->setColumnCount(4);
  KeyList->setHeaderLabels({"Action", "Default", "User Defined Keys", "Kod"});
  KeyList->setRootIsDecorated(false);
  KeyList->setSelectionBehavior(QAbstractItemView::SelectRows);
  KeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  KeyList->setAllColumnsShowFocus(true);
  KeyList->setStyleSheet("QTreeWidget::item { border-bottom: 1px solid #d0d0d0; }");
  KeyList->header()->setSectionResizeMode(QHeaderView::Fixed);
  KeyList->header()->setStretchLastSection(false);
  KeyList->setColumnWidth(0, 120);
  KeyList->setColumnWidth(1, 110);
  KeyList->setColumnWidth(kUserColumn, 294);
  KeyList->setColumnHidden(kCodeColumn, true);
  for (const KeyRow& row : kKeyRows) {
    auto* item = new QTreeWidgetItem(KeyList, QStringList{row.caption, row.defaultKey});
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(kUserColumn, Qt::AlignCenter);
  }
  KeyList->installEventFilter(this);
}

// ------------------------------------------------------ options <-> controls

void TForm2::SetOptionsToForm() {
  if (!form1_) return;
  const game::TGameState& s = form1_->GameState;
  ComboBox1->setCurrentIndex(s.Level - 1);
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
  JokerBox->setEnabled(s.Colors >= 9);
  Effects->setChecked(s.Effects > 0);
  Music->setChecked(s.Music > 0);
  FillKeyControls();
}

void TForm2::GetOptionsFromForm() {
  if (!form1_) return;
  game::TGameState& s = form1_->GameState;
  TakeSwitches(s);
  s.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
  s.Lang = LangCB->currentIndex() >= 0 ? LangCB->currentText().toStdString() : "";
  s.Skin = SkinCB->currentIndex() >= 0 ? SkinCB->currentText().toStdString() : "";
  TakeKeyOptions(s);
}

void TForm2::TakeNewGameOptions(game::TGameState& state) const {
  state.Colors = game::ColorsFromGoal(GSP2->isChecked(), ComboBox3->currentIndex());
  state.Rows = ComboBox2->currentIndex();
  state.Level = ComboBox1->currentIndex() + 1;
  state.Joker = JokerBox->isChecked();
}

game::TGameState TForm2::SettingsValues() const {
  game::TGameState values = form1_ ? form1_->GameState : game::TGameState{};
  TakeSwitches(values);
  return values;
}

void TForm2::TakeSwitches(game::TGameState& state) const {
  state.Level = ComboBox1->currentIndex() + 1;
  state.Rows = ComboBox2->currentIndex();
  state.Fall = CheckBox1->isChecked();
  state.Joker = JokerBox->isChecked();
  state.Preview = PreviewCB->isChecked();
  state.Effects = Effects->isChecked() ? 1 : 0;
  state.Music = Music->isChecked() ? 1 : 0;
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

void TForm2::GSP1Click() {
  ComboBox3->clear();
  for (int i = 0; i < ColorCB1->count(); ++i) ComboBox3->addItem(ColorCB1->itemText(i));
  ComboBox3->setCurrentIndex(2);
  GSP1->setChecked(true);
  JokerBox->setEnabled(false);
}

void TForm2::GSP2Click() {
  ComboBox3->clear();
  for (int i = 0; i < ColorCB2->count(); ++i) ComboBox3->addItem(ColorCB2->itemText(i));
  ComboBox3->setCurrentIndex(0);
  GSP2->setChecked(true);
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
  const std::optional<QByteArray> bytes = settings::ReadDataFile(file, settings::kPictureFileCap);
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
    QString name = code >= 0 ? settings::KeyName(code) : QString();
    if (name.isEmpty()) {
      name = NotAssigned(form1_);
      code = -1;
    }
    QTreeWidgetItem* row = KeyList->topLevelItem(i);
    row->setText(kUserColumn, name);
    row->setText(kCodeColumn, QString::number(code));
  }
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
  QString name = settings::KeyName(key);
  int code = key;
  if (key == 0x08) {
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
    const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
    return KeyListKeyDown(settings::VirtualKeyFromQt(key->key(), keypad));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quendrel::app
