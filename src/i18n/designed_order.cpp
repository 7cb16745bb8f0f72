// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/designed_order.h"

namespace quendrel::i18n {
namespace {

// One entry per pruned text, so Pruned(3) moves the numbering on by three.
QStringList Pruned(int count) { return QStringList(count, QString::fromUtf8(kPrunedPlace)); }

// "NL01" ... "NL10": the numbered items of a menu.
QStringList Items(const char* prefix, int first, int last) {
  QStringList names;
  // Both ends are included, and a single digit is padded: 7 after "NR" gives "NR07".
  for (int n = first; n <= last; ++n) names << prefix + QString::number(n).rightJustified(2, '0');
  return names;
}

// The rows items NR08 .. NR10 came after the design: like every component
// added since, they follow it with numbers of their own, and their captions
// are numbers, as those of the other numbered items, which no table holds.
QStringList GameWindow() {
  const QString separator = QString::fromUtf8(kSeparatorPlace);
  // The board: the pause label, three texts pruned, the Start button and the
  // panel's captions.
  return QStringList{"PausedLabel"} + Pruned(3) + QStringList{"start", "Label1", "Label2", "Label3"} +
         // The pop-up menu, which the design held before the menu bar.
         QStringList{"MenuPlay",  "MenuPause",  separator, "MenuOptions", "MenuNextPiece",
                     "MenuSound", "MenuScores", separator, "MenuAbout",   "MenuHelp",
                     separator,   "MenuExit",   "N3"} +
         QStringList{"Game1", "StartStop1", "Pause1", separator, "Exit1", "N8"} +
         QStringList{"Options1", "StartLevel1"} + Items("NL", 1, 10) + QStringList{"PiledUpRows1"} +
         Items("NR", 0, 7) + QStringList{"Colours1"} + Items("NC", 2, 4) + QStringList{separator} +
         Items("NC", 5, 9) + QStringList{separator,   "Joker1",          "NextTripple1",     separator,
                                         "Sound1",    "SoundEffects1",   "BackgroundMusic1", "OptionsWindow1",
                                         "Scores1",   "YourBestSrores1", "WorldBestScores1", "Help1",
                                         "Contents1", "About1",          separator} +
         Pruned(1) + QStringList{"WebSite1"};
}

// A name can stand for several texts: the three entries of ColorCB1 take F23F to F241, so ColorCB2
// begins at F242.
QStringList OptionsDialog() {
  return Pruned(2) +
         QStringList{"ScoreTabSheet", "Label3", "Label4", "Name1", "Score1", "name2",     "Score2", "name3",
                     "Score3",        "name4",  "Score4", "name5", "Score5", "GroupBox2", "HSB3",   "HSB4",
                     "HSB5",          "HSB6",   "HSB7",   "HSB8",  "HSB9",   "HSB10"} +
         QStringList{"OptionTabSheet", "Label1",    "Label2",    "ComboBox1", "ComboBox2", "Button3",
                     "Button4",        "CheckBox1", "GroupBox1", "GSP1",      "GSP2",      "Label7",
                     "ComboBox3",      "JokerBox",  "ColorCB1",  "ColorCB2",  "PreviewCB"} +
         QStringList{"SoundTabSheet", "Button5", "Button6"} + Pruned(5) + QStringList{"Effects", "Music"} +
         QStringList{"AboutTabSheet", "CreditsTitle", "VersionLbl", "CreditLines"} + Pruned(2) +
         QStringList{"InterfaceSheet", "Label10", "Label11"} + Pruned(6) +
         QStringList{"Label12",      "Label13",   "KeyList", "RadioButton1",
                     "RadioButton2", "CancelBtn", "ApplyBtn"};
}

}  // namespace

QStringList DesignedOrder(const QString& windowName) {
  if (windowName == "Form1") return GameWindow();
  if (windowName == "Form2") return OptionsDialog();
  // The bitmap store: one text pruned before the message table.
  if (windowName == "bmpForm") return Pruned(1) + QStringList{"MessagesMemo"};
  // With an empty list the extraction numbers all components in tree order.
  return {};
}

}  // namespace quendrel::i18n
