/*
 * Holds the program's translatable texts as one constant array of id, mapping key and English
 * text, and serves it in three forms. The raw rows go out as a view, while two builders turn them
 * into "left=right" lines: key to id, and id to English. A text is found by joining both lists
 * over the id: "Form1.start.Caption" gives "F106", and "F106" gives "Start". The array is fixed at
 * compile time, and the builders make a new list on each call, so a caller may alter what it gets
 * without touching the rows.
 */
#include "i18n/string_table.h"

#include <array>

namespace quendrel::i18n {
namespace {

// The ids have gaps: they were numbered by extracting every text of the
// windows, then the list was cut down to the texts worth translating.
constexpr std::array<StringRow, 97> kRows{{
    {"F102", "Form1.PausedLabel.Caption", "Pause"},
    {"F106", "Form1.start.Caption", "Start"},
    {"F107", "Form1.Label1.Caption", "Balls"},
    {"F108", "Form1.Label2.Caption", "Score"},
    {"F109", "Form1.Label3.Caption", "Level"},
    {"F10A", "Form1.MenuPlay.Caption", "Play/Stop"},
    {"F10B", "Form1.MenuPause.Caption", "Pause"},
    {"F10D", "Form1.MenuOptions.Caption", "Options"},
    {"F10E", "Form1.MenuNextPiece.Caption", "Next Tripple"},
    {"F10F", "Form1.MenuSound.Caption", "Sound"},
    {"F110", "Form1.MenuScores.Caption", "Best Scores"},
    {"F112", "Form1.MenuAbout.Caption", "About"},
    {"F113", "Form1.MenuHelp.Caption", "Help"},
    {"F115", "Form1.MenuExit.Caption", "Exit"},
    {"F116", "Form1.N3.Caption", "Дополнительно"},
    {"F117", "Form1.Game1.Caption", "&Game"},
    {"F118", "Form1.StartStop1.Caption", "&Play/Stop"},
    {"F119", "Form1.Pause1.Caption", "P&ause"},
    {"F11B", "Form1.Exit1.Caption", "E&xit"},
    {"F11D", "Form1.Options1.Caption", "&Options"},
    {"F11E", "Form1.StartLevel1.Caption", "Start &Level"},
    {"F129", "Form1.PiledUpRows1.Caption", "Piled Up &Rows"},
    {"F132", "Form1.Colours1.Caption", "&Colours"},
    {"F13D", "Form1.Joker1.Caption", "&Joker"},
    {"F13E", "Form1.NextTripple1.Caption", "Show Next Tripple"},
    {"F140", "Form1.Sound1.Caption", "&Sound"},
    {"F141", "Form1.SoundEffects1.Caption", "Sound &Effects"},
    {"F142", "Form1.BackgroundMusic1.Caption", "Background &Music"},
    {"F143", "Form1.OptionsWindow1.Caption", "Options &Window"},
    {"F144", "Form1.Scores1.Caption", "&Scores"},
    {"F145", "Form1.YourBestSrores1.Caption", "&Your Best Srores"},
    {"F146", "Form1.WorldBestScores1.Caption", "&World Best Scores"},
    {"F147", "Form1.Help1.Caption", "&Help"},
    {"F148", "Form1.Contents1.Caption", "Contents"},
    {"F149", "Form1.About1.Caption", "&About"},
    {"F14C", "Form1.WebSite1.Caption", "Quendrel &Web Site"},
    {"F150", "Form1.FullScreen1.Caption", "&Full Screen"},
    {"F201", "Form2.Caption", "Options"},
    {"F204", "Form2.ScoreTabSheet.Caption", "&Best Scores"},
    {"F205", "Form2.Label3.Caption", "Name"},
    {"F206", "Form2.Label4.Caption", "Score"},
    {"F211", "Form2.GroupBox2.Caption", "Colors"},
    {"F219", "Form2.HSB10.Caption", "9+Joker"},
    {"F21A", "Form2.OptionTabSheet.Caption", "&Options"},
    {"F21B", "Form2.Label1.Caption", "Start Level"},
    {"F21C", "Form2.Label2.Caption", "Piled Up Rows"},
    {"F232", "Form2.Button3.Caption", "Load Bitmap"},
    {"F233", "Form2.Button4.Caption", "Clear"},
    {"F235", "Form2.GroupBox1.Caption", "Game Goals"},
    {"F236", "Form2.GSP1.Caption", "Pile Up"},
    {"F237", "Form2.GSP2.Caption", "Break Up"},
    {"F238", "Form2.Label7.Caption", "Colours"},
    {"F23E", "Form2.JokerBox.Caption", "Joker"},
    {"F23F", "Form2.ColorCB1.Items.0", "> 2 < - Unreal"},
    {"F240", "Form2.ColorCB1.Items.1", "> 3 < - Watch out"},
    {"F241", "Form2.ColorCB1.Items.2", "> 4 < - Normal"},
    {"F242", "Form2.ColorCB2.Items.0", "> 5 < - Child's play"},
    {"F243", "Form2.ColorCB2.Items.1", "> 6 < - Light"},
    {"F244", "Form2.ColorCB2.Items.2", "> 7 < - Medium"},
    {"F245", "Form2.ColorCB2.Items.3", "> 8 < - Hard"},
    {"F246", "Form2.ColorCB2.Items.4", "> 9 < - Exhausting"},
    {"F247", "Form2.PreviewCB.Caption", "Show Next Triple"},
    {"F248", "Form2.SoundTabSheet.Caption", "&Sound"},
    {"F249", "Form2.Button5.Caption", "Clear"},
    {"F24A", "Form2.Button6.Caption", "Add"},
    {"F250", "Form2.Effects.Caption", "Sound Effects"},
    {"F251", "Form2.Music.Caption", "Background Music"},
    {"F252", "Form2.AboutTabSheet.Caption", "&Credits"},
    {"F258", "Form2.InterfaceSheet.Caption", "&Interface"},
    {"F259", "Form2.Label10.Caption", "Language"},
    {"F25A", "Form2.Label11.Caption", "Skin"},
    {"F261", "Form2.Label12.Caption", "Choose the Action in the list and press a key you want."},
    {"F262", "Form2.Label13.Caption", "Backspace to clear key."},
    {"F263", "Form2.KeyList.Items.0.Caption", "Move Left"},
    {"F264", "Form2.KeyList.Items.1.Caption", "Move Right"},
    {"F265", "Form2.KeyList.Items.2.Caption", "Rotate Colours"},
    {"F266", "Form2.KeyList.Items.3.Caption", "Drop"},
    {"F267", "Form2.KeyList.Columns.0.Caption", "Action"},
    {"F268", "Form2.KeyList.Columns.1.Caption", "Default Keys"},
    {"F269", "Form2.KeyList.Columns.2.Caption", "User Defined Keys"},
    {"F26B", "Form2.RadioButton1.Caption", "Use Default Keys"},
    {"F26C", "Form2.RadioButton2.Caption", "User Defined Keys"},
    {"F26D", "Form2.CancelBtn.Caption", "Cancel"},
    {"F26E", "Form2.ApplyBtn.Caption", "Apply"},
    {"F270", "Form2.Label14.Caption",
     "Gamepad: d-pad or stick moves, A rotates, B drops, Start pauses, Back stops."},
    {"F271", "Form2.PauseLeftCB.Caption", "Pause when the window is left"},
    {"F301", "Form3.Caption", "Congratulations"},
    {"F302", "Form3.Label1.Caption", "You are a winner!"},
    {"F303", "Form3.Label2.Caption", "Please enter your name"},
    {"F505", "bmpForm.MessagesMemo.Lines.2", "Stop current game?"},
    {"F50A", "bmpForm.MessagesMemo.Lines.7", "Not Assigned"},
    {"F50B", "bmpForm.MessagesMemo.Lines.8", "Open in the browser"},
    {"F50C", "bmpForm.MessagesMemo.Lines.9", "Sound is off: a sound library cannot be loaded (%1)."},
    {"F50D", "bmpForm.MessagesMemo.Lines.10", "Music is off: no soundfont can be read (%1)."},
    {"F50E", "bmpForm.MessagesMemo.Lines.11", "%1 (unavailable)"},
    {"F50F", "bmpForm.MessagesMemo.Lines.12",
     "The skin file \"%1\" cannot be used, so the game shows its built-in look."},
    {"F510", "bmpForm.MessagesMemo.Lines.13", "The picture \"%1\" is too large."},
}};

}  // namespace

// The view points into an array with static storage, so it stays valid for the whole run and there
// is nothing to free. The array's declared size has to follow the rows by hand: one row too many
// does not compile, while one too few compiles and leaves a last row of null pointers.
std::span<const StringRow> StringTable() { return kRows; }

// Puts the mapping key left of the "=", because LookupValue searches by the left side. A key
// therefore must not contain "=" itself, and it must be unique: of two equal keys the later row
// would not be found.
QStringList MappingTable() {
  QStringList lines;
  // The conversion has to come first: with a QString on the left each "+" joins text, whereas a
  // plain char pointer plus '=' would be pointer arithmetic. The second row gives
  // "Form1.start.Caption=F106".
  for (const StringRow& row : kRows) lines << QString::fromUtf8(row.key) + '=' + row.id;
  // Line n belongs to row n here, 97 lines in all.
  return lines;
}

// Builds the same shape as the lines of a language file, so LookupValue can read either as the
// active table.
QStringList EnglishTable() {
  // The first line has no "=", so LookupValue passes over it. The second answers the key "lang"
  // and cannot collide with a row, as the row ids begin with "F".
  QStringList lines{"#English", "lang=English"};
  // A text may hold "=" because a lookup splits at the first one, the one written here after the
  // id. Blanks at either end of a text would be lost in that lookup. The rows hold UTF-8, and F116
  // has letters outside ASCII, hence the explicit decoding.
  for (const StringRow& row : kRows) lines << QString(row.id) + '=' + QString::fromUtf8(row.english);
  // The two heading lines shift the rows: 99 lines, with row n at line n + 2, so lines of the two
  // tables must be paired by id and not by position.
  return lines;
}

}  // namespace quendrel::i18n
