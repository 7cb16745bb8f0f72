// How long listing the installed skins and languages takes as start-up does
// it, with 3 and with 1,000 of each, every file 4 MiB. Each listing reads only
// the start of each file, so 1,000 large files should cost about what 1,000
// small ones do. For comparison, "WholeFiles" reads every description whole
// and looks for the name in all its lines, as the listing did before.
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

#include "i18n/languages.h"
#include "render/skin_loader.h"
#include "settings/data_file.h"
#include "settings/ini_file.h"

namespace {

using namespace quendrel;

constexpr qint64 kFileSize = 4 << 20;
constexpr int kTextSize = 96 << 10;

QByteArray Filled(QByteArray text) {
  const QByteArray filler = "; " + QByteArray(76, 'x') + "\n";
  while (text.size() < kTextSize) text += filler;
  return text;
}

bool WriteSparse(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.resize(kFileSize);
}

// A program folder with `count` skins and `count` language files.
struct Tree {
  QTemporaryDir dir;
  bool ok = true;
  explicit Tree(int count) {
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

// One tree per size for the whole run.
const Tree& TreeOf(int count) {
  static std::map<int, std::unique_ptr<Tree>> trees;
  auto& tree = trees[count];
  if (!tree) tree = std::make_unique<Tree>(count);
  return *tree;
}

void ListSkins(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<int>(state.range(0)));
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  qsizetype found = 0;
  for (auto _ : state) found = render::SkinMemoDblClick(tree.Path() + "skins").size();
  if (found != state.range(0)) state.SkipWithError("not every skin was listed");
}

void ListLanguages(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<int>(state.range(0)));
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  qsizetype found = 0;
  for (auto _ : state) found = i18n::ListLanguageFiles(tree.Path()).usable.size();
  if (found != state.range(0)) state.SkipWithError("not every language was listed");
}

// Every description read whole, as the listing did before.
void WholeFiles(benchmark::State& state) {
  const Tree& tree = TreeOf(static_cast<int>(state.range(0)));
  if (!tree.ok) return state.SkipWithError("cannot make the tree");
  const QDir skins(tree.Path() + "skins");
  const QStringList folders = skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  qsizetype found = 0;
  for (auto _ : state) {
    found = 0;
    for (const QString& folder : folders) {
      const QByteArray bytes =
          settings::ReadDataFile(skins.filePath(folder + "/skin.ini"), settings::kIniFileCap).value_or("");
      if (!render::FindSkinName(settings::DecodeIniText(bytes).split('\n')).isEmpty()) ++found;
    }
  }
  if (found != state.range(0)) state.SkipWithError("not every skin was named");
}

BENCHMARK(ListSkins)->Arg(3)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListLanguages)->Arg(3)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFiles)->Arg(3)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
