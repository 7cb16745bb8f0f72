// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A stand-in for the game window: records what the game asks of it, waits
// for nothing (or, told to hold the waits, leaves each wait open until the
// test resumes the landing) and answers the stop question as told.

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_host.h"
#include "game/random_source.h"

namespace quendrel::game::testing {

struct FakeHost : GameHost {
  struct Draw {
    bool paint;
    int colour, x, y;
  };
  std::vector<Draw> draws;
  int repaints = 0;
  int waits = 0;
  bool timerEnabled = false;
  int timerInterval = 0;
  std::vector<Sound> sounds;
  int counterDraws = 0;
  bool previewShown = false;
  int previewShows = 0;
  int previewHides = 0;
  std::vector<PlayFace> playFaces;
  bool pausedLabel = false;
  bool confirmAnswer = true;
  int confirmQuestions = 0;
  int gameOvers = 0;
  int tiles = 0;
  bool holdWaits = false;
  // Every call, in order, one line each ("paint 3 192 440", "stop 2", ...).
  std::vector<std::string> calls;

  void PaintBall(int colour, int x, int y) override {
    draws.push_back({true, colour, x, y});
    Log("paint", {colour, x, y});
  }
  void EraseBall(int colour, int x, int y) override {
    draws.push_back({false, colour, x, y});
    Log("erase", {colour, x, y});
  }
  void TileBackground() override {
    ++tiles;
    Log("tile");
  }
  void RepaintBoard() override {
    ++repaints;
    Log("repaint");
  }
  // Done at once, unless the test holds the waits for the landing's own resumption.
  bool Stop(int n) override {
    ++waits;
    Log("stop", {n});
    return !holdWaits;
  }
  void SetTimerEnabled(bool enabled) override {
    timerEnabled = enabled;
    Log("timer", {enabled});
  }
  void SetTimerInterval(int ms) override {
    timerInterval = ms;
    Log("interval", {ms});
  }
  void PlaySound(Sound sound) override {
    sounds.push_back(sound);
    Log("sound", {static_cast<int>(sound)});
  }
  void DrawCounters() override {
    ++counterDraws;
    Log("counters");
  }
  bool PreviewShown() const override { return previewShown; }
  void ShowPreviewBalls(const std::array<std::int32_t, 3>& c) override {
    ++previewShows;
    Log("preview", {c[0], c[1], c[2]});
  }
  void HidePreview() override {
    ++previewHides;
    Log("nopreview");
  }
  void DrawPlayFace(PlayFace face) override {
    playFaces.push_back(face);
    Log("face", {static_cast<int>(face)});
  }
  void ShowPausedLabel(bool visible) override {
    pausedLabel = visible;
    Log("label", {visible});
  }
  bool ConfirmStop() override {
    ++confirmQuestions;
    Log("confirm");
    return confirmAnswer;
  }
  void TakeNewGameOptions(TGameState&) override { Log("options"); }
  void GameOver() override {
    ++gameOvers;
    Log("gameover");
  }

  void Log(const char* what, std::initializer_list<int> args = {}) {
    std::string line = what;
    for (int a : args) line += " " + std::to_string(a);
    calls.push_back(std::move(line));
  }
};

// Colours and roll directions from a script, then from a seeded generator.
struct ScriptedRandom : RandomSource {
  std::deque<int> ints;
  std::deque<double> reals;
  SeededRandom fallback{12345};
  int Below(int bound) override {
    if (ints.empty()) return fallback.Below(bound);
    const int v = ints.front();
    ints.pop_front();
    return v;
  }
  double Real() override {
    if (reals.empty()) return fallback.Real();
    const double v = reals.front();
    reals.pop_front();
    return v;
  }
};

// A game on a fake host with an empty well and every option at its default.
struct GameFixture {
  FakeHost host;
  ScriptedRandom random;
  Game game{host, random};

  GameFixture() {
    game.GameState.Rows = 0;
    game.InitStak();
    host.draws.clear();
  }
  // Puts colours into cells without drawing (cell, colour).
  void Put(int i, int j, int colour) { game.Well(i, j) = colour; }
  // Fills every field cell of the rows with colours 1..3 laid so that any
  // three touching or aligned balls differ: a stable pile with no match.
  void FillRows(int fromRow, int toRow) {
    for (int j = fromRow; j <= toRow; ++j) {
      for (int i = 1; i <= kColumns; ++i) {
        if (!IsPlayingField(i, j)) continue;
        const int q = (CellToHalfColumn(i, j) + j - 1) / 2;  // steps along a row
        Put(i, j, (q + j) % 3 + 1);
      }
    }
  }
  int Count(int value) const {
    int n = 0;
    for (int i = 1; i <= kColumns; ++i)
      for (int j = 1; j <= kRows; ++j) n += game.Well(i, j) == value;
    return n;
  }
};

}  // namespace quendrel::game::testing
