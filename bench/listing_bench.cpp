// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long listing the installed skins and languages takes as start-up does
// it, with 3 and with 1,000 of each, every file 4 MiB, and with 1,000 small
// files (2 KiB; the second argument 0). Each listing reads only the start of
// each file, so 1,000 large files cost what 1,000 small ones do. For comparison, "WholeFiles" reads every
// description whole and looks for the name in all its lines, as the listing did before.
//
// Each file holds 96 KiB of text (the name first) and is then extended to
// 4 MiB without writing (a sparse file), so the tree costs about 200 MB of
// disk at 1,000 files each.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>

#include "files/data_file.h"
#include "files/ini_file.h"
#include "files/text_lines.h"
#include "i18n/languages.h"
#include "render/skin_loader.h"

namespace {

using namespace quendrel;

constexpr qint64 kFileSize = 4 << 20;
constexpr int kTextSize = 96 << 10;

bool large = true;  // of the tree being made

QByteArray Filled(QByteArray text) {
  const QByteArray filler = "; " + QByteArray(76, 'x') + "\n";
  while (text.size() < (large ? kTextSize : 2048)) text += filler;
  return text;
}

bool WriteSparse(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
         (!large || file.resize(kFileSize));
}

// A program folder with `count` skins and `count` language files.
struct Tree {
  QTemporaryDir dir;
  bool ok = true;
  Tree(int count, bool largeFiles) {
    large = largeFiles;
    QDir root(dir.path());
    ok = root.mkpath("skins") && root.mkpath("lang");
    for (int i = 0; i < count && ok; ++i) {
      const QByteArray n = QByteArray::number(i);
      ok = root.mkpath("skins/s" + n) &&
           WriteSparse(dir.filePath("skins/s" + n + "/skin.ini"),
                       Filled("[files]\nSkinName=Skin " + n + "\np1=pics.bmp\n")) &&
           WriteSparse(dir.filePath("lang/l" + n + ".lng"), Filled("lang=Language " + n + "\nF117=x\n"));
    }
  }
  QString Path() const { return dir.path() + '/'; }
};

// One tree per count and file size for the whole run.
const Tree& TreeOf(const benchmark::State& state) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Tree>> trees;
  const std::pair<int, bool> key{static_cast<int>(state.range(0)), state.range(1) != 0};
  auto& tree = trees[key];
  if (!tree) tree = std::make_unique<Tree>(key.first, key.second);
  return *tree;
}

void ListSkins(benchmark::State& state) {
  const Tree& tree = TreeOf(state);
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  qsizetype found = 0;
  for (auto _ : state) found = render::SkinMemoDblClick(tree.Path() + "skins").size();
  if (found != state.range(0)) state.SkipWithError("not every skin was listed");
}

void ListLanguages(benchmark::State& state) {
  const Tree& tree = TreeOf(state);
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  qsizetype found = 0;
  for (auto _ : state) found = i18n::ListLanguageFiles(tree.Path()).usable.size();
  if (found != state.range(0)) state.SkipWithError("not every language was listed");
}

// Every description read whole, as the listing did before.
void WholeFiles(benchmark::State& state) {
  const Tree& tree = TreeOf(state);
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  const QDir skins(tree.Path() + "skins");
  const QStringList folders = skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  qsizetype found = 0;
  for (auto _ : state) {
    found = 0;
    for (const QString& folder : folders) {
      const QByteArray bytes =
          files::ReadDataFile(skins.filePath(folder + "/skin.ini"), files::kIniFileCap).value_or("");
      if (!render::FindSkinName(files::DecodeLines(bytes, files::LineEnds::Lf)).isEmpty()) ++found;
    }
  }
  if (found != state.range(0)) state.SkipWithError("not every skin was named");
}

// Arguments: the number of skins and of languages, and 1 for 4 MiB files, 0 for 2 KiB.
BENCHMARK(ListSkins)->Args({3, 1})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(ListLanguages)->Args({3, 1})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFiles)->Args({3, 1})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
