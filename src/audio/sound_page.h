// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The "Sound" page of the options dialog: the two sound switches and the
// background music play list with its player.
//
// The options dialog hands over an empty page widget; the controls are built
// as its children under the names the language files address, when first
// needed (BuildControls). The switches, the play list and the music run
// from the start without them.

#include "audio/play_list.h"
#include "audio/play_list_file.h"

#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QFileDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace quendrel::audio {

class MusicPlayer;
class SoundSystem;

class TSoundPage : public QObject {
  Q_OBJECT
 public:
  // Loads the play list from "music.ini" in `listFolder`, or the shipped
  // one in `dataFolder` (see PlayListFile). Errors writing the list go to
  // `reportError`; by default a message box over the page shows them.
  // `sound` must outlive the page.
  TSoundPage(QWidget* page, SoundSystem& sound, const QString& listFolder, const QString& dataFolder,
             MessageSink reportError = {});
  // A portable game: the list and the data in one folder.
  TSoundPage(QWidget* page, SoundSystem& sound, const QString& programDir, MessageSink reportError = {})
      : TSoundPage(page, sound, programDir, programDir, std::move(reportError)) {}

  // Makes the page's controls, once, showing the switches, the list and the
  // problems as they are now. Until then every control below is null.
  void BuildControls();

  QCheckBox* Effects = nullptr;     // "Sound Effects": shows EffectsOn
  QCheckBox* Music = nullptr;       // "Background Music": shows MusicOn
  QListWidget* MusicBox = nullptr;  // the play list, full paths in play order
  QPushButton* Button6 = nullptr;   // "Add"
  QPushButton* Button5 = nullptr;   // "Clear"
  MusicPlayer* MidiPlayer;          // plays the list; never shown
  QLabel* Problems = nullptr;       // why sound or music is off; hidden while nothing is wrong
  // Adds a line to the problems shown under the play list.
  void ShowProblem(const QString& text);

  // The switches: the game window plays effects, and the music runs, only
  // while on. The player sets them with the boxes.
  bool EffectsOn() const { return effects_; }
  bool MusicOn() const { return music_; }
  void SetEffects(bool on);
  // A change runs MusicClick.
  void SetMusic(bool on);
  // Called with the "Add" file dialog once it is built, before it is shown;
  // tests answer the dialog through it. The dialog exists only while "Add"
  // runs: a file dialog reads and writes Qt's own settings and lists the
  // folder some program visited last, none of which the page needs before.
  std::function<void(QFileDialog& dialog)> MidiAddDialogHook;
  // The play-list file, for the game to report it when it was refused.
  const PlayListFile& ListFile() const { return file_; }

  // Runs on every change of the music switch, by the player or by code: on
  // starts the track after the last one started, off stops the music.
  void MusicClick();
  // Advances the play list and plays the next track while music is on.
  void MidiPlayerNotify();
  // Asks for a MIDI file, starting in the game's "music" folder, appends
  // it and saves the list (also when cancelled).
  void Button6Click();
  // Empties the list and saves it; a track that is playing plays on.
  void Button5Click();

  int MusicIndex() const { return playList_.MusicIndex(); }

 private:
  void LayOutControls();
  void OnMusicFinished(int play, bool failed);
  QString AskForMidiFile();
  void ShowPlayList();
  // After an advance: goes on later when it left entries to try, else shows
  // the list when entries were taken off it.
  void GoOnOrShow(bool more);
  bool listShrank_ = false;
  bool effects_ = false;
  bool music_ = false;
  QString problems_;

  QWidget* page_;
  QString musicDir_;
  PlayListFile file_;
  PlayList playList_;
};

}  // namespace quendrel::audio
