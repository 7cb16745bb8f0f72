// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// bmpForm: the hidden window that holds the default pictures and the
// translatable message list.

#include <QString>
#include <QWidget>

#include "files/data_file.h"
#include "render/bitmap_store.h"
#include "scores/score_table.h"

class QPlainTextEdit;

namespace quendrel::app {

class TbmpForm : public QWidget {
  Q_OBJECT
 public:
  explicit TbmpForm(QWidget* parent = nullptr);

  // Line n of the message list ("Stop current game?" is line 2, "Not Assigned"
  // line 7, the help window's "Open in the browser" line 8, why sound or
  // music is off lines 9 and 10).
  QString Message(int n) const;

  static constexpr int kStopGameMessage = 2;
  static constexpr int kNotAssignedMessage = 7;
  static constexpr int kOpenInBrowserMessage = 8;
  // "%1" stands for the library's problem or the soundfont's name.
  static constexpr int kNoSoundLibraryMessage = 9;
  static constexpr int kNoSoundFontMessage = 10;
  // "%1 (unavailable)": a language file that cannot be used, in the language list.
  static constexpr int kUnavailableMessage = 11;
  // The skin "main" cannot be used; %1 is the file at fault.
  static constexpr int kBrokenMainMessage = 12;
  // A skin picture larger than a skin may hold; %1 is the picture.
  static constexpr int kPictureTooLargeMessage = 13;

  // The bitmap store, at the working scale of the screen the program starts
  // on; the game window makes it anew when its scale changes.
  render::BitmapStore Store;
  // Store := the built-in pictures at the given scale.
  void MakeStore(int scale);
  int StoreScale() const { return storeScale_; }
  // The best results, loaded from the best-scores file as the window is made.
  scores::TScoreTable BestScores;
  // How the best-scores file was found then: one that is there but was
  // refused is never written over.
  files::DataFileRead BestScoresRead;
  QPlainTextEdit* MessagesMemo;

 private:
  int storeScale_ = 1;
};

}  // namespace quendrel::app
