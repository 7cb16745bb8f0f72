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
  int di, dip, dj;
};

// The five groups of three that vanish, each as the anchor's two partners:
// lines right, down-right and down-left, the upward and the downward triangle.
struct Shape {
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
  if (mode == 2) host_.TakeNewGameOptions(GameState);
  GameState.Level = GameState.StartLevel;
  host_.SetTimerInterval(TimerInterval(GameState.Level));
  host_.TileBackground();
  ReDrawPanel();
  host_.DrawCounters();
}

void Game::InitStak() {
  GameState.Dropped = 0;
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      std::int32_t value = kWall;
      if (IsPlayingField(i, j)) value = (j >= 20 - GameState.Rows) ? NewColour() : kEmpty;
      Well(i, j) = value;
      if (value > 0) {
        const Pixel p = CellToPixel(i, j);
        host_.PaintBall(value, p.x, p.y);
      }
    }
  }
}

void Game::RepaintWell() {
  host_.TileBackground();
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      if (Well(i, j) <= 0) continue;
      const Pixel p = CellToPixel(i, j);
      host_.PaintBall(Well(i, j), p.x, p.y);
    }
  }
  // Before the first game the triple holds no colours and is not on the board.
  if (Triple[0] > 0) PaintTriple();
  host_.RepaintBoard();
}

void Game::startClick() {
  InitGame(2);
  InitStak();
  ShowPreview();
  TripleCol = kEntryColumn;
  TripleX = HalfColumnToX(TripleCol);
  TripleY = 0;
  for (auto& colour : Triple) colour = NewColour();
  PaintTriple();
  host_.SetTimerEnabled(true);
}

void Game::StartStop1Click() {
  if (GameState.GameStatus == kStop) {
    GameState.GameStatus = kPlay;
    host_.DrawPlayFace(4);
    startClick();
  } else {
    FormKeyDown(vk::kEscape);
  }
}

// ---------------------------------------------------------- falling triple

void Game::PaintTriple() {
  for (int k = 0; k < 3; ++k) host_.PaintBall(Triple[k], TripleX, TripleY + 32 * k);
}

void Game::EraseTriple() {
  for (int k = 0; k < 3; ++k) host_.EraseBall(Triple[k], TripleX, TripleY + 32 * k);
}

int Game::CheckPos(int c, int y) const {
  const int first = FloorDiv(y, 28) + 1;
  if (first > kRows) return -1;
  const int p = Mod2(c);
  const int left = FloorDiv(c, 2) + 2;
  for (int r = first; r <= kRows; ++r) {
    if (Mod2(r) == p) {
      // Over the boundary of two cells: it may sink 4 pixels into their gap.
      if (Well(left, r) > 0 || Well(left + 1, r) > 0) return 28 * (r - 1) + 4 - y - 32;
    } else if (Well(left + p, r) > 0) {
      // Lined up with a cell: it stops on top of that ball.
      return 28 * (r - 1) - y - 32;
    }
  }
  return -1;  // not reached: the wall rows end every column
}

void Game::Timer1Timer() {
  // The timer is off during a landing; a tick that comes all the same waits.
  if (IsLanding()) return;
  GameState.PlayedMs += TimerInterval(GameState.Level);
  EraseTriple();
  const int room = CheckPos(TripleCol, TripleY + 64);
  if (room > 0) {
    const int fast = 4 + 4 * GameState.SpeedUp;
    TripleY += (room > fast) ? fast : 4;
    TripleX = HalfColumnToX(TripleCol);
    PaintTriple();
    return;
  }
  BeginLanding([this] { return Land(); });
}

LandingStep Game::Land() {
  host_.SetTimerEnabled(false);
  co_await LandTriple();
  EnterNextTriple();
  PaintTriple();
  if (CheckPos(kEntryColumn, 64) < 0) {
    GameStop();
    host_.GameOver();
  } else {
    host_.SetTimerEnabled(true);
  }
}

void Game::EnterNextTriple() {
  TripleCol = kEntryColumn;
  TripleX = HalfColumnToX(TripleCol);
  TripleY = 0;
  Triple = NextTriple;
  ShowPreview();
}

void Game::DropBalls() {
  BeginLanding([this] { return LandTriple(); });
}

void Game::DropBall(int colour, int c, int y) {
  BeginLanding([this, colour, c, y] { return FallAndRoll(colour, c, y); });
}

void Game::MarkAndErase() {
  BeginLanding([this] { return MatchAndCollapse(); });
}

template <typename Part>
void Game::BeginLanding(Part part) {
  if (IsLanding()) return;
  starting_ = true;
  LandingStep landing = part();
  starting_ = false;
  if (!landing.Done()) landing_ = std::move(landing);
}

void Game::ResumeLanding() {
  const std::coroutine_handle<> part = std::exchange(waiting_, {});
  if (!part) return;
  part.resume();
  if (landing_.Done()) landing_ = LandingStep();
}

LandingStep Game::LandTriple() {
  GameState.Dropped += 3;
  PaintTriple();
  co_await FallAndRoll(Triple[2], TripleCol, TripleY + 64);
  co_await FallAndRoll(Triple[1], TripleCol, TripleY + 32);
  co_await FallAndRoll(Triple[0], TripleCol, TripleY);
  co_await MatchAndCollapse();
}

LandingStep Game::FallAndRoll(int colour, int c, int y) {
  int x = HalfColumnToX(c);
  for (int step = 0; step < kMaxRollSteps; ++step) {
    x = HalfColumnToX(c);
    host_.EraseBall(colour, x, y);
    const int room = CheckPos(c, y);
    if (room > 0) {
      y += room;
      host_.PaintBall(colour, x, y);
      host_.RepaintBoard();
      co_await StepWait{*this, 2};
      continue;
    }
    const int right = CheckPos(c + 1, y + 4);
    const int left = CheckPos(c - 1, y + 4);
    if (right < 0 && left < 0) break;  // at rest in a gap
    bool toRight = right >= 0;
    if (right >= 0 && left >= 0) toRight = random_.Real() > 0.5;
    c += toRight ? 1 : -1;
    x = HalfColumnToX(c);
    y += 4;
    host_.PaintBall(colour, x, y);
    host_.RepaintBoard();
    host_.PlaySound(Sound::Click);
    co_await StepWait{*this, 2};
  }
  const Cell cell = RestingCell(c, y);
  Well(cell.i, cell.j) = colour;
  host_.PaintBall(colour, x, y);
}

void Game::FormKeyDown(int key) {
  if (!TakesCommands()) return;
  if (key == vk::kLetterP) Pause1Click();
  if (key == vk::kEscape && !StopConfirmed()) return;
  EraseTriple();
  if (key == vk::kAdd && GameState.Level < 10) {
    ++GameState.Level;
    host_.SetTimerInterval(TimerInterval(GameState.Level));
    host_.PlaySound(Sound::LevelUp);
  }
  MoveTriple(LookupCommand(GameState, key));
}

void Game::PlayCommand(int command) {
  if (!TakesCommands()) return;
  EraseTriple();
  MoveTriple(command);
}

void Game::AskStop() {
  if (TakesCommands()) StopConfirmed();
}

bool Game::StopConfirmed() {
  host_.SetTimerEnabled(false);
  if (host_.ConfirmStop()) {
    GameStop();
    return true;
  }
  // Only a running game runs on; an interrupted one waits for its dialog.
  if (GameState.GameStatus == kPlay) host_.SetTimerEnabled(true);
  return false;
}

void Game::MoveTriple(int command) {
  switch (command) {
    case kMoveLeft:
    case kMoveRight: {
      // The middle and bottom balls must fit; the top ball may overlap.
      const int to = TripleCol + (command == kMoveLeft ? -1 : 1);
      if (CheckPos(to, TripleY + 64) >= 0 && CheckPos(to, TripleY + 32) >= 0) TripleCol = to;
      break;
    }
    case kRotate:
      Triple = {Triple[2], Triple[0], Triple[1]};
      break;
    case kDrop: {
      // The bonus belongs to a drop that moves the triple; once it rests on
      // the well, more drops before the next tick add nothing.
      const int room = CheckPos(TripleCol, TripleY + 64);
      if (room <= 0) break;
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

// ------------------------------------------------------- matching, scoring

bool Game::JokerMatch(int a, int b, int c) {
  std::array<int, 3> v{a, b, c};
  std::sort(v.begin(), v.end(), std::greater<>());
  return v[0] == kJoker && (v[1] == kJoker || (v[1] > 0 && v[2] == v[1]));
}

void Game::MarkPass() {
  for (int i = kScanFirstColumn; i <= kScanLastColumn; ++i) {
    for (int j = 1; j <= kScanLastRow; ++j) {
      const int v = std::abs(Well(i, j));
      if (v >= kWall) continue;
      for (const Shape& s : kShapes) {
        const Cell b = Apply(s.second, i, j);
        const Cell c = Apply(s.third, i, j);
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
      host_.EraseBall(Well(i, j), p.x, p.y);
      Well(i, j) = kEmpty;
      ++GameState.Balls;
      gain += GameState.Level;
      erased = true;
    }
  }
  return erased;
}

LandingStep Game::SettleSweep(bool& moved) {
  moved = false;
  for (int j = kScanLastRow; j >= 1; --j) {
    for (int i = kScanFirstColumn; i <= kScanLastColumn; ++i) {
      const std::int32_t colour = Well(i, j);
      if (colour < 1 || colour > 10) continue;
      const int c = CellToHalfColumn(i, j);
      const int y = 28 * (j - 1);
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
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    MarkPass();
    const bool erased = ErasePass(gain);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
      bool moved = false;
      co_await SettleSweep(moved);
      if (!moved || !GameState.Fall) break;
    }
    if (!erased || !GameState.Fall) break;
  }
  if (host_.PreviewShown()) gain = 3 * gain / 4;
  GameState.Score += gain;
  ReDrawPanel();
  host_.DrawCounters();
}

void Game::ReDrawPanel() {
  TGameState& s = GameState;
  if ((s.Level + s.SpeedUp) * 50 < s.Dropped && s.SpeedUp < 1) ++s.SpeedUp;
  if (s.Level < 10 && s.Level * 100 < s.Dropped) RaiseLevel();
}

bool Game::Wait(int n) {
  const bool over = host_.Stop(n);
  // n * 1e-7 of a day: 8.64 ms each.
  GameState.PlayedMs += n * 864 / 100;
  return over;
}

void Game::RaiseLevel() {
  ++GameState.Level;
  host_.SetTimerInterval(TimerInterval(GameState.Level));
  host_.PlaySound(Sound::LevelUp);
}

void Game::ShowPreview() {
  for (auto& colour : NextTriple) colour = NewColour();
  if (host_.PreviewShown()) {
    host_.ShowPreviewBalls(NextTriple);
  } else {
    host_.HidePreview();
  }
}

// --------------------------------------------------------------- run states

void Game::Pause1Click() {
  std::string& status = GameState.GameStatus;
  if (status == kStop) return;
  if (status == kPlay) {
    host_.SetTimerEnabled(false);
    host_.ShowPausedLabel(true);
    host_.DrawPlayFace(1);
    status = kPaused;
  } else {
    host_.ShowPausedLabel(false);
    host_.DrawPlayFace(2);
    host_.SetTimerEnabled(true);
    status = kPlay;
  }
}

void Game::SetPause() {
  if (GameState.GameStatus != kPlay) return;
  host_.SetTimerEnabled(false);
  host_.ShowPausedLabel(true);
  host_.DrawPlayFace(1);
  GameState.GameStatus = kInter;
}

void Game::RemovePause() {
  if (GameState.GameStatus != kInter) return;
  host_.ShowPausedLabel(false);
  host_.DrawPlayFace(2);
  host_.SetTimerEnabled(true);
  GameState.GameStatus = kPlay;
}

void Game::GameStop() {
  GameState.GameStatus = kStop;
  host_.DrawPlayFace(1);
}

}  // namespace quendrel::game
