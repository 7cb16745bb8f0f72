// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording from outside: a recording file as the page opens it, and the
// same bytes as a recording's compact form. Any input reads without a crash;
// what reads is within its ranges, encodes to a form that decodes to the
// same, and plays headless to an end (matching or not) without a hang.
#include "fuzz_support.h"

#include "game/game_recording.h"
#include "game/replay.h"
#include "scores/recording_file.h"
#include "scores/score_details.h"
#include "scores/score_table.h"

namespace quendrel::fuzz {
namespace {

namespace game = quendrel::game;

void CheckRecording(const game::GameRecording& r) {
  const game::GameSetup& s = r.setup;
  Check(s.level >= 1 && s.level <= 10, "the start level is 1 to 10");
  Check(s.rows >= 0 && s.rows <= 10, "the rows are 0 to 10");
  Check(s.colors >= 2 && s.colors <= 9, "the colours are 2 to 9");
  Check(s.random.drawn <= game::kMaxDrawnWords, "the random position is within its cap");
  Check(r.score >= 0, "the score is not negative");
  Check(r.ticks <= game::kMaxRecordedTicks, "the game is not longer than a replay may run");
  std::uint32_t tick = 0;
  std::uint32_t landing = 0;
  for (const game::RecordedInput& in : r.inputs) {
    Check(in.tick >= tick && in.landing >= landing, "inputs come in order");
    Check(in.tick <= r.ticks && in.landing <= r.landings, "inputs come within the game");
    tick = in.tick;
    landing = in.landing;
    switch (in.kind) {
      case game::InputKind::SetLevel:
        Check(in.value >= 1 && in.value <= 10, "a level set is 1 to 10");
        break;
      case game::InputKind::SetColors:
        Check(in.value >= 2 && in.value <= 9, "colours set are 2 to 9");
        break;
      case game::InputKind::SetJoker:
      case game::InputKind::SetPreview:
        Check(in.value == 0 || in.value == 1, "a switch is 0 or 1");
        break;
      default:
        Check(in.value == 0, "other inputs carry no value");
    }
  }
  const auto again = game::DecodeRecording(game::EncodeRecording(r));
  Check(again && *again == r, "what reads encodes to the same");
  // Short games are played through; a replay ends by the recorded ticks.
  if (r.ticks <= 20'000) {
    const game::HeadlessReplay replay = game::PlayHeadless(r);
    Check(!replay.matches || replay.score == r.score, "a matching replay has the recorded score");
  }
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  if (const auto file = quendrel::scores::ParseRecordingFile(bytes)) {
    Check(quendrel::scores::NameFits(file->name), "the name is a whole name");
    Check(file->score >= 0, "the score is not negative");
    Check(file->category == 0 || (file->category >= 2 && file->category <= 10), "the category is 2 to 10");
    const auto recording = game::DecodeRecording(file->recording.toStdString());
    Check(recording.has_value(), "a file's recording decodes");
    if (recording) CheckRecording(*recording);
  }
  if (const auto recording = game::DecodeRecording(std::string_view(bytes.constData(), bytes.size()))) {
    CheckRecording(*recording);
  }
  if (const auto text = quendrel::scores::RecordingFromText(QString::fromLatin1(bytes))) {
    Check(game::DecodeRecording(text->toStdString()).has_value(), "a recording text gives a recording");
  }
}

}  // namespace

const Target kTarget{.qt = QtKind::Core, .test = Test};

}  // namespace quendrel::fuzz
