// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a game and playing it again: the recording's compact form, the
// replay of robot-played games (a long one included), a replay that goes
// astray, and the golden replays that pin the rules down.
#include "game/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_host.h"
#include "game/game_recording.h"
#include "game/key_commands.h"
#include "golden_replays.h"
#include "robot_player.h"

namespace quendrel::game {
namespace {

using testing::FakeHost;
using testing::PlayRobotGame;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Games of several settings, each played by the robot with pauses, dialogs,
// level keys and option changes: replayed, each ends as it did, and the
// replay records the very same recording again.
TEST(Replay, RobotGamesReplayExactly) {
  struct Case {
    std::uint32_t seed;
    std::int32_t rows, colors;
    bool joker, preview;
  };
  for (const Case& c : {Case{1, 0, 6, false, false}, Case{2, 3, 3, false, true}, Case{3, 6, 9, true, false},
                        Case{4, 10, 7, false, true}, Case{5, 2, 2, false, false}}) {
    SCOPED_TRACE(c.seed);
    const GameRecording recording = PlayRobotGame(c.seed, c.rows, c.colors, c.joker, c.preview, 60'000);
    ASSERT_EQ(recording.end, GameEnd::GameOver);
    ASSERT_GT(recording.inputs.size(), 50u);
    const HeadlessReplay replay = PlayHeadless(recording);
    EXPECT_TRUE(replay.matches);
    EXPECT_EQ(replay.score, recording.score);
    EXPECT_EQ(replay.wellHash, recording.wellHash);

    SilentHost host;
    SeededRandom random(99);
    Game game(host, random);
    ReplaySource source(recording);
    ASSERT_TRUE(source.Start(game));
    while (!source.Ended(game)) source.Tick(game);
    EXPECT_TRUE(source.Matches(game));
    EXPECT_EQ(game.Recording(), recording);
  }
}

// The robot's games hold every kind of input, so the replays above cover them.
TEST(Replay, TheRobotGivesEveryKindOfInput) {
  std::array<int, kLastInputKind + 1> seen{};
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    const GameRecording r = PlayRobotGame(seed, 2, 6, false, seed % 2 == 0, 120'000);
    for (const RecordedInput& in : r.inputs) ++seen[static_cast<int>(in.kind)];
  }
  for (int kind = 1; kind <= kLastInputKind; ++kind) {
    if (kind == static_cast<int>(InputKind::Stop)) continue;  // below
    EXPECT_GT(seen[kind], 0) << "kind " << kind;
  }
}

// A game the player stops: the recording ends with the stop and replays.
TEST(Replay, AStoppedGameEndsWithTheStop) {
  FakeHost host;
  SeededRandom random(8);
  Game game(host, random);
  game.StartStop1Click();
  for (int n = 0; n < 300; ++n) {
    if (n % 7 == 0) game.FormKeyDown(vk::kLeft);
    if (n % 11 == 0) game.PlayCommand(kRotate);  // a controller's button
    if (n % 50 == 0) game.FormKeyDown(vk::kSpace);
    game.Timer1Timer();
  }
  host.confirmAnswer = false;
  game.FormKeyDown(vk::kEscape);  // asked, and cancelled: nothing recorded
  host.confirmAnswer = true;
  game.AskStop();  // a controller's stop
  const GameRecording& r = game.Recording();
  EXPECT_EQ(std::count_if(r.inputs.begin(), r.inputs.end(),
                          [](const RecordedInput& in) { return in.kind == InputKind::Rotate; }),
            28);
  ASSERT_EQ(r.end, GameEnd::Stopped);
  EXPECT_EQ(r.inputs.back().kind, InputKind::Stop);
  EXPECT_EQ(std::count_if(r.inputs.begin(), r.inputs.end(),
                          [](const RecordedInput& in) { return in.kind == InputKind::Stop; }),
            1);
  EXPECT_EQ(r.ticks, 300u);
  EXPECT_TRUE(PlayHeadless(r).matches);
}

// Play/Stop, Escape and a controller's stop are one command: the same game
// stopped by each records the same stop, asks the same way, and replays to
// the same end without asking anything.
TEST(Replay, PlayStopEscapeAndAControllerStopAlike) {
  enum class Way { PlayStop, Escape, Controller };
  const auto stopBy = [](Game& game, Way way) {
    switch (way) {
      case Way::PlayStop:
        game.StartStop1Click();
        break;
      case Way::Escape:
        game.FormKeyDown(vk::kEscape);
        break;
      case Way::Controller:
        game.AskStop();
        break;
    }
  };
  // What the host sees of a stop answered OK: the timer goes off, the
  // question, the play face.
  const std::vector<std::string> stopCalls{"timer 0", "confirm", "face 1"};
  GameRecording first;
  for (Way way : {Way::PlayStop, Way::Escape, Way::Controller}) {
    SCOPED_TRACE(static_cast<int>(way));
    FakeHost host;
    SeededRandom random(21);
    Game game(host, random);
    game.StartStop1Click();
    for (int n = 0; n < 200; ++n) {
      if (n % 9 == 0) game.FormKeyDown(vk::kRight);
      if (n % 40 == 0) game.FormKeyDown(vk::kSpace);
      game.Timer1Timer();
    }
    host.confirmAnswer = false;
    stopBy(game, way);  // cancelled: the game runs on, nothing recorded
    ASSERT_EQ(game.GameState.GameStatus, kPlay);
    EXPECT_TRUE(host.timerEnabled);
    for (int n = 0; n < 20; ++n) game.Timer1Timer();
    host.confirmAnswer = true;
    host.calls.clear();
    stopBy(game, way);
    EXPECT_EQ(host.calls, stopCalls);
    EXPECT_EQ(host.confirmQuestions, 2);

    const GameRecording& r = game.Recording();
    ASSERT_EQ(r.end, GameEnd::Stopped);
    EXPECT_EQ(std::count_if(r.inputs.begin(), r.inputs.end(),
                            [](const RecordedInput& in) { return in.kind == InputKind::Stop; }),
              1);
    EXPECT_EQ(r.inputs.back(), (RecordedInput{220, r.landings, InputKind::Stop, 0}));
    if (way == Way::PlayStop) first = r;
    EXPECT_EQ(r, first);

    // The recorded stop replays as the stop it was, and asks nothing.
    FakeHost replayHost;
    SeededRandom replayRandom(5);
    Game replayed(replayHost, replayRandom);
    ReplaySource source(r);
    ASSERT_TRUE(source.Start(replayed));
    while (!source.Ended(replayed)) source.Tick(replayed);
    EXPECT_TRUE(source.Matches(replayed));
    EXPECT_EQ(replayed.Recording(), r);
    EXPECT_EQ(replayHost.confirmQuestions, 0);
    EXPECT_EQ(replayHost.playFaces.back(), PlayFace::Play);
  }
}

// Inputs are taken where they act: a key given while a landing waits (put
// aside by the window and run after it) is recorded at the landing's end.
TEST(Replay, KeysRunAfterALandingAreRecordedThere) {
  FakeHost host;
  host.holdWaits = true;
  SeededRandom random(4);
  Game game(host, random);
  game.StartStop1Click();
  game.FormKeyDown(vk::kSpace);
  game.Timer1Timer();  // lands, and waits
  ASSERT_TRUE(game.IsLanding());
  while (game.IsLanding()) game.ResumeLanding();
  game.FormKeyDown(vk::kLeft);
  const GameRecording& r = game.Recording();
  ASSERT_EQ(r.inputs.size(), 2u);
  EXPECT_EQ(r.inputs[1], (RecordedInput{1, 1, InputKind::MoveLeft, 0}));
}

// A recording whose game no longer plays the same is caught: another
// start, a lost input, another final score, another rules' version.
TEST(Replay, AReplayThatGoesAnotherWayIsCaught) {
  const GameRecording good = PlayRobotGame(21, 2, 5, false, false, 40'000);
  ASSERT_TRUE(PlayHeadless(good).matches);
  struct Change {
    const char* what;
    void (*apply)(GameRecording&);
  };
  const Change changes[] = {
      {"another seed", [](GameRecording& r) { ++r.setup.random.seed; }},
      {"another position", [](GameRecording& r) { ++r.setup.random.drawn; }},
      {"more rows", [](GameRecording& r) { ++r.setup.rows; }},
      {"an input lost", [](GameRecording& r) { r.inputs.erase(r.inputs.begin() + r.inputs.size() / 2); }},
      {"a move turned",
       [](GameRecording& r) {
         for (RecordedInput& in : r.inputs) {
           if (in.kind == InputKind::MoveLeft) {
             in.kind = InputKind::MoveRight;
             break;
           }
         }
       }},
      {"another score", [](GameRecording& r) { ++r.score; }},
      // Paused and never resumed: no tick comes that the later inputs wait for.
      {"a pause added",
       [](GameRecording& r) {
         r.inputs.insert(r.inputs.begin(), {0, 0, InputKind::Pause, 0});
       }},
      {"another well", [](GameRecording& r) { r.wellHash ^= 1; }},
      {"another rules' version", [](GameRecording& r) { ++r.setup.rulesVersion; }},
      {"unfinished", [](GameRecording& r) { r.end = GameEnd::Unfinished; }},
  };
  for (const Change& change : changes) {
    GameRecording changed = good;
    change.apply(changed);
    EXPECT_FALSE(PlayHeadless(changed).matches) << change.what;
  }
}

TEST(RecordingForm, EncodesAndDecodesEveryField) {
  GameRecording r = PlayRobotGame(5, 3, 7, false, true, 30'000);
  r.setup.random = {0xdeadbeef, kMaxDrawnWords};
  // Landings far apart and values of every option kind.
  r.inputs.push_back({r.ticks, r.landings + 300, InputKind::SetColors, 9});
  r.inputs.push_back({r.ticks + 1u, r.landings + 300, InputKind::SetLevel, 10});
  r.inputs.push_back({r.ticks + 200000u, r.landings + 301, InputKind::SetJoker, 1});
  r.ticks += 200000;
  r.landings += 301;
  const std::string bytes = EncodeRecording(r);
  const auto back = DecodeRecording(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, r);
  // About two bytes an input.
  EXPECT_LT(bytes.size(), 40 + 3 * r.inputs.size());
  const auto text = FromBase64(ToBase64(bytes));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, bytes);
}

TEST(RecordingForm, RefusesOrClampsWhatIsNotARecording) {
  const GameRecording r = PlayRobotGame(6, 1, 6, false, false, 20'000);
  const std::string good = EncodeRecording(r);
  ASSERT_TRUE(DecodeRecording(good));
  // Cut anywhere, or with bytes added, it is no recording.
  for (std::size_t n :
       {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{10}, good.size() / 2, good.size() - 1}) {
    EXPECT_FALSE(DecodeRecording(good.substr(0, n))) << n;
  }
  EXPECT_FALSE(DecodeRecording(good + '\0'));
  // A game claimed longer than any replay may run.
  GameRecording endless = r;
  endless.ticks = kMaxRecordedTicks + 1;
  EXPECT_FALSE(DecodeRecording(EncodeRecording(endless)));
  std::string otherForm = good;
  otherForm[3] = 2;
  EXPECT_FALSE(DecodeRecording(otherForm));
  // An input kind unknown, a count larger than the stream could hold.
  GameRecording odd = r;
  odd.inputs.front().kind = static_cast<InputKind>(15);
  EXPECT_FALSE(DecodeRecording(EncodeRecording(odd)));
  odd = r;
  std::string lie = EncodeRecording(GameRecording{});
  // The count is the tenth byte of an empty recording's header.
  lie[11] = static_cast<char>(0x7f);
  EXPECT_FALSE(DecodeRecording(lie));
  // Numbers out of range are clamped.
  odd = r;
  odd.setup.level = 99;
  odd.setup.rows = -3;
  odd.setup.colors = 40;
  odd.setup.random.drawn = kMaxDrawnWords * 5;
  odd.score = -7;
  odd.inputs.push_back({r.ticks, r.landings, InputKind::SetLevel, 500});
  odd.inputs.push_back({r.ticks, r.landings, InputKind::SetColors, 1});
  odd.inputs.push_back({r.ticks, r.landings, InputKind::SetPreview, 7});
  const auto clamped = DecodeRecording(EncodeRecording(odd));
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->setup.level, 10);
  EXPECT_EQ(clamped->setup.rows, 10);  // -3 is a huge unsigned number
  EXPECT_EQ(clamped->setup.colors, 9);
  EXPECT_EQ(clamped->setup.random.drawn, kMaxDrawnWords);
  EXPECT_EQ(clamped->score, 0);
  const auto n = clamped->inputs.size();
  EXPECT_EQ(clamped->inputs[n - 3].value, 10);
  EXPECT_EQ(clamped->inputs[n - 2].value, 2);
  EXPECT_EQ(clamped->inputs[n - 1].value, 1);
  // Base64 with anything but its alphabet and padding.
  for (const char* text : {"QUJD=", "QU=D", "Q===", "QUJ\n", "QUJD===="})
    EXPECT_FALSE(FromBase64(text)) << text;
  EXPECT_EQ(FromBase64("QUI="), std::string("AB"));
}

// A half-hour game played by the robot (level 10 most of the time, with
// every kind of input): the replay ends with the same well and score.
TEST(Replay, AHalfHourGameReplaysExactly) {
  const GameRecording r = PlayRobotGame(34, 1, 3, false, true, 30 * 60'000);
  ASSERT_EQ(r.end, GameEnd::GameOver);
  SilentHost host;
  SeededRandom random(0);
  Game game(host, random);
  ReplaySource source(r);
  ASSERT_TRUE(source.Start(game));
  while (!source.Ended(game)) source.Tick(game);
  EXPECT_GE(game.GameState.PlayedMs, 30 * 60'000);
  EXPECT_GT(game.Landings(), 1000u);
  EXPECT_TRUE(source.Matches(game));
  EXPECT_EQ(game.GameState.Score, r.score);
  EXPECT_EQ(WellHash(game.Well, game.Triple, game.NextTriple), r.wellHash);
}

// The committed golden replays still play as they were recorded.
TEST(Replay, GoldenReplaysPlayAsRecorded) {
  for (const auto& golden : testing::GoldenGames()) {
    SCOPED_TRACE(golden.file);
    const std::string bytes = ReadFile(std::filesystem::path(QUENDREL_GOLDEN_REPLAYS) / golden.file);
    const auto recording = DecodeRecording(bytes);
    ASSERT_TRUE(recording) << "missing or unreadable";
    if (recording->setup.rulesVersion != kRulesVersion) {
      ADD_FAILURE() << "recorded with rules version " << recording->setup.rulesVersion
                    << ": make the golden replays again (make_golden_replays)";
      continue;
    }
    const HeadlessReplay replay = PlayHeadless(*recording);
    EXPECT_TRUE(replay.matches) << "the rules play this game differently now: raise kRulesVersion and make "
                                   "the golden replays again";
    EXPECT_EQ(replay.score, recording->score);
    // The robot still plays it the same way, too.
    EXPECT_EQ(
        PlayRobotGame(golden.seed, golden.rows, golden.colors, golden.joker, golden.preview, golden.playMs),
        *recording);
  }
}

}  // namespace
}  // namespace quendrel::game
