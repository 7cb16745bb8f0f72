// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the settings file takes to load and to save when it has grown
// huge: a few real sections at the top, then many more sections of one key
// each. Loading is what start-up does (read the file, read every option);
// saving is what OK, Apply and shutdown do (read the file, write the eighteen
// keys, one of whose sections is missing, and write the file once).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/ini_file.h"
#include "settings/settings_file.h"

namespace {

using namespace quendrel;

// A settings file with sectionCount sections besides the real ones; "Sound"
// is left out so that saving adds a section as well as keys.
QByteArray HugeSettingsText(int sectionCount) {
  QByteArray text = "[Options]\nLevel=3\nRows=2\n\n[Keys]\nUseDefaultKeys=0\nLeft=37\n";
  for (int i = 0; i < sectionCount; ++i) {
    const QByteArray number = QByteArray::number(i);
    text += "[s" + number + "]\nk=" + number + '\n';
  }
  return text;
}

// The file written once for a whole run of one benchmark.
struct HugeSettingsFile {
  QTemporaryDir dir;
  QString path = dir.filePath(settings::kSettingsFileName);
  qint64 size = 0;

  explicit HugeSettingsFile(int sectionCount) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) size = file.write(HugeSettingsText(sectionCount));
  }
};

void BM_LoadSettings(benchmark::State& state) {
  const HugeSettingsFile file(static_cast<int>(state.range(0)));
  game::TGameState values;
  for (auto _ : state) {
    settings::ReadSettings(files::IniFile(file.path), values);
    benchmark::DoNotOptimize(values.StartLevel);
  }
  if (values.LeftKey != 37) state.SkipWithError("the file did not read back");
  state.SetBytesProcessed(state.iterations() * file.size);
}

void BM_SaveSettings(benchmark::State& state) {
  const HugeSettingsFile file(static_cast<int>(state.range(0)));
  // Saved beside the original, so every iteration starts from the same file.
  const QString savedPath = file.dir.filePath("saved.ini");
  game::TGameState values;
  values.Effects = 1;
  bool saved = true;
  for (auto _ : state) {
    files::IniFile ini(file.path);
    settings::WriteSettings(ini, values);
    saved = ini.Save(savedPath) && saved;
  }
  if (!saved) state.SkipWithError("the file could not be saved");
  state.SetBytesProcessed(state.iterations() * file.size);
}

// 200,000 sections stay just below the size cap of a settings file.
BENCHMARK(BM_LoadSettings)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettings)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
