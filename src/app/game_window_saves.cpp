// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's saves: the settings file a moment after each change of
// an option, the best scores, and the files refused at start, reported once
// the window shows.
#include <QDir>
#include <QPlainTextEdit>
#include <QTimer>

#include <utility>

#include "app/bitmap_store_window.h"
#include "app/game_window.h"
#include "app/options_dialog.h"
#include "app/window_place.h"
#include "audio/sound_page.h"
#include "files/data_file.h"
#include "scores/score_file.h"
#include "scores/score_merge.h"
#include "settings/program_dir.h"
#include "settings/settings_file.h"

namespace quendrel::app {

void TForm1::MakeSettingsTimer() {
  SettingsTimer = new QTimer(this);
  SettingsTimer->setObjectName("SettingsTimer");
  SettingsTimer->setSingleShot(true);
  SettingsTimer->setInterval(kSettingsSaveDelayMs);
  connect(SettingsTimer, &QTimer::timeout, this, &TForm1::SaveSettingsAfterChange);
}

QString TForm1::SettingsPath() const { return settings::SettingsDir() + settings::kSettingsFileName; }

QString TForm1::BestScoresPath() const { return settings::StateDir() + scores::kBestScoresFileName; }

bool TForm1::SaveBestScores() {
  // A file that is there but could not be read keeps what it holds.
  if (windows_.bmpForm->BestScoresRead.Refused()) return false;
  // Merged with what another copy of the game may have saved meanwhile.
  if (scores::SaveMergedBestScores(BestScoresPath(), windows_.bmpForm->BestScores)) return true;
  ShowMessage(
      QString("Cannot write the best scores file \"%1\".").arg(QDir::toNativeSeparators(BestScoresPath())),
      true);
  return false;
}

bool TForm1::SaveSettings() {
  SettingsTimer->stop();
  return ReportSettingsSave(Settings.Save(windows_.Form2->SettingsValues(), Place->Current()), true);
}

void TForm1::OptionsChanged() {
  // An item chosen during a landing changes the options after it.
  if (PutAsideDuringLanding([this] { OptionsChanged(); })) return;
  // The first change starts the delay; later ones join the same save.
  if (!closing_ && !SettingsTimer->isActive()) SettingsTimer->start();
}

void TForm1::FlushSettings() {
  if (SettingsTimer->isActive()) SaveSettingsAfterChange();
}

void TForm1::SaveSettingsAfterChange() {
  SettingsTimer->stop();
  const auto result = Settings.Save(windows_.Form2->SettingsValues(), Place->Current());
  if (ReportSettingsSave(result, !settingsFailureReported_)) {
    settingsFailureReported_ = false;
  } else {
    settingsFailureReported_ = true;
  }
}

bool TForm1::ReportSettingsSave(settings::SettingsStore::SaveResult result, bool reportFailure) {
  using Result = settings::SettingsStore::SaveResult;
  if (result == Result::Refused) {
    // Left alone, and said once: at start, or at the save that first found
    // it so. The calling step goes on.
    if (!settingsRefusalReported_) {
      settingsRefusalReported_ = true;
      ShowMessage(files::RefusedFileMessage(Settings.Path(), Settings.LastRead()), true);
    }
    return true;
  }
  if (result != Result::Failed) return true;
  if (reportFailure) {
    ShowMessage(
        QString("Cannot write the settings file \"%1\".").arg(QDir::toNativeSeparators(Settings.Path())),
        true);
  }
  return false;
}

void TForm1::NoteRefusedFiles() {
  const auto note = [this](const QString& path, const files::DataFileRead& read) {
    if (read.Refused()) startupReports_ << files::RefusedFileMessage(path, read);
  };
  note(Settings.Path(), Settings.LastRead());
  settingsRefusalReported_ = Settings.Refused();
  note(BestScoresPath(), windows_.bmpForm->BestScoresRead);
  const audio::PlayListFile& list = windows_.Form2->SoundPage->ListFile();
  note(list.LastReadPath(), list.LastRead());
}

void TForm1::ShowStartupReports() {
  const QStringList reports = std::exchange(startupReports_, {});
  for (const QString& report : reports) ShowMessage(report, true);
}

void TForm1::SaveAll() {
  SaveBestScores();
  SaveSettings();
}

}  // namespace quendrel::app
