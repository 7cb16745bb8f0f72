// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's state: the options and counters record, the well and the
// coordinate rules of the hexagonal packing. Plain data, no Qt.

#include <array>
#include <cstdint>
#include <string>

namespace quendrel::game {

// Run states, compared as whole strings.
inline const std::string kStop = "stop";
inline const std::string kPlay = "play";
inline const std::string kPaused = "paused";
inline const std::string kInter = "inter";

// The language option's value for the built-in English texts.
inline const std::string kBuiltInLanguage = "0";

// Cell values of the well.
inline constexpr std::int32_t kEmpty = 0;
// The joker, animated and, with the option on, a wildcard: the last colour.
inline constexpr std::int32_t kJokerColour = 9;
inline constexpr std::int32_t kWall = 11;

// The well is 14 columns by 22 rows, addressed [column][row] from 1; the
// playing field has 19 rows of 9 (odd rows, columns 3..11) or 10 (even rows,
// columns 3..12) cells, everything else is wall.
inline constexpr int kColumns = 14;
inline constexpr int kRows = 22;
inline constexpr int kFieldRows = 19;

// The record of counters, options and the run state.
struct TGameState {
  std::int32_t Dropped = 0;  // balls landed this game, +3 per triple; drives levels
  std::int32_t Balls = 0;    // balls erased this game
  std::int32_t Score = 0;    // points of this game
  std::int32_t Level = 1;    // the current level; every game starts at StartLevel
  // The start level the player chose (the option "Level"), 1..10.
  std::int32_t StartLevel = 1;
  // Time in play this game, in milliseconds: the timer interval of each tick
  // and the animation waits, so pauses and stops do not count.
  std::int64_t PlayedMs = 0;
  std::int32_t SpeedUp = 0;  // 1 doubles the falling step
  std::int32_t Rows = 1;     // piled-up rows at game start, 0..10
  std::int32_t Colors = 6;   // colours in play, 2..9
  bool Preview = false;      // the next triple is shown
  bool Fall = true;          // settle and match again until stable
  std::string GameStatus = kStop;
  bool Joker = false;                   // colour 9 is a wildcard
  std::string Lang = kBuiltInLanguage;  // chosen language
  std::string Skin = "Default";
  bool PauseWhenLeft = true;  // a running game pauses when its window is left
  std::int32_t Effects = 0;   // sound effects on when > 0
  std::int32_t Music = 0;     // background music on when > 0
  std::string ClickWave = "music\\click.wav";
  std::string MenuWave = "music\\menu.wav";
  std::string LevelWave = "music\\level.wav";
  // The General MIDI soundfont the music plays with; "" for the standard places.
  std::string SoundFont;
  bool UseDefaultKeys = true;
  std::int32_t LeftKey = -1;
  std::int32_t RightKey = -1;
  std::int32_t RotateKey = -1;
  std::int32_t DropKey = -1;
};

// The well. Reads outside 1..14 x 1..22 see a wall, so probes next to the
// edge of the field never leave the array.
class TWell {
 public:
  std::int32_t operator()(int i, int j) const { return Inside(i, j) ? cells_[i][j] : kWall; }
  // Outside the array this is a scratch cell that reads as a wall and forgets writes.
  std::int32_t& operator()(int i, int j);
  static bool Inside(int i, int j) { return i >= 1 && i <= kColumns && j >= 1 && j <= kRows; }

 private:
  std::array<std::array<std::int32_t, kRows + 1>, kColumns + 1> cells_{};
  std::int32_t outside_ = kWall;
};

// True for a cell of the playing field, false for a wall cell.
bool IsPlayingField(int i, int j);

// Floor division and a remainder that is never negative, for half-columns.
constexpr int FloorDiv(int a, int b) { return (a >= 0) ? a / b : -((-a + b - 1) / b); }
constexpr int Mod2(int a) { return a & 1; }

// The board in pixels: a ball is kBallSize pixels square, each row lies
// kRowPitch pixels below the one above (a ball sinks into the gap between the
// two below it), and every second row is shifted by half a ball. The ball
// sprites are drawn at this size.
inline constexpr int kBallSize = 32;
inline constexpr int kHalfBall = kBallSize / 2;
inline constexpr int kRowPitch = 28;

struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};
struct Cell {
  int i = 0;
  int j = 0;
  bool operator==(const Cell&) const = default;
};

// Top-left pixel of cell (i, j) on the board: even rows sit half a ball left.
Pixel CellToPixel(int i, int j);
// Pixel x of a moving ball at half-column c.
int HalfColumnToX(int c);
// The cell where a ball at rest at half-column c and pixel y is stored.
Cell RestingCell(int c, int y);
// Half-column of cell (i, j).
int CellToHalfColumn(int i, int j);

// Timer interval of the falling triple at a level: 181 ms at 1 .. 10 ms at 10.
int TimerInterval(int level);

// Colour count from the colour list's index under the chosen game goal.
int ColorsFromGoal(bool breakUp, int listIndex);

}  // namespace quendrel::game
