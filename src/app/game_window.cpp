// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/bitmap_store_window.h"
#include "app/game_accessible.h"
#include "app/gamepad_control.h"
#include "app/image_view.h"
#include "app/language_windows.h"
#include "app/name_entry_dialog.h"
#include "app/options_dialog.h"
#include "app/panel_view.h"
#include "app/replay_controller.h"
#include "app/scaled_client.h"
#include "app/splash_window.h"
#include "app/window_place.h"
#include "audio/effect_player.h"
#include "audio/sound_system.h"
#include "render/fonts.h"
#include "render/raster.h"
#include "render/skin_loader.h"
#include "scores/score_file.h"
#include "settings/program_dir.h"
#include "settings/settings_file.h"
#include "settings/virtual_keys.h"
#include "ui/message_box.h"
#include "ui/plain_text.h"

namespace quendrel::app {

namespace {

// The game window whose saves run when the program ends through exit().
TForm1* g_gameWindow = nullptr;

// The animation wait of one unit: a ten-millionth of a day.
constexpr std::chrono::microseconds kWaitUnit{8640};

QLabel* HiddenLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* label = ui::NewLabel(text, parent, name);
  label->hide();
  return label;
}

}  // namespace

TForm1::TForm1(const OtherWindows& windows, QWidget* parent) : QMainWindow(parent), windows_(windows) {
  SetUpFrame();
  QWidget* client = BuildClientArea();
  // What a screen reader finds in the painted parts (app/game_accessible.h).
  InstallGameAccessibility();
  BuildBoardViews(client);
  BuildPausedLabel(client);
  BuildHiddenControls(client);
  MakeSoundPlayers();
  MakeGameTimers();
  MakeSettingsTimer();
  BuildMenus();
  BuildPopupMenu();
  RestorePlace();
  Replay = new ReplayController(*this, client);
  FollowApplication();

  FormCreate();

  static const bool atExit = std::atexit(&TForm1::SaveAtExit) == 0;
  if (atExit) g_gameWindow = this;
}

void TForm1::SetUpFrame() {
  setObjectName("Form1");
  setWindowTitle("Quendrel - ");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFocusPolicy(Qt::StrongFocus);
}

QWidget* TForm1::BuildClientArea() {
  // The client area is one picture of 639 x 551 at any window size.
  ClientArea = new ScaledClient(QSize(kClientWidth, kClientHeight), this);
  ClientArea->setObjectName("ClientArea");
  setCentralWidget(ClientArea);
  return ClientArea->picture();
}

void TForm1::BuildBoardViews(QWidget* client) {
  // The side panel lies under the board where they overlap (column 384).
  auto* panel = new PanelView(&Painter.Image2, Panel.Startup, client);
  Image2 = panel;
  connect(panel, &PanelView::buttonFocused, this, &TForm1::LightPanelButton);
  connect(panel, &PanelView::buttonPressed, this, &TForm1::PanelButtonCommand);
  Image2->setObjectName("Image2");
  ClientArea->placeView(Image2, QPoint(384, 0));
  connect(Image2, &ImageView::mouseMoved, this, &TForm1::Image2MouseMove);
  connect(Image2, &ImageView::mouseReleased, this, &TForm1::Image2MouseUp);
  // Leaving the panel leaves its buttons too.
  connect(Image2, &ImageView::mouseLeft, this, [this] { Image2MouseMove(-1, -1); });
  les1 = new ImageView(&Painter.les1, client);
  les1->setObjectName("les1");
  ClientArea->placeView(les1, QPoint(0, 0));
  // A screen of another scale shows at the next paint; the pictures follow
  // after it, outside the paint.
  for (ImageView* view : {les1, Image2}) {
    connect(view, &ImageView::scaleMismatch, this, &TForm1::FollowScreenScale, Qt::QueuedConnection);
  }
}

void TForm1::BuildPausedLabel(QWidget* client) {
  PausedLabel = ui::NewLabel("Pause ", client, "PausedLabel");
  PausedLabel->setFont(render::SerifFont(48, true, true));
  QPalette lime = PausedLabel->palette();
  lime.setColor(QPalette::WindowText, QColor(0, 255, 0));
  PausedLabel->setPalette(lime);
  PausedLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  PausedLabel->hide();
  ClientArea->placeWidget(PausedLabel, QPoint(144, 200));
}

void TForm1::BuildHiddenControls(QWidget* client) {
  start = new QPushButton("Start", client);
  start->setObjectName("start");
  start->hide();
  connect(start, &QPushButton::clicked, this, &TForm1::startClick);
  ClientArea->placeWidget(start, QPoint(0, 0));
  // The captions of the panel's three numbers. The skin's panel picture
  // shows them; the labels stay hidden and keep the translatable words.
  Label1 = HiddenLabel(client, "Label1", "Balls");
  Label2 = HiddenLabel(client, "Label2", "Score");
  Label3 = HiddenLabel(client, "Label3", "Level");
  for (QLabel* label : {Label1, Label2, Label3}) ClientArea->placeWidget(label, QPoint(0, 0));
}

void TForm1::MakeSoundPlayers() {
  // What keeps sound or music off is told once: on the standard error output
  // and on the sound page.
  connect(windows_.sound, &audio::SoundSystem::Problem, this, &TForm1::ReportSoundProblem);
  MenuMP = std::make_unique<audio::EffectPlayer>(*windows_.sound);
  Click = std::make_unique<audio::EffectPlayer>(*windows_.sound);
  LevelMP = std::make_unique<audio::EffectPlayer>(*windows_.sound);
}

void TForm1::MakeGameTimers() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setTimerType(Qt::PreciseTimer);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  LandingTimer = new QTimer(this);
  LandingTimer->setObjectName("LandingTimer");
  LandingTimer->setTimerType(Qt::PreciseTimer);
  LandingTimer->setSingleShot(true);
  connect(LandingTimer, &QTimer::timeout, this, &TForm1::LandingTimerTimer);
}

void TForm1::RestorePlace() {
  // The default size holds the client area at 639 x 551; the place it opens
  // at is the one of the last run (LoadSettings), or centred on the primary
  // screen.
  Place = new WindowPlace(this);
  Place->Restore({});
  connect(Place, &WindowPlace::fullScreenChanged, FullScreen1, &QAction::setChecked);
}

void TForm1::FollowApplication() {
  // A session manager asks for the data before the session ends.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::SaveAll);
  // The whole program left, also from a box over the game (the stop
  // question, whose Cancel then finds the game paused).
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) PauseWhenLeft();
  });
}

TForm1::~TForm1() {
  if (g_gameWindow == this) g_gameWindow = nullptr;
}

void TForm1::SaveAtExit() {
  // Only a window that is still there and has not closed; a normal end has
  // gone through closeEvent long before.
  // Qt's X11 plugin ends the program from the GUI thread when the connection
  // breaks; from any other thread the windows are not to be touched.
  TForm1* window = g_gameWindow;
  if (!window || window->closing_ || QThread::currentThread() != window->thread()) return;
  window->closing_ = true;
  window->SettingsTimer->stop();
  window->SaveAll();
}

void TForm1::UseControllers(std::unique_ptr<input::ControllerSource> source) {
  gamepads_ = std::make_unique<GamepadControl>(*this, *windows_.Form4, std::move(source));
}

// ------------------------------------------------------------------ start-up

void TForm1::FormCreate() {
  windows_.Form4->VersionLbl->setText(kVersionText);
  windows_.Form4->VersionLbl->adjustSize();
  windows_.Form4->setGameWindow(this);
  windows_.Form2->setGameWindow(this);
  windows_.Form7->setGameWindow(this);
  windows_.langForm->setWindows({this, windows_.Form2, windows_.Form3, windows_.Form4, windows_.bmpForm});
  windows_.langForm->setMessageSink([this](const QString& text) { ShowMessage(text, true); });
  // The options dialog makes some pages, and the name box its controls, only
  // when first needed: they take the language in use then, and are made
  // before texts are extracted.
  windows_.Form2->setTranslator([this] { windows_.langForm->TranslateLater(windows_.Form2); });
  windows_.Form3->setTranslator([this] { windows_.langForm->TranslateLater(windows_.Form3); });
  windows_.langForm->setBeforeExtraction([this] {
    windows_.Form2->BuildChoicePages();
    windows_.Form3->BuildControls();
  });
  // A language or skin chosen in the options dialog counts at once.
  connect(windows_.Form2, &TForm2::choiceMade, this, &TForm1::OptionsChanged);

  GameState.GameStatus = game::kStop;
  Buttons.HotButton = render::kNoButton;
  Painter.JokerFrame = 0;
  LoadSettings();
  SetOptionsToMenu();
  SetOptionsToForm();
  Random.Seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
  GameState.Dropped = 0;
  GameState.Balls = 0;
  GameState.SpeedUp = 0;
  LoadSkin();
  Core.InitGame(1);
  Core.InitStak();
}

// The effect files, opened once; the first that fails leaves the rest unopened.
void TForm1::OpenEffects() {
  // A path outside the game's folders is not opened, like a missing file.
  if (!MenuMP->Open(settings::GameFilePath(QString::fromStdString(GameState.MenuWave)))) return;
  if (!Click->Open(settings::GameFilePath(QString::fromStdString(GameState.ClickWave)))) return;
  LevelMP->Open(settings::GameFilePath(QString::fromStdString(GameState.LevelWave)));
}

void TForm1::LoadSettings() {
  Settings.Load(SettingsPath(), GameState);
  NoteRefusedFiles();
  Place->Restore(settings::ReadWindowGeometry(Settings.AsRead()));
  // No language stored yet: a first start takes the desktop's.
  const bool languageStored = settings::LanguageStored(Settings.AsRead());
  MenuNextPiece->setChecked(GameState.Preview);
  windows_.sound->UseSoundFont(QString::fromStdString(GameState.SoundFont));
  OpenEffects();
  // The look comes from the skin "main", or the built-in look when main
  // cannot be used; its button places and digit edges stay for the whole run.
  NoteSkinLoaded(QString::fromLatin1(render::kStartupSkin));
  const std::optional<render::SkinError> broken =
      render::LoadStartupSkin(settings::SkinsDir(), windows_.bmpForm->Store, Panel.Layout, WorkingScale(),
                              &render::ShippedMainSkin());
  mainBroken_ = broken.has_value();
  Panel.CopyStartupLayout();
  const TlangForm::Languages languages =
      windows_.langForm->SelectStartupLanguage(GameState.Lang, languageStored);
  windows_.Form2->ListLanguages(languages.names, languages.selected);
  windows_.Form2->ShowUnavailableLanguages(windows_.langForm->UnavailableLanguages());
  // Said in the language just chosen.
  if (broken) {
    ShowMessage(windows_.bmpForm->Message(TbmpForm::kBrokenMainMessage)
                        .arg(QDir::toNativeSeparators(broken->File())) +
                    ' ' + SkinErrorText(*broken),
                true);
  }
  SkinMemoDblClick();
  const QStringList skins = windows_.langForm->SkinMemo.Text().split('\n', Qt::SkipEmptyParts);
  // The skin chosen last time comes back over "main", unless it is gone or broken.
  const QString inUse =
      render::LoadRememberedSkin(settings::SkinsDir(), skins, QString::fromStdString(GameState.Skin),
                                 windows_.bmpForm->Store, Panel.Layout, WorkingScale());
  NoteSkinLoaded(inUse);
  windows_.Form2->FillSkinList(skins, inUse);
}

void TForm1::LangCBChange(int index) {
  windows_.langForm->LangCBChange(index, windows_.Form2->LanguageName(index), GameState.Lang);
  NotifyGameChanged(Image2, les1);
}

QString TForm1::NotAssignedText() const { return windows_.bmpForm->Message(TbmpForm::kNotAssignedMessage); }

QString TForm1::MessageText(int n) const { return windows_.bmpForm->Message(n); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (followingScreen_ || !windowHandle()) return;
  followingScreen_ = true;
  connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::FollowScreenScale, Qt::QueuedConnection);
  // The screen may have changed between making the window and showing it.
  FollowScreenScale();
  // Over the game window, once it is there.
  if (!startupReports_.isEmpty()) QTimer::singleShot(0, this, &TForm1::ShowStartupReports);
}

void TForm1::ShowMessage(const QString& text, bool error) {
  if (messageSink_) {
    messageSink_(text);
  } else if (closing_) {
    // Nobody may be there to answer a box: a quit signal, the session
    // ending, the X connection gone.
    std::fprintf(stderr, "quendrel: %s\n", qUtf8Printable(text));
  } else if (error) {
    ui::ShowError("Quendrel", text, this);
  } else {
    ui::ShowInformation("Quendrel", text, this);
  }
}

// --------------------------------------------------------- keys and commands

void TForm1::keyPressEvent(QKeyEvent* event) { FormKeyDown(settings::VirtualKeyOf(*event)); }

void TForm1::FormKeyDown(int key) {
  if (PutAsideDuringLanding([this, key] { FormKeyDown(key); })) return;
  Core.FormKeyDown(key);
}

void TForm1::PlayCommand(int command) {
  if (PutAsideDuringLanding([this, command] { PlayCommand(command); })) return;
  Core.PlayCommand(command);
}

void TForm1::AskStop() {
  if (PutAsideDuringLanding([this] { AskStop(); })) return;
  Core.AskStop();
}

void TForm1::Timer1Timer() {
  if (Replay->Watching()) {
    Replay->TimerTick();
    return;
  }
  // A tick moves the triple a few pixels. Its old and new places are painted
  // in one go as the tick ends, rather than through a paint request whose
  // round through the event loop costs more than the painting.
  les1->holdChanges();
  Core.Timer1Timer();
  les1->releaseChanges();
  // A tick that lands returns at the landing's first wait.
  if (!Core.IsLanding()) RunPutAside();
}

void TForm1::StartStop1Click() {
  if (PutAsideDuringLanding([this] { StartStop1Click(); })) return;
  Core.StartStop1Click();
}

void TForm1::startClick() {
  if (PutAsideDuringLanding([this] { startClick(); })) return;
  Core.startClick();
}

void TForm1::Pause1Click() {
  if (PutAsideDuringLanding([this] { Pause1Click(); })) return;
  Core.Pause1Click();
}

// ------------------------------------------------------------------ landing

// A landing's waits pass in the event loop: the window repaints, answers
// the window manager and takes the close box meanwhile. What the player
// asks for meanwhile happens after the landing, in order, as it did when
// the waits held the event loop and the events waited in its queue.
bool TForm1::PutAsideDuringLanding(std::function<void()> command) {
  // A key or a command while watching a recorded game ends watching, and
  // that is all it does.
  if (Replay->Watching()) {
    Replay->Stop();
    return true;
  }
  if (!Core.IsLanding()) return false;
  putAside_.push_back(std::move(command));
  return true;
}

void TForm1::RunPutAside() {
  while (!putAside_.empty() && !Core.IsLanding() && !closing_) {
    const std::function<void()> command = std::move(putAside_.front());
    putAside_.pop_front();
    command();
  }
}

bool TForm1::Stop(int n) {
  if (wait_) {
    wait_(n);
    return true;
  }
  if (Replay->Watching() && Replay->SkipWaits()) return true;
  // A closing window lets the landing end with the program.
  if (closing_) return false;
  // The steps keep their rhythm on the monotonic clock: each wait ends n
  // units after the last one ended, so the timer's lateness never adds up.
  // The first wait of a landing, or one after a stall longer than a step,
  // counts from now.
  const auto now = std::chrono::steady_clock::now();
  const auto length = Replay->Watching() ? Replay->WaitLength(n * kWaitUnit) : n * kWaitUnit;
  waitEnd_ = (now - waitEnd_ < length ? waitEnd_ : now) + length;
  ArmLandingTimer();
  return false;
}

void TForm1::ArmLandingTimer() {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(waitEnd_ - std::chrono::steady_clock::now());
  LandingTimer->start(std::max(left, std::chrono::milliseconds(0)));
}

void TForm1::LandingTimerTimer() {
  if (closing_) return;
  // A timer that fires early waits again for the rest.
  if (std::chrono::steady_clock::now() < waitEnd_) {
    ArmLandingTimer();
    return;
  }
  les1->holdChanges();
  Core.ResumeLanding();
  les1->releaseChanges();
  if (!Core.IsLanding()) RunPutAside();
}

void TForm1::PauseWhenLeft() {
  if (Replay->Watching()) {
    Replay->SetPaused(true);
    return;
  }
  // After a landing, as a pause the player asks for then.
  if (PutAsideDuringLanding([this] { PauseWhenLeft(); })) return;
  if (GameState.PauseWhenLeft && GameState.GameStatus == game::kPlay) Core.Pause1Click();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  switch (event->type()) {
    case QEvent::ActivationChange:
      // No window of the game active: another program has the focus. A
      // window of the game's own (its dialogs interrupt the game already)
      // leaves the game as it is.
      if (!isActiveWindow() && QApplication::activeWindow() == nullptr) PauseWhenLeft();
      break;
    case QEvent::WindowStateChange:
      if (isMinimized()) PauseWhenLeft();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------- exit

// Exit, the close box, Alt+F4, the window manager and the quit signals all
// end in closeEvent, which saves everything. A landing under way ends there,
// where it stands, and what was put aside during it is dropped.
void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closing_) return;
  // The options and the well as they were before watching.
  Replay->Stop();
  closing_ = true;
  // Nothing may play on while the saves below run.
  Timer1->stop();
  SettingsTimer->stop();
  LandingTimer->stop();
  putAside_.clear();
  // A result waiting for its name is entered all the same, once the saves
  // are done (GameOver saves the scores again as soon as it has entered).
  windows_.Form3->EndUnanswered();
  // A file that cannot be written is reported on the standard error output
  // (no box: nobody may be there to answer it); the game still ends.
  SaveAll();
  QApplication::quit();
}

}  // namespace quendrel::app
