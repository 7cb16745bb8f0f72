// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The "Sound" page of the options dialog: the two sound switches and the
// background music play list with its player.
//
// The options dialog hands over an empty page widget; the controls are built
// as its children under the names the language files address.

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

  QCheckBox* Effects;       // "Sound Effects": the game window plays effects only while checked
  QCheckBox* Music;         // "Background Music": the music runs only while checked
  QListWidget* MusicBox;    // the play list, full paths in play order
  QPushButton* Button6;     // "Add"
  QPushButton* Button5;     // "Clear"
  MusicPlayer* MidiPlayer;  // plays the list; never shown
  QLabel* Problems;         // why sound or music is off; hidden while nothing is wrong
  // Adds a line to the problems shown under the play list.
  void ShowProblem(const QString& text);
  // Called with the "Add" file dialog once it is built, before it is shown;
  // tests answer the dialog through it. The dialog exists only while "Add"
  // runs: a file dialog reads and writes Qt's own settings and lists the
  // folder some program visited last, none of which the page needs before.
  std::function<void(QFileDialog& dialog)> MidiAddDialogHook;
  // The play-list file, for the game to report it when it was refused.
  const PlayListFile& ListFile() const { return file_; }

  // Runs on every change of the "Background Music" box, by the player or by
  // code: checked starts the track after the last one started, unchecked
  // stops the music.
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
  void BuildControls(QWidget* page);
  void OnMusicFinished(int play, bool failed);
  QString AskForMidiFile();
  void ShowPlayList();
  // After an advance: goes on later when it left entries to try, else shows
  // the list when entries were taken off it.
  void GoOnOrShow(bool more);
  bool listShrank_ = false;

  QWidget* page_;
  QString musicDir_;
  PlayListFile file_;
  PlayList playList_;
};

}  // namespace quendrel::audio
