// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/key_commands.h"

namespace quendrel::game {
namespace {

// A cell relative to an anchor (i, j): column i + di + p*dip, row j + dj,
// where p = j mod 2 accounts for the half-ball shift of even rows.
struct Offset {
  // With {0, 1, 1} the anchor (5, 4) has p = 0 and gives (5, 5), while (5, 5) has p = 1 and gives
  // (6, 6): the down-right neighbour in both cases.
  int di, dip, dj;
};

// The five groups of three that vanish, each as the anchor's two partners:
// lines right, down-right and down-left, the upward and the downward triangle.
struct Shape {
  // No partner lies in a row above the anchor, so a scan that tries each cell as anchor needs no
  // upward shapes.
  Offset second, third;
};
constexpr std::array<Shape, 5> kShapes{{
    {{1, 0, 0}, {2, 0, 0}},
    {{0, 1, 1}, {1, 0, 2}},
    {{-1, 1, 1}, {-1, 0, 2}},
    {{-1, 1, 1}, {0, 1, 1}},
    {{1, 0, 0}, {0, 1, 1}},
}};

Cell Apply(const Offset& o, int i, int j) { return {i + o.di + o.dip * Mod2(j), j + o.dj}; }

// The rows and columns that matching looks at: the field plus the wall row
// below it, so anchors on the bottom row are scanned like any other.
constexpr int kScanFirstColumn = 3;
constexpr int kScanLastColumn = 12;
constexpr int kScanLastRow = 20;

}  // namespace

// ---------------------------------------------------------------- new game

void Game::InitGame(int mode) {
  GameState.Score = 0;
  GameState.Dropped = 0;
  GameState.Balls = 0;
  GameState.PlayedMs = 0;
  // Every game starts at normal speed.
  GameState.SpeedUp = 0;
  // A replay takes its options from the recording instead of the session, so the player's present
  // settings do not change the recorded game.
  if (mode == 2 && replaying_) {
    GameState.StartLevel = replaySetup_.level;
    GameState.Rows = replaySetup_.rows;
    GameState.Colors = replaySetup_.colors;
    GameState.Joker = replaySetup_.joker;
    GameState.Preview = replaySetup_.preview;
    GameState.Fall = replaySetup_.fall;
  } else if (mode == 2) {
    session_.TakeNewGameOptions(GameState);
  }
  // The options must be in place by now: the level, and through it the timer interval, comes from
  // StartLevel.
  GameState.Level = GameState.StartLevel;
  session_.SetTimerInterval(TimerInterval(GameState.Level));
  board_.TileBackground();
  ReDrawPanel();
  panel_.DrawCounters();
}

void Game::InitStak() {
  GameState.Dropped = 0;
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      std::int32_t value = kWall;
      // Rows counts from the bottom of the field: with Rows = 5, rows 15 and below get balls and
      // the rows above stay empty.
      if (IsPlayingField(i, j)) value = (j >= 20 - GameState.Rows) ? NewColour() : kEmpty;
      Well(i, j) = value;
      if (value > 0) {
        const Pixel p = CellToPixel(i, j);
        board_.PaintBall(value, p.x, p.y);
      }
    }
  }
}

void Game::RepaintWell() {
  board_.TileBackground();
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      if (Well(i, j) <= 0) continue;
      const Pixel p = CellToPixel(i, j);
      board_.PaintBall(Well(i, j), p.x, p.y);
    }
  }
  // Before the first game the triple holds no colours and is not on the board.
  if (Triple[0] > 0) PaintTriple();
  board_.RepaintBoard();
}

void Game::startClick() {
  // The game's chance starts where the recording says, or where the source
  // stands; a source that cannot tell gives a recording that cannot be replayed.
  std::optional<RandomPosition> position;
  if (replaying_) {
    position = replaySetup_.random;
  } else {
    position = random_.StartOfGame();
  }
  // The random position is taken before this, so it stands ahead of all that the new game draws;
  // the setup is filled in after it, because InitGame settles the options.
  InitGame(2);
  ticks_ = 0;
  landings_ = 0;
  largestCascade_ = 0;
  GameSetup setup;
  setup.random = position.value_or(RandomPosition{});
  setup.level = GameState.Level;
  setup.rows = GameState.Rows;
  setup.colors = GameState.Colors;
  setup.joker = GameState.Joker;
  setup.preview = PreviewOn();
  setup.fall = GameState.Fall;
  recorder_.Begin(setup);
  // Equal to the setup just recorded, so the first SyncOptions does not record the starting
  // options as changes.
  known_ = {setup.level, setup.colors, setup.joker, setup.preview};
  InitStak();
  // This deals NextTriple before Triple is dealt below. A recording depends on that order staying
  // the same.
  DrawPreview();
  TripleCol = kEntryColumn;
  TripleX = HalfColumnToX(TripleCol);
  TripleY = 0;
  for (auto& colour : Triple) colour = NewColour();
  PaintTriple();
  session_.SetTimerEnabled(true);
}

bool Game::StartReplay(const GameSetup& setup) {
  // Both refusals come before any game state is touched, so a false return leaves the current game
  // as it was.
  if (IsLanding() || !random_.MoveTo(setup.random)) return false;
  // Set before startClick, which reads the flag and the setup to choose the random position and
  // the options.
  replaying_ = true;
  replaySetup_ = setup;
  GameState.GameStatus = kPlay;
  panel_.DrawPlayFace(PlayFace::StopLit);
  startClick();
  return true;
}

void Game::EndReplay() {
  if (!replaying_) return;
  if (GameState.GameStatus != kStop) {
    session_.SetTimerEnabled(false);
    panel_.ShowPausedLabel(false);
    GameStop();
  }
  replaying_ = false;
}

void Game::StartStop1Click() {
  if (GameState.GameStatus == kStop) {
    GameState.GameStatus = kPlay;
    panel_.DrawPlayFace(PlayFace::StopLit);
    startClick();
  } else {
    AskStop();
  }
}

// ---------------------------------------------------------- falling triple

void Game::PaintTriple() {
  for (int k = 0; k < 3; ++k) board_.PaintBall(Triple[k], TripleX, TripleY + kBallSize * k);
}

void Game::EraseTriple() {
  for (int k = 0; k < 3; ++k) board_.EraseBall(Triple[k], TripleX, TripleY + kBallSize * k);
}

// Returns how many pixels a ball with its top at y can sink in half column c: 0 when it rests on
// something, negative when it does not fit. The search goes down from the row that holds y to the
// first occupied cell. For c = 7, p is 1 and left is 5: odd rows are tested at cells 5 and 6,
// which the ball straddles, and even rows at cell 6 alone.
int Game::CheckPos(int c, int y) const {
  const int first = FloorDiv(y, kRowPitch) + 1;
  if (first > kRows) return -1;
  const int p = Mod2(c);
  const int left = FloorDiv(c, 2) + 2;
  for (int r = first; r <= kRows; ++r) {
    if (Mod2(r) == p) {
      // Over the boundary of two cells: it may sink 4 pixels into their gap.
      if (Well(left, r) > 0 || Well(left + 1, r) > 0) return kRowPitch * (r - 1) + 4 - y - kBallSize;
    } else if (Well(left + p, r) > 0) {
      // Lined up with a cell: it stops on top of that ball.
      return kRowPitch * (r - 1) - y - kBallSize;
    }
  }
  return -1;  // not reached: the wall rows end every column
}

void Game::Timer1Timer() {
  // The timer is off during a landing; a tick that comes all the same waits.
  if (IsLanding()) return;
  // Done before the tick is counted, so an option changed since the last tick is recorded under
  // the tick count it was changed in.
  SyncOptions();
  ++ticks_;
  GameState.PlayedMs += TimerInterval(GameState.Level);
  EraseTriple();
  // The bottom ball decides, as the other two follow it in the same half column.
  const int room = CheckPos(TripleCol, TripleY + 2 * kBallSize);
  if (room > 0) {
    const int fast = 4 + 4 * GameState.SpeedUp;
    // The fast step is taken when more than its length is free. With SpeedUp = 1, a room of 20
    // moves the triple 8 pixels, and a room of 8 moves it 4.
    TripleY += (room > fast) ? fast : 4;
    TripleX = HalfColumnToX(TripleCol);
    PaintTriple();
    return;
  }
  // The lambda is no coroutine itself; it just calls one. It may therefore go away when
  // BeginLanding returns, while the landing is still suspended.
  BeginLanding([this] { return Land(); });
}

LandingStep Game::Land() {
  // Off for the whole landing, which is spread over several resumptions. It comes back on below if
  // the next triple fits.
  session_.SetTimerEnabled(false);
  co_await LandTriple();
  EnterNextTriple();
  PaintTriple();
  // Negative means that the bottom ball of the new triple overlaps the well. A room of 0 still
  // lets the game go on for another landing.
  if (CheckPos(kEntryColumn, 2 * kBallSize) < 0) {
    // GameStop also calls Finish, with Stopped, so the real ending has to reach the recorder
    // first. The new triple has already entered and is part of the hash.
    Finish(GameEnd::GameOver);
    GameStop();
    session_.GameOver();
  } else {
    session_.SetTimerEnabled(true);
  }
}

void Game::EnterNextTriple() {
  TripleCol = kEntryColumn;
  TripleX = HalfColumnToX(TripleCol);
  TripleY = 0;
  // Must come before DrawPreview, which overwrites NextTriple with newly dealt colours.
  Triple = NextTriple;
  DrawPreview();
}

void Game::DropBalls() {
  BeginLanding([this] { return LandTriple(); });
}

void Game::DropBall(int colour, int c, int y) {
  // The values are passed on by value and so live in the frame of FallAndRoll, not in the lambda.
  BeginLanding([this, colour, c, y] { return FallAndRoll(colour, c, y); });
}

void Game::MarkAndErase() {
  BeginLanding([this] { return MatchAndCollapse(); });
}

// Starts a landing unless one is under way. landing_ is not assigned until part() has returned, so
// starting_ marks the time in which the part may already be running. A part that finishes without
// waiting leaves landing_ untouched.
template <typename Part>
void Game::BeginLanding(Part part) {
  if (IsLanding()) return;
  starting_ = true;
  LandingStep landing = part();
  starting_ = false;
  if (!landing.Done()) landing_ = std::move(landing);
}

void Game::ResumeLanding() {
  // Cleared before resuming, because the resumed part may come to another wait, and clearing
  // afterwards would lose the handle of that one.
  const std::coroutine_handle<> part = std::exchange(waiting_, {});
  if (!part) return;
  part.resume();
  if (landing_.Done()) landing_ = LandingStep();
}

LandingStep Game::LandTriple() {
  // Counted first, so whatever is recorded from here on carries the number of this landing.
  ++landings_;
  GameState.Dropped += 3;
  PaintTriple();
  // The bottom ball goes first. Each ball is written into the well before the next one starts, so
  // the upper balls come to rest on it or roll off it.
  co_await FallAndRoll(Triple[2], TripleCol, TripleY + 2 * kBallSize);
  co_await FallAndRoll(Triple[1], TripleCol, TripleY + kBallSize);
  co_await FallAndRoll(Triple[0], TripleCol, TripleY);
  co_await MatchAndCollapse();
}

LandingStep Game::FallAndRoll(int colour, int c, int y) {
  int x = HalfColumnToX(c);
  // Each fall or roll costs one step. A ball that runs out of steps is still put into the well, at
  // the cell RestingCell gives for where it is.
  for (int step = 0; step < kMaxRollSteps; ++step) {
    x = HalfColumnToX(c);
    board_.EraseBall(colour, x, y);
    const int room = CheckPos(c, y);
    if (room > 0) {
      y += room;
      board_.PaintBall(colour, x, y);
      board_.RepaintBoard();
      co_await StepWait{*this, 2};
      continue;
    }
    // A roll goes half a column sideways and 4 pixels down; a result of 0 or more means that the
    // ball fits there.
    const int right = CheckPos(c + 1, y + 4);
    const int left = CheckPos(c - 1, y + 4);
    if (right < 0 && left < 0) break;  // at rest in a gap
    bool toRight = right >= 0;
    // The draw is made just when both sides are open. Drawing at other times would shift the later
    // numbers from random_ and make recordings play differently.
    if (right >= 0 && left >= 0) toRight = random_.Real() > 0.5;
    c += toRight ? 1 : -1;
    x = HalfColumnToX(c);
    y += 4;
    board_.PaintBall(colour, x, y);
    board_.RepaintBoard();
    session_.PlaySound(Sound::Click);
    co_await StepWait{*this, 2};
  }
  const Cell cell = RestingCell(c, y);
  Well(cell.i, cell.j) = colour;
  // Each step begins by erasing the ball, so one that breaks off at rest has to be painted again.
  board_.PaintBall(colour, x, y);
}

void Game::FormKeyDown(int key) {
  if (!TakesCommands()) return;
  SyncOptions();
  if (key == vk::kLetterP) Pause1Click();
  if (key == vk::kEscape) {
    AskStop();
    return;
  }
  // Erased before anything moves or turns, since erasing uses the current place and colours.
  // MoveTriple paints the triple again for every command, even one it does not know.
  EraseTriple();
  if (key == vk::kAdd && GameState.Level < 10) LevelUpKey();
  MoveTriple(LookupCommand(GameState, key));
}

void Game::PlayCommand(int command) {
  if (!TakesCommands()) return;
  SyncOptions();
  EraseTriple();
  MoveTriple(command);
}

void Game::AskStop() {
  if (!TakesCommands()) return;
  SyncOptions();
  session_.SetTimerEnabled(false);
  if (session_.ConfirmStop()) {
    StopByPlayer();
    return;
  }
  // Only a running game runs on; an interrupted one waits for its dialog.
  if (GameState.GameStatus == kPlay) session_.SetTimerEnabled(true);
}

// Leaves the timer alone: both callers have switched it off before they come here.
void Game::StopByPlayer() {
  Record(InputKind::Stop);
  Finish(GameEnd::Stopped);
  GameStop();
}

void Game::LevelUpKey() {
  Record(InputKind::LevelUp);
  ++GameState.Level;
  // Keeps SyncOptions from recording the same change a second time, as SetLevel.
  known_.level = GameState.Level;
  session_.SetTimerInterval(TimerInterval(GameState.Level));
  session_.PlaySound(Sound::LevelUp);
}

void Game::MoveTriple(int command) {
  // The command numbers from kMoveLeft to kDrop double as InputKind values, and ApplyInput casts
  // them back, so the two sets must stay equal. A move is recorded even if it turns out not to
  // fit.
  if (command >= kMoveLeft && command <= kDrop) Record(static_cast<InputKind>(command));
  switch (command) {
    case kMoveLeft:
    case kMoveRight: {
      // The middle and bottom balls must fit; the top ball may overlap.
      const int to = TripleCol + (command == kMoveLeft ? -1 : 1);
      if (CheckPos(to, TripleY + 2 * kBallSize) >= 0 && CheckPos(to, TripleY + kBallSize) >= 0)
        TripleCol = to;
      break;
    }
    case kRotate:
      // The bottom colour goes to the top and the others move down one: 1, 2, 3 becomes 3, 1, 2.
      Triple = {Triple[2], Triple[0], Triple[1]};
      break;
    case kDrop: {
      // The bonus belongs to a drop that moves the triple; once it rests on
      // the well, more drops before the next tick add nothing.
      const int room = CheckPos(TripleCol, TripleY + 2 * kBallSize);
      if (room <= 0) break;
      // The fraction is cut off: a room of 57 at level 3 gives 5.7 + 15 = 20.7, so 20 points. The
      // triple does not land here; the next tick finds no room below it and starts the landing.
      GameState.Score += static_cast<std::int32_t>(room / 10.0 + 5 * GameState.Level);
      TripleY += room;
      break;
    }
    default:
      break;
  }
  TripleX = HalfColumnToX(TripleCol);
  PaintTriple();
}

// ------------------------------------------------------- recording, replay

void Game::Record(InputKind kind, std::int32_t value) { recorder_.Add(kind, value, ticks_, landings_); }

void Game::Finish(GameEnd end) {
  recorder_.Finish(end, ticks_, landings_, GameState.Score, WellHash(Well, Triple, NextTriple));
}

// Catches options that were changed directly in GameState by comparing them with the last known
// ones. It runs ahead of recording an input, so a replay has the new options in force before that
// input acts.
void Game::SyncOptions() {
  if (!recorder_.Active()) return;
  const PlayOptions now{GameState.Level, GameState.Colors, GameState.Joker, PreviewOn()};
  if (now.level != known_.level) Record(InputKind::SetLevel, now.level);
  if (now.colors != known_.colors) Record(InputKind::SetColors, now.colors);
  if (now.joker != known_.joker) Record(InputKind::SetJoker, now.joker);
  if (now.preview != known_.preview) Record(InputKind::SetPreview, now.preview);
  known_ = now;
}

void Game::ApplyInput(const RecordedInput& input) {
  SyncOptions();
  switch (input.kind) {
    case InputKind::MoveLeft:
    case InputKind::MoveRight:
    case InputKind::Rotate:
    case InputKind::Drop:
      EraseTriple();
      MoveTriple(static_cast<int>(input.kind));
      break;
    case InputKind::LevelUp:
      EraseTriple();
      if (GameState.Level < 10) LevelUpKey();
      // No command, but it paints the triple that was erased above, as the key press does.
      MoveTriple(kNone);
      break;
    case InputKind::Pause:
      Pause1Click();
      break;
    case InputKind::Interrupt:
      SetPause();
      break;
    case InputKind::Uninterrupt:
      RemovePause();
      break;
    case InputKind::Stop:
      // Recorded stops are not confirmed through AskStop, so the timer is switched off here.
      session_.SetTimerEnabled(false);
      StopByPlayer();
      break;
    case InputKind::SetLevel:
      // The value comes from the recording, so it is held to the range of levels; colours below
      // are held to 2 to 9.
      GameState.Level = std::clamp(input.value, 1, 10);
      break;
    case InputKind::SetColors:
      GameState.Colors = std::clamp(input.value, 2, 9);
      break;
    case InputKind::SetJoker:
      GameState.Joker = input.value != 0;
      break;
    case InputKind::SetPreview:
      GameState.Preview = input.value != 0;
      break;
    case InputKind::NewPreview:
      ShowPreview();
      break;
  }
  // An option set here is noted at once, before anything else acts.
  SyncOptions();
}

// ------------------------------------------------------- matching, scoring

bool Game::JokerMatch(int a, int b, int c) {
  std::array<int, 3> v{a, b, c};
  std::sort(v.begin(), v.end(), std::greater<>());
  // Sorted in falling order, a joker is found if no value is larger. With a joker J above the
  // colours, (4, J, 4) becomes J, 4, 4 and matches, while (J, 4, 5) does not. The test for v[1] >
  // 0 stops a joker beside two empty cells from matching.
  return v[0] == kJokerColour && (v[1] == kJokerColour || (v[1] > 0 && v[2] == v[1]));
}

// Marks matched balls by making their values negative and erases nothing yet. Comparing absolute
// values lets a marked ball still take part in other groups, so overlapping groups vanish
// together.
void Game::MarkPass() {
  for (int i = kScanFirstColumn; i <= kScanLastColumn; ++i) {
    for (int j = 1; j <= kScanLastRow; ++j) {
      const int v = std::abs(Well(i, j));
      if (v >= kWall) continue;
      for (const Shape& s : kShapes) {
        const Cell b = Apply(s.second, i, j);
        const Cell c = Apply(s.third, i, j);
        // Three empty cells match as well, but the negative of 0 is 0, so they stay unmarked.
        if (std::abs(Well(b.i, b.j)) == v && std::abs(Well(c.i, c.j)) == v) {
          Well(i, j) = -v;
          Well(b.i, b.j) = -v;
          Well(c.i, c.j) = -v;
        }
      }
      if (!GameState.Joker) continue;
      for (const Shape& s : kShapes) {
        const Cell b = Apply(s.second, i, j);
        const Cell c = Apply(s.third, i, j);
        const int vb = std::abs(Well(b.i, b.j));
        const int vc = std::abs(Well(c.i, c.j));
        if (JokerMatch(std::abs(Well(i, j)), vb, vc)) {
          Well(i, j) = -std::abs(Well(i, j));
          Well(b.i, b.j) = -vb;
          Well(c.i, c.j) = -vc;
        }
      }
    }
  }
}

bool Game::ErasePass(int& gain) {
  bool erased = false;
  for (int i = kScanFirstColumn; i <= kScanLastColumn; ++i) {
    for (int j = 1; j <= kScanLastRow; ++j) {
      if (Well(i, j) >= 0) continue;
      const Pixel p = CellToPixel(i, j);
      board_.EraseBall(Well(i, j), p.x, p.y);
      Well(i, j) = kEmpty;
      ++GameState.Balls;
      // Each ball is worth the current level: four balls at level 3 add 12.
      gain += GameState.Level;
      erased = true;
    }
  }
  return erased;
}

// The caller's flag is held by reference across the waits, so it must outlive this coroutine;
// MatchAndCollapse keeps it in its own frame.
LandingStep Game::SettleSweep(bool& moved) {
  moved = false;
  // From the bottom row up, so that lower balls have moved away before those above them are tried.
  for (int j = kScanLastRow; j >= 1; --j) {
    for (int i = kScanFirstColumn; i <= kScanLastColumn; ++i) {
      const std::int32_t colour = Well(i, j);
      if (colour < 1 || colour > 10) continue;
      const int c = CellToHalfColumn(i, j);
      const int y = kRowPitch * (j - 1);
      // The ball leaves the well before the checks, or CheckPos would find the ball itself in the
      // way.
      Well(i, j) = kEmpty;
      if (CheckPos(c, y) >= 1 || CheckPos(c + 1, y + 4) >= 0 || CheckPos(c - 1, y + 4) >= 0) {
        moved = true;
        co_await FallAndRoll(colour, c, y);
      } else {
        Well(i, j) = colour;
      }
    }
  }
}

LandingStep Game::MatchAndCollapse() {
  int gain = 0;
  std::int32_t erasingPasses = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    MarkPass();
    const bool erased = ErasePass(gain);
    if (erased) largestCascade_ = std::max(largestCascade_, ++erasingPasses);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
      bool moved = false;
      co_await SettleSweep(moved);
      // With Fall off there is one sweep and one pass. With it on, sweeps repeat until nothing
      // moves, and passes until nothing is erased, both within their limits.
      if (!moved || !GameState.Fall) break;
    }
    if (!erased || !GameState.Fall) break;
  }
  // Playing with the preview costs a quarter of the points, rounded down: 10 becomes 30 / 4 = 7.
  if (PreviewOn()) gain = 3 * gain / 4;
  GameState.Score += gain;
  ReDrawPanel();
  panel_.DrawCounters();
}

void Game::ReDrawPanel() {
  TGameState& s = GameState;
  // At level 1 the speed-up comes once more than 50 balls have dropped, so at 51 when they come in
  // threes, and the next level after more than 100, so at 102.
  if ((s.Level + s.SpeedUp) * 50 < s.Dropped && s.SpeedUp < 1) ++s.SpeedUp;
  if (s.Level < 10 && s.Level * 100 < s.Dropped) RaiseLevel();
}

bool Game::Wait(int n) {
  const bool over = session_.Stop(n);
  // n * 1e-7 of a day: 8.64 ms each.
  GameState.PlayedMs += n * 864 / 100;
  return over;
}

void Game::RaiseLevel() {
  ++GameState.Level;
  // Not recorded, since a replay reaches the same count of dropped balls and raises the level by
  // itself; noting it here stops SyncOptions from recording it.
  known_.level = GameState.Level;
  session_.SetTimerInterval(TimerInterval(GameState.Level));
  session_.PlaySound(Sound::LevelUp);
}

void Game::ShowPreview() {
  // From outside (the preview switch, a new skin) it deals the coming triple
  // anew: an input of the game.
  if (recorder_.Active()) {
    SyncOptions();
    Record(InputKind::NewPreview);
  }
  DrawPreview();
}

void Game::DrawPreview() {
  // Dealt whether or not the preview is shown, because EnterNextTriple takes its colours from
  // here.
  for (auto& colour : NextTriple) colour = NewColour();
  if (PreviewOn()) {
    panel_.ShowPreviewBalls(NextTriple);
  } else {
    panel_.HidePreview();
  }
}

// --------------------------------------------------------------- run states

void Game::Pause1Click() {
  std::string& status = GameState.GameStatus;
  // Any other status passes: a running game pauses, and both a paused and an interrupted one run
  // on.
  if (status == kStop) return;
  SyncOptions();
  Record(InputKind::Pause);
  if (status == kPlay) {
    session_.SetTimerEnabled(false);
    panel_.ShowPausedLabel(true);
    panel_.DrawPlayFace(PlayFace::Play);
    status = kPaused;
  } else {
    panel_.ShowPausedLabel(false);
    panel_.DrawPlayFace(PlayFace::Stop);
    session_.SetTimerEnabled(true);
    status = kPlay;
  }
}

void Game::SetPause() {
  // A game the player has paused stays kPaused, so the RemovePause that follows does not set it
  // running.
  if (GameState.GameStatus != kPlay) return;
  SyncOptions();
  Record(InputKind::Interrupt);
  session_.SetTimerEnabled(false);
  panel_.ShowPausedLabel(true);
  panel_.DrawPlayFace(PlayFace::Play);
  GameState.GameStatus = kInter;
}

void Game::RemovePause() {
  if (GameState.GameStatus != kInter) return;
  SyncOptions();
  Record(InputKind::Uninterrupt);
  panel_.ShowPausedLabel(false);
  panel_.DrawPlayFace(PlayFace::Stop);
  session_.SetTimerEnabled(true);
  GameState.GameStatus = kPlay;
}

void Game::GameStop() {
  // Must come while the score and the well are still those of the game that ends, as both go into
  // the recording.
  Finish(GameEnd::Stopped);
  GameState.GameStatus = kStop;
  panel_.DrawPlayFace(PlayFace::Play);
}

}  // namespace quendrel::game
