// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/sound_page.h"

#include "audio/music_player.h"
#include "ui/message_box.h"
#include "ui/plain_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include <QPushButton>
#include <utility>

namespace quendrel::audio {
namespace {

// The sink can outlive the page: the QPointer turns null when the page is deleted, so a late
// message is never given a dangling parent.
MessageSink MessageBoxOver(QWidget* page) {
  return [page = QPointer<QWidget>(page)](const QString& message) { ui::ShowError("Error", message, page); };
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// The initializers rely on the order of the members in the class: file_ comes before playList_, so
// Load runs on a finished file_. Load may convert the player's list and save it at once, so
// reportError can already be called from in here.
TSoundPage::TSoundPage(QWidget* page, SoundSystem& sound, const QString& listFolder,
                       const QString& dataFolder, MessageSink reportError)
    : QObject(page),
      page_(page),
      musicDir_(QDir(dataFolder).filePath("music")),
      file_(listFolder, dataFolder, reportError ? std::move(reportError) : MessageBoxOver(page)),
      playList_(file_.Load()) {
  MidiPlayer = Named(new MusicPlayer(sound, this), "MidiPlayer");
  connect(MidiPlayer, &MusicPlayer::Finished, this, &TSoundPage::OnMusicFinished);
}

void TSoundPage::BuildControls() {
  // Effects is the first control made, so it stands for the whole set: a second call would
  // otherwise build everything twice.
  if (Effects) return;
  QWidget* page = page_;
  Effects = Named(new QCheckBox("Sound E&ffects", page), "Effects");
  Effects->setChecked(effects_);
  connect(Effects, &QCheckBox::toggled, this, [this](bool on) { effects_ = on; });
  Music = Named(new QCheckBox("Background &Music", page), "Music");
  // Set before the signal is connected, so that showing the present state does not come back as a
  // change.
  Music->setChecked(music_);
  connect(Music, &QCheckBox::toggled, this, &TSoundPage::SetMusic);
  MusicBox = Named(new QListWidget(page), "MusicBox");
  MusicBox->setTextElideMode(Qt::ElideMiddle);  // the file names stay readable
  MusicBox->setAlternatingRowColors(true);
  MusicBox->setUniformItemSizes(true);
  Button6 = Named(new QPushButton("A&dd", page), "Button6");
  Button5 = Named(new QPushButton("C&lear", page), "Button5");
  for (QPushButton* button : {Button6, Button5}) button->setMinimumWidth(96);
  connect(Button6, &QPushButton::clicked, this, &TSoundPage::Button6Click);
  connect(Button5, &QPushButton::clicked, this, &TSoundPage::Button5Click);
  // Why sound or music is off, when it is: shown as written.
  Problems = ui::NewLabel(problems_, page, "SoundProblems");
  Problems->setWordWrap(true);
  Problems->setVisible(!problems_.isEmpty());
  LayOutControls();
  ShowPlayList();
}

void TSoundPage::LayOutControls() {
  QWidget* page = page_;

  auto* switches = new QHBoxLayout;
  switches->setSpacing(32);
  switches->addWidget(Effects);
  switches->addWidget(Music);
  switches->addStretch();

  auto* rule = new QFrame(page);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button6);
  buttons->addWidget(Button5);
  buttons->addStretch();

  auto* playList = new QHBoxLayout;
  playList->setSpacing(12);
  playList->addWidget(MusicBox, 1);
  playList->addLayout(buttons);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);
  layout->addLayout(switches);
  layout->addWidget(rule);
  layout->addLayout(playList, 1);
  layout->addWidget(Problems);
}

// The text is kept in problems_ even while there is no label, and BuildControls shows what has
// gathered by then. Each problem gets a line of its own.
void TSoundPage::ShowProblem(const QString& text) {
  problems_ = problems_.isEmpty() ? text : problems_ + '\n' + text;
  if (!Problems) return;
  Problems->setText(problems_);
  Problems->show();
}

void TSoundPage::SetEffects(bool on) {
  effects_ = on;
  if (Effects) Effects->setChecked(on);
}

// Reached from code and from the box's toggled signal. music_ must change before setChecked: the
// signal then re-enters here, finds nothing to change and returns, so MusicClick runs once for
// each change.
void TSoundPage::SetMusic(bool on) {
  if (on == music_) return;
  music_ = on;
  if (Music) Music->setChecked(on);
  MusicClick();
}

void TSoundPage::MusicClick() {
  if (music_) {
    MidiPlayerNotify();
  } else if (MidiPlayer->IsPlaying()) {
    MidiPlayer->Stop();  // its notification then finds the box unchecked
  }
}

// Play numbers tell a late notification from a current one: if play 5 was stopped and play 6 has
// begun, the end of 5 is dropped. A track that was heard goes through Advance, which resets the
// count of failures in a row; a failed one adds to that count.
void TSoundPage::OnMusicFinished(int play, bool failed) {
  // A notification for a play that was already replaced (the box switched
  // off and on again quickly) would skip a track: only the latest play
  // advances the list.
  if (play != MidiPlayer->LatestPlay()) return;
  if (!failed) {
    MidiPlayerNotify();
    return;
  }
  const auto countBefore = playList_.Entries().size();
  const bool more = playList_.AdvanceAfterFailure(music_, *MidiPlayer);
  // An advance only ever takes entries off, so a different size means the list shrank. The flag
  // keeps this over several rounds: ten entries that cannot be opened go in rounds of 4, 4 and 2,
  // and the box is refilled once, after the last.
  listShrank_ = listShrank_ || playList_.Entries().size() != countBefore;
  GoOnOrShow(more);
}

void TSoundPage::MidiPlayerNotify() {
  const auto countBefore = playList_.Entries().size();
  const bool more = playList_.Advance(music_, *MidiPlayer);
  listShrank_ = listShrank_ || playList_.Entries().size() != countBefore;
  GoOnOrShow(more);
}

void TSoundPage::GoOnOrShow(bool more) {
  // The next few entries are tried from the event loop, so a long list of
  // files that cannot be played never holds the game up.
  if (more) {
    // If the music is switched off before this call runs, Advance opens nothing and returns false,
    // so the entries removed so far are still shown.
    QMetaObject::invokeMethod(this, &TSoundPage::MidiPlayerNotify, Qt::QueuedConnection);
    return;
  }
  if (std::exchange(listShrank_, false)) ShowPlayList();
}

void TSoundPage::Button6Click() {
  const QString chosen = AskForMidiFile();
  if (!chosen.isEmpty()) playList_.Add(chosen);
  // The dialog runs an event loop of its own, so tracks may end and entries may be dropped while
  // it is open. The list is therefore read only now, and entries dropped since the last save leave
  // the file too.
  file_.Save(playList_.Entries());
  ShowPlayList();
}

QString TSoundPage::AskForMidiFile() {
  QFileDialog dialog(page_);
  dialog.setObjectName("MidiAddDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter("Midi (*.mid)");
  dialog.setDefaultSuffix("mid");
  dialog.setDirectory(musicDir_);
  // Comes after all the settings, so the hook sees the finished dialog and can still change it.
  if (MidiAddDialogHook) MidiAddDialogHook(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TSoundPage::Button5Click() {
  playList_.Clear();
  file_.Save(playList_.Entries());
  ShowPlayList();
}

void TSoundPage::ShowPlayList() {
  if (!MusicBox) return;
  MusicBox->clear();
  for (const QString& path : playList_.Entries()) {
    // Giving the box as parent appends the item and makes the box its owner; clear() above deletes
    // the items of the previous filling.
    auto* item = new QListWidgetItem(path, MusicBox);
    item->setToolTip(ui::PlainToolTip(path));
  }
}

}  // namespace quendrel::audio
