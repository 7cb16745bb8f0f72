// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form1: the game window with its menu bar, the board and the side panel. It
// owns the game and carries out what the game asks of the outside world.
// Its members are defined in game_window.cpp (the window and its start-up,
// the keys, the landing and the exit), game_window_menus.cpp (the menu bar
// and the pop-up menu, the option menus' checks, the dialogs and the help
// the menus open), game_window_host.cpp (what the game asks of the window:
// the board's and the panel's drawing, the timer, the sound, a game's end),
// game_window_saves.cpp (the settings and best-scores saves, the refused
// files, the save timer), game_window_skins.cpp (the skins and the scale of
// the pictures) and game_window_panel.cpp (the side panel's buttons).

#include <QMainWindow>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <span>

#include "game/game.h"
#include "game/game_host.h"
#include "game/random_source.h"
#include "render/board_painter.h"
#include "render/panel_buttons.h"
#include "render/raster.h"
#include "render/side_panel.h"
#include "settings/settings_file.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace quendrel::audio {
class EffectPlayer;
class SoundSystem;
enum class SoundProblem;
}  // namespace quendrel::audio

namespace quendrel::input {
class ControllerSource;
}

namespace quendrel::app {

class GamepadControl;
class ImageView;
class ScaledClient;
class WindowPlace;
class ReplayController;
class TbmpForm;
class TForm2;
class TForm3;
class TForm4;
class TForm7;
class TlangForm;

// The other windows, created before the game window.
struct OtherWindows {
  TbmpForm* bmpForm = nullptr;
  TForm4* Form4 = nullptr;
  TForm2* Form2 = nullptr;
  TForm3* Form3 = nullptr;
  TForm7* Form7 = nullptr;
  TlangForm* langForm = nullptr;
  audio::SoundSystem* sound = nullptr;
};

class TForm1 : public QMainWindow, public game::GameHost {
  Q_OBJECT
 public:
  explicit TForm1(const OtherWindows& windows, QWidget* parent = nullptr);
  ~TForm1() override;

  static constexpr int kClientWidth = 639;
  static constexpr int kClientHeight = 551;

  // --- The game and its pictures. ---
  game::SeededRandom Random{0};
  render::BoardPainter Painter{render::StartScreenScale()};
  render::SidePanel Panel{Painter};
  render::PanelButtons Buttons{Panel};
  game::Game Core{*this, Random};
  // Watching a recorded game in the well (replay_controller.h).
  ReplayController* Replay = nullptr;
  game::TGameState& GameState = Core.GameState;

  // --- Handlers. ---
  void FormCreate();
  void FormKeyDown(int key);
  void Timer1Timer();
  void StartStop1Click();
  void startClick();
  void Pause1Click();
  void Image2MouseMove(int x, int y);
  void Image2MouseUp();
  // The keyboard's focus on a panel button lights it as the pointer does
  // (kNoButton: none).
  void LightPanelButton(int button);
  // What a release over a panel button runs; also Space on a focused one.
  void PanelButtonCommand(int button);
  void Exit1Click();
  void Contents1Click();
  void About1Click();
  void WebSite1Click();
  void WorldBestScores1Click();
  void N8Click();
  void OptionsWindow1Click();
  void YourBestSrores1Click();
  void MenuSoundClick();
  void NextTripple1Click();
  void Joker1Click();
  void SoundEffects1Click();
  void BackgroundMusic1Click();
  // Full screen on or off (F11); the menu bar stays.
  void FullScreen1Click();
  // Reads what the game needs before its first window shows: the skin "main"
  // and the list of installed skins.
  void LoadSettings();
  void SetOptionsToMenu();
  // Brings the options dialog in line with the options.
  void SetOptionsToForm();
  // Every change of an option ends here (the option menus and F5, a
  // language or skin chosen, OK and Apply): the settings file is written
  // within kSettingsSaveDelayMs, changes in between going in the same save.
  void OptionsChanged();
  // A pending save of the options, written now (tests, and the exit path).
  void FlushSettings();
  static constexpr int kSettingsSaveDelayMs = 400;
  // Writes the options this copy changed into the settings file, merged with
  // the changes of any other copy running; reports a file that cannot be
  // written and returns false then. Stops a pending save.
  bool SaveSettings();
  // Writes the best-scores file, reporting a failure the same way.
  bool SaveBestScores();
  // The best scores, then the settings: at every close, and when a session
  // manager ends the session.
  void SaveAll();
  // The settings file of this run.
  settings::SettingsStore Settings;
  // Writes the pending options once Settings' delay is over.
  QTimer* SettingsTimer;
  // A language chosen in the options dialog: applied at once and remembered.
  void LangCBChange(int index);
  // "Not Assigned" from the message list, for keys without a binding.
  QString NotAssignedText() const;
  // Line n of the message list, in the language in use.
  QString MessageText(int n) const;
  // Reads the skin in a folder of "skins" into the bitmap store and the
  // layout; false when an error was shown.
  bool LoadSkin2(const QString& folder);
  // What the player is told of a skin that stops with an error, in the
  // language in use where the game has the words.
  QString SkinErrorText(const render::SkinError& error) const;
  // Carries the bitmap store's pictures into the working images and the panel,
  // then shows the preview and the numbers.
  void LoadSkin();
  // The scale the board's and the panel's pictures are kept at.
  int WorkingScale() const { return Painter.Scale(); }
  // Keeps the pictures at another scale: the bitmap store is made anew at it
  // (the built-in pictures, then the skins loaded so far, in their order),
  // carried over, and the panel and the board are drawn again from the
  // game's state. Nothing of the game changes. The window follows its
  // screen's scale again when it next paints.
  void SetWorkingScale(int scale);
  // The working scale of the screen the window is on.
  int ScreenScale() const;
  // Fills the skin list: one "display name=folder" line per installed skin.
  void SkinMemoDblClick();
  // A skin chosen by its display name in the options dialog's skin list.
  void SkinCBChange(const QString& displayName);

  // --- For tests and benchmarks: the animation wait and the stop question. ---
  // The landing's waits are made by calling wait on the spot, so a landing
  // runs through within its tick, instead of in the event loop.
  void setWait(std::function<void(int)> wait) { wait_ = std::move(wait); }
  void setConfirmStop(std::function<bool()> confirm) { confirm_ = std::move(confirm); }
  // Where information and error messages go instead of a message box.
  void setMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
  // Told each effect handed to its player; the effect plays as always.
  void setSoundSink(std::function<void(game::Sound)> sink) { soundSink_ = std::move(sink); }

  // Game controllers play too, with the events of `source` (SDL in the
  // game), from when the splash or this window is first on the screen.
  void UseControllers(std::unique_ptr<input::ControllerSource> source);
  // A controller's move (game::kMoveLeft .. kDrop) and its stop question,
  // carried out as keys are: after a landing under way.
  void PlayCommand(int command);
  void AskStop();

  // --- Components, named as the translation tables address them. ---
  QTimer* Timer1;
  // Ends each animation wait of a landing: single-shot, at the wait's end.
  QTimer* LandingTimer;
  // The effect players: the pointer onto a panel button, a rolling ball, a level up.
  std::unique_ptr<audio::EffectPlayer> MenuMP;
  std::unique_ptr<audio::EffectPlayer> Click;
  std::unique_ptr<audio::EffectPlayer> LevelMP;
  // The client area, scaled to the window; the board, the panel and the
  // pause label lie on its picture.
  ScaledClient* ClientArea;
  // The window's place and state, remembered in the settings file.
  WindowPlace* Place;
  ImageView* les1;
  ImageView* Image2;
  QLabel* PausedLabel;
  QPushButton* start;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;

  QMenu* Game1;
  QAction* StartStop1;
  QAction* Pause1;
  QAction* Exit1;
  QAction* N8;
  QMenu* Options1;
  QMenu* StartLevel1;
  std::array<QAction*, 10> NL{};  // NL01 .. NL10
  QMenu* PiledUpRows1;
  std::array<QAction*, 11> NR{};  // NR00 .. NR10
  QMenu* Colours1;
  std::array<QAction*, 10> NC{};  // NC02 .. NC09 at their colour count
  QAction* Joker1;
  QAction* NextTripple1;
  QMenu* Sound1;
  QAction* SoundEffects1;
  QAction* BackgroundMusic1;
  QAction* OptionsWindow1;
  QAction* FullScreen1;
  QMenu* Scores1;
  QAction* YourBestSrores1;
  QAction* WorldBestScores1;
  QMenu* Help1;
  QAction* Contents1;
  QAction* About1;
  QAction* WebSite1;
  // The pop-up menu, never shown; its "Next Tripple" mark is the preview switch.
  QMenu* PopupMenu1;
  QAction* MenuPlay;
  QAction* MenuPause;
  QAction* MenuOptions;
  QAction* MenuNextPiece;
  QAction* MenuSound;
  QAction* MenuScores;
  QAction* MenuAbout;
  QAction* MenuHelp;
  QAction* MenuExit;
  QAction* N3;

  // --- game::BoardHost ---
  void PaintBall(int colour, int x, int y) override;
  void EraseBall(int colour, int x, int y) override;
  void TileBackground() override;
  void RepaintBoard() override;
  // --- game::PanelHost ---
  void DrawCounters() override;
  bool PreviewShown() const override;
  void ShowPreviewBalls(const std::array<std::int32_t, 3>& colours) override;
  void HidePreview() override;
  void DrawPlayFace(game::PlayFace face) override;
  void ShowPausedLabel(bool visible) override;
  // --- game::SessionHost ---
  bool Stop(int n) override;
  void SetTimerEnabled(bool enabled) override;
  void SetTimerInterval(int milliseconds) override;
  void PlaySound(game::Sound sound) override;
  // Keeps the sound output open (`on`, with effects on) or lets it close when quiet.
  void KeepSoundOpen(bool on);
  // Sound or music is off for good: said once, on stderr and the sound page.
  void ReportSoundProblem(audio::SoundProblem problem, const QString& detail);
  bool ConfirmStop() override;
  void TakeNewGameOptions(game::TGameState& state) override;
  void GameOver() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  friend class ReplayController;
  void closeEvent(QCloseEvent* event) override;
  // Losing the activation to another program, or being minimised, pauses a
  // running game (PauseWhenLeft).
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The steps of the constructor, in their order: the window's frame, the
  // client area (returning its picture, which the parts below lie on), the
  // board and the panel, the pause label, the hidden "Start" button and
  // captions, the effect players, the game timers, the menus, the window's
  // place, and the application's signals the window follows (the session's
  // end, the program left).
  void SetUpFrame();
  QWidget* BuildClientArea();
  void BuildBoardViews(QWidget* client);
  void BuildPausedLabel(QWidget* client);
  void BuildHiddenControls(QWidget* client);
  void MakeSoundPlayers();
  void MakeGameTimers();
  void RestorePlace();
  void FollowApplication();
  // The menu bar, menu by menu; the Options menu with its numbered value
  // menus and its Sound menu.
  void BuildMenus();
  void BuildGameMenu(QMenuBar* bar);
  void BuildOptionsMenu(QMenuBar* bar);
  void BuildValueMenus();
  void BuildSoundMenu();
  void BuildScoresMenu(QMenuBar* bar);
  void BuildHelpMenu(QMenuBar* bar);
  void BuildPopupMenu();
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
  // The numbered items of an option menu, "prefix01" ..., one exclusive
  // group: choosing one stores its value in the game state and shows the
  // options. The item of value n goes to places[n - base].
  struct ValueItems {
    const char* prefix;
    int first;
    int last;
    std::int32_t game::TGameState::*field;
    std::span<QAction*> places;
    int base;
    int separatorBefore = -1;  // the value a separator comes before, if any
  };
  void AddValueItems(QMenu* menu, const ValueItems& items);
  void OpenEffects();
  // Pauses a running game as F3 does when the option asks for it: the
  // player has turned to another program or minimised the window.
  void PauseWhenLeft();
  void OpenOptionsDialog(const QString& page);
  // A message box; while the game ends, the standard error output, so that
  // no box holds the ending up.
  void ShowMessage(const QString& text, bool error);
  // SettingsTimer, which writes the options at the end of the save delay.
  void MakeSettingsTimer();
  // The options written at the end of the save delay: a failure is reported
  // once, until a save succeeds again.
  void SaveSettingsAfterChange();
  // What the settings store gave, reported as SaveSettings does; false on failure.
  bool ReportSettingsSave(settings::SettingsStore::SaveResult result, bool reportFailure);
  // Files that exist but were refused at start (settings, best scores, play
  // list): shown once, after the game window first shows.
  void NoteRefusedFiles();
  void ShowStartupReports();
  // The program ends without its event loop (the X connection broke, Qt
  // calls exit()): the close's saves run then.
  static void SaveAtExit();
  // The bitmap store made anew at the given scale: the built-in pictures,
  // then the skins loaded since start-up, in their order.
  void RemakeStore(int scale);
  // Adds a skin to those loaded since start-up.
  void NoteSkinLoaded(const QString& folder);
  // Takes the screen's working scale when it differs from the pictures'.
  void FollowScreenScale();
  // Draws the preview again with the coming triple it shows, or hides it.
  void RedrawPreview();
  QString SettingsPath() const;
  QString BestScoresPath() const;
  // While a landing runs, a command (a key, a menu item, a panel button)
  // is put aside, in order, and true is returned; the commands put aside run
  // when the landing has ended.
  bool PutAsideDuringLanding(std::function<void()> command);
  void RunPutAside();
  // The end of an animation wait: the landing goes on to its next step.
  void LandingTimerTimer();
  void ArmLandingTimer();
  void PanelButtonClick(int button);

  OtherWindows windows_;
  std::function<void(int)> wait_;
  std::deque<std::function<void()>> putAside_;
  // When the current animation wait ends; the next one follows on from it.
  std::chrono::steady_clock::time_point waitEnd_;
  bool followPutAside_ = false;
  std::function<bool()> confirm_;
  std::function<void(const QString&)> messageSink_;
  std::function<void(game::Sound)> soundSink_;
  bool closing_ = false;
  bool settingsFailureReported_ = false;
  bool settingsRefusalReported_ = false;
  QStringList startupReports_;
  bool followingScreen_ = false;
  // The skins loaded into the bitmap store since start-up, each once, in the
  // order of its last load.
  QStringList skinsLoaded_;
  std::unique_ptr<GamepadControl> gamepads_;
  // "main" could not be used at start: the built-in look stands in for it.
  bool mainBroken_ = false;
};

}  // namespace quendrel::app
