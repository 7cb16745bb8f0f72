// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form2: the options dialog, with the pages best scores, options, sound,
// credits and interface (each built in a file of its own: see
// options_dialog.cpp). What its controls show is also the live source of
// several options: a new game takes start level, piled-up rows, colours and
// joker from them, and the settings file takes seven keys from them.
//
// The best-scores page is made with the dialog, and so is the sound page's
// music (its controls are not). The options, credits and interface pages
// and the sound page's controls are made when first needed
// (BuildChoicePages): when the dialog shows, or when code asks for their
// controls. Until then the dialog keeps what they would show: the options
// last set to the form, the language and skin lists.

#include <QDialog>

#include <functional>

#include "game/game_state.h"
#include "scores/score_table.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace quendrel::scores {
class TScorePage;
}
namespace quendrel::audio {
class SoundSystem;
class TSoundPage;
}  // namespace quendrel::audio

namespace quendrel::app {

class TForm1;

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  // The best-scores page shows and extends table.
  // The sound page plays its music through sound.
  TForm2(scores::TScoreTable& table, audio::SoundSystem& sound, QWidget* parent = nullptr);
  ~TForm2() override;

  // The game window whose options this dialog shows; set at its creation.
  void setGameWindow(TForm1* form1) { form1_ = form1; }
  // Gives pages made after a language was applied its texts (and a
  // LanguageChange event); set at the game window's creation.
  void setTranslator(std::function<void()> translate) { translate_ = std::move(translate); }

  // Makes the options, credits and interface pages and the sound page's
  // controls, once; every control of theirs below is null until then.
  // Showing the dialog makes them first.
  void BuildChoicePages();
  bool ChoicePagesBuilt() const { return choicePagesBuilt_; }

  void SetOptionsToForm();
  void GetOptionsFromForm();
  void OKBtnClick();
  void ApplyBtnClick();
  void CancelBtnClick();
  void GSP1Click();
  void GSP2Click();
  void ComboBox3Change();
  void PreviewCBClick();
  void Button3Click();
  void Button4Click();
  void RadioButton1Click();
  void RadioButton2Click();
  // Binds the selected row of the key list to a key; true when consumed.
  bool KeyListKeyDown(int key);
  // Makes the page with this component name the active one.
  void SetPageT(const QString& name);
  // Fills the skin list from "display name=folder" lines and selects the
  // skin in folderInUse (none when it is not listed).
  void FillSkinList(const QStringList& skinMemo, const QString& folderInUse);
  // The languages found, listed after "Default (English)", and the one
  // selected (its index in the whole list; -1 leaves the selection as it is).
  void ListLanguages(const QStringList& names, int selected);
  // The text of entry `index` of the language list.
  QString LanguageName(int index) const;
  // Adds the language files that cannot be used to the end of the language
  // list, by file name, as entries that cannot be chosen.
  void ShowUnavailableLanguages(const QStringList& files);

  // After a language was applied: the texts copied from translated ones (the
  // colour list, "Not Assigned" in the key list) take the new wording, the
  // choices staying, and the dialog and key list fit the new texts. A
  // LanguageChange event runs it.
  void Retranslated();

  // The options a new game takes from the controls.
  void TakeNewGameOptions(game::TGameState& state) const;
  // The values the settings file takes: the controls' where they are the
  // source, the game state's for the rest.
  game::TGameState SettingsValues() const;

 signals:
  // A language or skin was chosen in its list (after it took effect).
  void choiceMade();

 public:
  scores::TScorePage* ScorePage;
  audio::TSoundPage* SoundPage;
  QTabWidget* PageControl1;
  QWidget* ScoreTabSheet;
  QWidget* OptionTabSheet;
  QWidget* SoundTabSheet;
  QWidget* AboutTabSheet;
  QWidget* InterfaceSheet;

  QComboBox* ComboBox1 = nullptr;  // start level
  QComboBox* ComboBox2 = nullptr;  // piled-up rows
  QComboBox* ComboBox3 = nullptr;  // colours
  QComboBox* ColorCB1 = nullptr;   // hidden: the "Pile Up" colour entries
  QComboBox* ColorCB2 = nullptr;   // hidden: the "Break Up" colour entries
  QToolButton* GSP1 = nullptr;     // "Pile Up"
  QToolButton* GSP2 = nullptr;     // "Break Up"
  QCheckBox* JokerBox = nullptr;
  QCheckBox* PreviewCB = nullptr;
  QCheckBox* PauseLeftCB = nullptr;  // "Pause when the window is left"
  QCheckBox* CheckBox1 = nullptr;    // hidden "Rolling Balls", always checked
  QPushButton* Button3 = nullptr;    // hidden "Load Bitmap"
  QPushButton* Button4 = nullptr;    // hidden "Clear"
  QLineEdit* PicFileName = nullptr;
  QLabel* Image1 = nullptr;

  QLabel* VersionLbl = nullptr;  // on the credits page

  QComboBox* LangCB = nullptr;
  QComboBox* SkinCB = nullptr;  // the installed skins; choosing one shows it at once
  QTreeWidget* KeyList = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "Use Default Keys"
  QRadioButton* RadioButton2 = nullptr;  // "User Defined Keys"

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* ApplyBtn;

 public slots:
  // Cancel, Escape and the close box: the controls go back to the options.
  void reject() override;
  // Makes the late pages (BuildChoicePages) and fits the dialog to its texts
  // first, if they changed since it last showed.
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // What the options and interface pages show, kept for when they are made:
  // the options as last set to the form, the found languages (and the one
  // selected), the skin lines and the skin in use.
  game::TGameState shown_;
  QStringList languageNames_;
  int selectedLanguage_ = 0;
  QStringList skinMemo_;
  QString skinInUse_;
  bool optionsShown_ = false;  // SetOptionsToForm has run
  bool previewBox_ = false;    // PreviewCB's check, kept before the box is made
  bool choicePagesBuilt_ = false;
  std::function<void()> translate_;
  // The options the controls show: shown_ until the pages are made.
  game::TGameState ShownOptions() const;
  void PutOptionsToControls();
  void FillSkinControls();
  void FillLanguageControls();
  void AddUnavailableLanguages();
  // The language files shown as unavailable, at the end of LangCB.
  QStringList unavailableLanguages_;
  void WordUnavailableLanguages();
  // The frame's steps in the constructor, in their order: the tabs with
  // their pages, the best-scores page, the sound page, and the buttons under
  // the tabs, returned for the frame's layout.
  void BuildPages();
  void BuildScorePage(scores::TScoreTable& table);
  void BuildSoundPage(audio::SoundSystem& sound);
  void BuildSoundControls();
  QHBoxLayout* BuildButtonRow();
  void LayOutFrame(QHBoxLayout* buttonRow);
  // The options page (options_page.cpp), in the order its controls are made:
  // the number lists (returned in their column), the goal buttons in their
  // group, the colour lists (returning the colour list's label), the check
  // boxes, the hidden picture controls; then the page's layout.
  void BuildOptionsPage();
  QVBoxLayout* BuildNumberLists(QWidget* page);
  QGroupBox* BuildGoalButtons(QWidget* page);
  QLabel* BuildColourLists(QWidget* page);
  void BuildSwitches(QWidget* page);
  void BuildBitmapControls(QWidget* page);
  void LayOutOptionsPage(QWidget* page, QVBoxLayout* numbers, QGroupBox* goals, QLabel* coloursLabel);
  void BuildCreditsPage();
  void BuildInterfacePage();
  // The key controls of the interface page (keys_page.cpp): the group of
  // the two radio buttons, the hints beside it and the controller hint under
  // the key list, for the page to lay out.
  struct KeyControls {
    QGroupBox* group;
    QVBoxLayout* hints;
    QLabel* padHint;
  };
  KeyControls BuildKeyControls(QWidget* page);
  // Its parts: the group of the radio buttons, the hints beside it (the
  // first one given, made by the caller), and the key list.
  QGroupBox* BuildKeyChoice(QWidget* page);
  QVBoxLayout* BuildKeyHints(QWidget* page, QLabel* hint);
  void BuildKeyList(QWidget* page);
  void FillKeyControls();
  // A goal chosen: the colour list takes the goal's choices, `usual` chosen.
  void ChooseGoal(QToolButton* button, const QComboBox& choices, int usual);
  // The designed size, grown where the texts shown need more room.
  void FitToTexts();
  // FitToTexts now while the dialog shows, else when it next shows: texts
  // change many times before the player first opens it, and it is fitted once.
  void FitWhenShown();
  bool fitDue_ = false;
  // The designed column widths, widened where a caption or key name needs it.
  void FitKeyList();
  void TakeKeyOptions(game::TGameState& state) const;
  // The options read from the controls both at OK and for the settings file.
  void TakeSwitches(game::TGameState& state) const;
  bool Confirm();  // the steps OK and Apply share; false when saving failed

  TForm1* form1_ = nullptr;
};

}  // namespace quendrel::app
