// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: the splash first, in the game's language, the other
// windows made behind it in their order, one per turn of the event loop,
// and whatever the player or a quit signal does meanwhile taking effect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/splash_window.h"
#include "files/data_file.h"
#include "i18n/languages.h"
#include "settings/program_dir.h"

namespace quendrel::app {
namespace {

const QString kProgramDir = QUENDREL_PROGRAM_DIR;

// A scratch program folder with the shipped languages and skins, and the
// settings given.
struct Folder {
  explicit Folder(const QByteArray& settings = {}) {
    for (const char* folder : {"lang", "skins"}) QFile::link(kProgramDir + folder, dir.filePath(folder));
    if (!settings.isEmpty()) files::WriteDataFile(dir.filePath("quendrel.ini"), settings);
    settings::SetProgramDir(dir.path());
  }
  ~Folder() { settings::SetProgramDir(QString()); }
  QTemporaryDir dir;
};

// Which of the windows after the splash exist, in their order.
QString Made(const Application& a) {
  QStringList made;
  if (a.bmpForm) made << "bmpForm";
  if (a.Form2) made << "Form2";
  if (a.Form3) made << "Form3";
  if (a.Form7) made << "Form7";
  if (a.langForm) made << "langForm";
  if (a.Form1) made << "Form1";
  return made.join(',');
}

QStringList VisibleWindows() {
  QStringList visible;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) visible << w->objectName();
  }
  visible.sort();
  return visible;
}

// The splash shows alone before any other window is made; each turn of the
// event loop then makes the next window of the order, so the splash paints
// and answers between them; the game window waits for the splash.
TEST(SplashFirst, TheSplashShowsAloneAndTheOthersFollowOnePerTurn) {
  Folder folder;
  Application app(Application::SplashFirst{});
  EXPECT_EQ(Made(app).toStdString(), "");
  EXPECT_EQ(VisibleWindows(), QStringList{"Form4"});
  EXPECT_TRUE(app.Form4->Timer1->isActive());
  EXPECT_EQ(app.Form4->Timer1->timerType(), Qt::PreciseTimer);
  QStringList steps;
  for (int turn = 0; turn < 50 && !app.Started(); ++turn) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (steps.isEmpty() || steps.last() != Made(app)) steps << Made(app);
    EXPECT_EQ(VisibleWindows(), QStringList{"Form4"}) << turn;
  }
  ASSERT_TRUE(app.Started());
  EXPECT_EQ(steps.join(" | ").toStdString(),
            "bmpForm | bmpForm,Form2 | bmpForm,Form2,Form3 | bmpForm,Form2,Form3,Form7 | "
            "bmpForm,Form2,Form3,Form7,langForm | bmpForm,Form2,Form3,Form7,langForm,Form1");
  EXPECT_FALSE(app.Form1->isVisible());
  app.Form4->Timer1Timer();
  EXPECT_EQ(VisibleWindows(), QStringList{"Form1"});
}

// "OK" at once, Escape, or Return, before the other windows exist: they are
// made there and then, and the game window shows.
TEST(SplashFirst, OkEscapeOrReturnAtOnceShowTheGameWindow) {
  for (const auto& press : std::vector<std::function<void(TForm4*)>>{
           [](TForm4* s) { s->Button1->click(); },
           [](TForm4* s) { QTest::keyClick(s, Qt::Key_Escape); },
           [](TForm4* s) { QTest::keyClick(s, Qt::Key_Return); },
       }) {
    Folder folder;
    Application app(Application::SplashFirst{});
    ASSERT_FALSE(app.Started());
    press(app.Form4.get());
    EXPECT_TRUE(app.Started());
    EXPECT_EQ(VisibleWindows(), QStringList{"Form1"});
    EXPECT_FALSE(app.Form4->Timer1->isActive());
    // The steps still queued find nothing left to do.
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleWindows(), QStringList{"Form1"});
  }
}

// The splash has the texts of the language the game starts in before any
// other window exists: the same as once every window is translated, in
// every shipped language.
TEST(SplashFirst, TheSplashIsInTheStoredLanguageFromTheStart) {
  const QStringList lines = i18n::LanguageFileLines(kProgramDir);
  ASSERT_GE(lines.size(), 3);
  for (const QString& line : lines) {
    const QString language = i18n::DisplayName(line);
    Folder folder("[Options]\nLang=" + language.toUtf8() + '\n');
    Application app(Application::SplashFirst{});
    QStringList early;
    for (QLabel* label : app.Form4->findChildren<QLabel*>()) early << label->text();
    early << app.Form4->Button1->text();
    ASSERT_TRUE(app.FinishStartup());
    QStringList late;
    for (QLabel* label : app.Form4->findChildren<QLabel*>()) late << label->text();
    late << app.Form4->Button1->text();
    EXPECT_EQ(early, late) << language.toStdString();
  }
}

// A quit signal during start-up: the windows are made, and the game ends
// through its close, which writes the settings.
TEST(SplashFirst, QuitDuringStartUpEndsWithTheSaves) {
  Folder folder;
  Application app(Application::SplashFirst{});
  QCoreApplication::processEvents();  // a step or two made
  ASSERT_FALSE(app.Started());
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
  guard.start(5000);
  QTimer::singleShot(0, [&app] { app.Quit(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(app.Started());
  EXPECT_FALSE(app.Form1->isVisible());
  EXPECT_TRUE(QFile::exists(folder.dir.filePath("quendrel.ini")));
}

// A box a step shows (a broken main skin) comes over the splash; "OK" given
// meanwhile shows the game window once the box is answered and the steps
// left are made.
TEST(SplashFirst, OkDuringABoxOfStartUpShowsTheGameWindowAfterIt) {
  Folder folder;
  QFile::remove(folder.dir.filePath("skins"));
  QDir(folder.dir.path()).mkpath("skins/main");
  files::WriteDataFile(folder.dir.filePath("skins/main/skin.ini"),
                       "[files]\nSkinName=Broken\nballs=balls.xyz\n[balls]\nfile=1\n");
  QStringList seen;
  Application* started = nullptr;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !started) return;
    started->Form4->Button1->click();  // "OK" while the box is up
    seen << VisibleWindows().join(',');
    box->close();
  });
  watcher.start(5);
  Application app(Application::SplashFirst{});
  started = &app;
  for (int turn = 0; turn < 200 && !app.Form1; ++turn) QTest::qWait(5);
  watcher.stop();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(seen[0].contains("Form4")) << seen[0].toStdString();
  EXPECT_FALSE(seen[0].contains("Form1")) << seen[0].toStdString();
  EXPECT_TRUE(app.Started());
  EXPECT_EQ(VisibleWindows(), QStringList{"Form1"});
}

// Once the splash is gone, a key it still receives is the game's: F2 starts
// a game.
TEST(SplashFirst, AKeyComingToTheSplashAfterOkGoesToTheGame) {
  Folder folder;
  Application app(Application::SplashFirst{});
  app.Form4->Button1->click();
  ASSERT_TRUE(app.Form1->isVisible());
  app.Form1->setWait([](int) {});
  ASSERT_EQ(app.Form1->GameState.GameStatus, game::kStop);
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QCoreApplication::sendEvent(app.Form4.get(), &f2);
  EXPECT_EQ(app.Form1->GameState.GameStatus, game::kPlay);
}

// The splash's pixels go when it hides after "OK"; shown again as the about
// box, it has them back at its size.
TEST(SplashFirst, TheSplashLetsGoOfItsPixelsWhenItHides) {
  Folder folder;
  Application app(Application::SplashFirst{});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Form4.get()));
  const QSize shown = app.Form4->backingStore()->size();
  EXPECT_EQ(shown, app.Form4->size());
  app.Form4->Button1->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(app.Form4->backingStore()->size(), QSize(1, 1));
  app.Form4->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(app.Form4.get()));
  QCoreApplication::processEvents();
  EXPECT_EQ(app.Form4->backingStore()->size(), shown);
  app.Form4->hide();
}

}  // namespace
}  // namespace quendrel::app
