// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files reaches the windows and message boxes as written: never as
// markup that reads another file or opens an address. And every box belongs
// to the window the player is in.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include "../ui/shown_text.h"
#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "audio/sound_page.h"
#include "i18n/languages.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

// Notes every resource a text document asks for (the picture of an <img>, a
// style sheet) and gives none, so a text taken as markup reads nothing here.
struct ResourceRecorder {
  ResourceRecorder() {
    QTextDocument::setDefaultResourceProvider([this](const QUrl& url) {
      asked << url.toString();
      return QVariant(QByteArray());
    });
  }
  ~ResourceRecorder() { QTextDocument::setDefaultResourceProvider({}); }
  QStringList asked;
};

// A scratch program folder: the shipped "main" skin, a "lang" folder and
// whatever a test adds.
struct ScratchProgramFolder {
  ScratchProgramFolder() {
    QDir(dir.path()).mkpath("lang");
    QDir(dir.path()).mkpath("skins");
    QFile::link(QString(QUENDREL_PROGRAM_DIR) + "skins/main", dir.filePath("skins/main"));
    settings::SetProgramDir(dir.path());
  }
  ~ScratchProgramFolder() { settings::SetProgramDir(QString()); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};

// The label is as wide as its text written out, so it shows the text's
// angle brackets rather than taking them as markup.
bool ShowsAsWritten(const QLabel* label) {
  return label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text());
}

// The message box the player sees now, its parent and the window it is
// shown over.
struct BoxSeen {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  bool writtenOut = false;
  std::string parent;
  std::string shownOver;
};

BoxSeen Look(QMessageBox* box) {
  BoxSeen seen;
  seen.text = box->text();
  seen.format = box->textFormat();
  if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
    // Selected whole, the text shown is the text given, character for
    // character: none of it was taken as markup.
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    label->setSelection(0, static_cast<int>(label->text().size()));
    seen.writtenOut = label->selectedText() == label->text();
  }
  seen.parent = box->parentWidget() ? box->parentWidget()->objectName().toStdString() : "none";
  const QWindow* over = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
  seen.shownOver = "none";
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (over && window->windowHandle() == over) seen.shownOver = window->objectName().toStdString();
  }
  return seen;
}

// Closes every message box as it shows, noting what it was.
struct BoxCloser {
  BoxCloser() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen << Look(box);
        box->reject();
      }
    });
    timer.start(5);
  }
  QTimer timer;
  QList<BoxSeen> seen;
};

struct OutsideTextTest : ::testing::Test {
  // The game with a language file of these "id=text" lines applied.
  void ApplyLanguage(const QByteArray& lines) {
    folder.Write("lang/x.lng", "lang=X\n" + lines);
    const QStringList found = i18n::FindLanguages(settings::DataDir());
    ASSERT_EQ(found.size(), 2);
    i18n::ApplyLanguage(1, found, windows(), settings::DataDir());
  }
  QList<QWidget*> windows() const {
    return {game->Form1.get(), game->Form2.get(), game->Form3.get(), game->Form4.get(), game->bmpForm.get()};
  }
  void MakeGame() {
    game = std::make_unique<Application>();
    game->Form1->setWait([](int) {});
    game->Form2->BuildChoicePages();  // every label of the dialogs is looked at
    game->Form3->BuildControls();
  }
  ResourceRecorder resources;
  ScratchProgramFolder folder;
  std::unique_ptr<Application> game;
};

TEST_F(OutsideTextTest, CaptionsOfALanguageFileShowTheirAngleBrackets) {
  MakeGame();
  ApplyLanguage(
      "F259=<b>x</b>\n"
      "F205=<img src=\"file:///nowhere/picture.png\">\n"
      "F302=<b>won</b>\n"
      "F102=<i>paused</i>\n");
  const struct {
    QWidget* window;
    const char* label;
    const char* text;
  } cases[] = {
      {game->Form2.get(), "Label10", "<b>x</b>"},
      {game->Form2.get(), "Label3", "<img src=\"file:///nowhere/picture.png\">"},
      {game->Form3.get(), "Label1", "<b>won</b>"},
      {game->Form1.get(), "PausedLabel", "<i>paused</i>"},
  };
  for (const auto& c : cases) {
    auto* label = c.window->findChild<QLabel*>(c.label);
    ASSERT_NE(label, nullptr) << c.label;
    EXPECT_EQ(label->text(), c.text) << c.label;
    EXPECT_TRUE(ShowsAsWritten(label)) << c.label;
  }
  for (QWidget* window : windows()) {
    window->show();
    window->grab();  // lays out and paints every label
    window->hide();
  }
  EXPECT_EQ(resources.asked.join(" ").toStdString(), "");
  // Every label of every window, translated or not, shows plain text.
  for (QWidget* window : windows()) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText)
          << window->objectName().toStdString() << "." << label->objectName().toStdString();
    }
  }
}

// Stands in for the desktop's opener of files: a clicked link of a box
// would reach it.
class FileOpenerSpy : public QObject {
  Q_OBJECT
 public:
  FileOpenerSpy() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~FileOpenerSpy() override { QDesktopServices::unsetUrlHandler("file"); }
  Q_INVOKABLE void open(const QUrl& url) { opened << url.toString(); }
  QStringList opened;
};

TEST_F(OutsideTextTest, TheStopQuestionWithALinkIsTextAndOpensNothing) {
  MakeGame();
  const QByteArray link = "<a href=\"file:///nowhere/x.desktop\">Stop current game?</a>";
  ApplyLanguage("F505=" + link + "\n");
  TForm1* form1 = game->Form1.get();
  form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
  form1->StartStop1Click();
  ASSERT_EQ(form1->GameState.GameStatus, game::kPlay);

  FileOpenerSpy opener;
  bool linkClicked = false;
  BoxSeen seen;
  QTimer::singleShot(0, form1, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = Look(box);
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (label) {
      QObject::connect(label, &QLabel::linkActivated, [&] { linkClicked = true; });
      const QPoint onText(label->contentsRect().left() + 10, label->contentsRect().center().y());
      QTest::mouseClick(label, Qt::LeftButton, {}, onText);
    }
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_FALSE(form1->ConfirmStop());
  EXPECT_EQ(seen.text, QString(link));
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_TRUE(seen.writtenOut);
  EXPECT_FALSE(linkClicked);
  EXPECT_EQ(opener.opened.join(" ").toStdString(), "");
  EXPECT_EQ(seen.parent, "Form1");
  EXPECT_EQ(resources.asked.join(" ").toStdString(), "");
}

TEST_F(OutsideTextTest, AnErrorNamingAPictureWithMarkupShowsTheNameAsText) {
  folder.Write("skins/main2/skin.ini",
               "[files]\nSkinName=Broken\nballs=<img src=\"file:///nowhere/picture.png\">.xyz\n"
               "[balls]\nfile=1\n");
  // The skin "main" at start is the broken one.
  QFile::remove(folder.dir.filePath("skins/main"));
  QDir(folder.dir.path()).rename("skins/main2", "skins/main");
  BoxCloser closer;
  MakeGame();
  ASSERT_EQ(closer.seen.size(), 1);
  const BoxSeen& box = closer.seen[0];
  EXPECT_TRUE(box.text.contains("<img src=\"file:///nowhere/picture.png\">")) << box.text.toStdString();
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_TRUE(box.writtenOut);
  EXPECT_EQ(resources.asked.join(" ").toStdString(), "");
}

TEST_F(OutsideTextTest, APlayListPathWithMarkupIsItsOwnToolTip) {
  const QString path = "/music/<img src=\"file:///nowhere/picture.png\">.mid";
  folder.Write("music.ini", path.toUtf8() + "\n");
  MakeGame();
  const QListWidget* list = game->Form2->SoundPage->MusicBox;
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), path);
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QToolTip::showText(owner.mapToGlobal(QPoint(5, 5)), list->item(0)->toolTip(), &owner);
  EXPECT_EQ(ui::ShownToolTip().toStdString(), path.toStdString());
  QToolTip::hideText();
  EXPECT_EQ(resources.asked.join(" ").toStdString(), "");
}

// While the options dialog is open, every box the player's choices there
// bring up belongs to the dialog, so the dialog stays above the game window.
TEST_F(OutsideTextTest, WithTheOptionsDialogOpenEveryBoxBelongsToIt) {
  folder.Write("skins/broken/skin.ini", "[files]\nSkinName=Broken\nballs=balls.xyz\n[balls]\nfile=1\n");
  folder.Write("lang/gone.lng", "lang=Gone\n");
  MakeGame();
  TForm1* form1 = game->Form1.get();
  TForm2* form2 = game->Form2.get();
  form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
  form2->BuildChoicePages();
  const int broken = form2->SkinCB->findText("Broken");
  const int gone = form2->LangCB->findText("Gone");
  ASSERT_GE(broken, 0);
  ASSERT_GE(gone, 0);
  QFile::remove(folder.dir.filePath("lang/gone.lng"));
  // The settings file cannot be written where a folder takes its name.
  QDir(folder.dir.path()).mkdir("quendrel.ini");

  BoxCloser closer;
  QTimer::singleShot(0, form2, [&] {
    if (QApplication::activeModalWidget() != form2) return;
    form2->SkinCB->setCurrentIndex(broken);
    emit form2->SkinCB->activated(broken);  // the skin's error (no box names the folder)
    form2->LangCB->setCurrentIndex(gone);
    emit form2->LangCB->activated(gone);  // the language file is gone
    form2->ApplyBtn->click();             // the settings file cannot be written
    form2->reject();
  });
  form1->OptionsWindow1Click();
  closer.timer.stop();

  ASSERT_EQ(closer.seen.size(), 3);
  for (const BoxSeen& box : closer.seen) {
    EXPECT_EQ(box.parent, "Form2") << box.text.toStdString();
    EXPECT_EQ(box.shownOver, "Form2") << box.text.toStdString();
  }
}

}  // namespace
}  // namespace quendrel::app

#include "outside_text_test.moc"
