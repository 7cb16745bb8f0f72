// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The skin loader on a scratch skin folder made from the input: the
// description "skin.ini", then after a zero byte the bytes of one picture,
// which the description may name as pic.bmp, pic.jpg, pic.gif or pic.ico,
// then after another zero byte the bytes of its picture drawn at scale 2
// (pic@2x.bmp and so on). The input's length picks the scale, 1 or 2. A skin
// that cannot be loaded is a SkinError; the store's pictures keep their
// sizes at that scale whatever the skin holds. The same folder is then
// loaded as the start-up skin "main": whatever it holds, the panel ends with
// either its layout or the built-in one, never without buttons.
#include "fuzz_support.h"

#include "render/bitmap_store.h"
#include "render/skin_loader.h"

#include <QFile>

namespace quendrel::fuzz {
namespace {

using render::BitmapStore;

const QString kSkin = QStringLiteral("fuzz");

QString SkinFolder() { return ScratchDir() + "skins/" + kSkin + '/'; }

// One picture file under every name a description can give it.
void MakeSkinFolder() {
  MakeScratchFolder(SkinFolder());
  WriteScratchFile(SkinFolder() + "pic", {});
  WriteScratchFile(SkinFolder() + "pic2x", {});
  for (const char* suffix : {"bmp", "jpg", "gif", "ico", "wmf"}) {
    QFile::link(SkinFolder() + "pic", SkinFolder() + "pic." + suffix);
    QFile::link(SkinFolder() + "pic2x", SkinFolder() + "pic@2x." + suffix);
  }
  // "main" is the same skin, for the start-up load.
  QFile::link(SkinFolder(), ScratchDir() + "skins/main");
}

int scale = 1;  // of the run in progress

bool HasSize(const QImage& image, int width, int height) {
  return image.width() == width * scale && image.height() == height * scale;
}

bool KeepsSizes(const BitmapStore& s) {
  bool ok = HasSize(s.Balls256, 560, 33) && HasSize(s.fon1, 128, 128) && HasSize(s.digits, 158, 23);
  for (const QImage* icon : {&s.about1, &s.help1, &s.sound1, &s.opti1, &s.exit1, &s.about2, &s.help2,
                             &s.sound2, &s.opti2, &s.exit2}) {
    ok = ok && HasSize(*icon, 32, 32);
  }
  for (const QImage* face :
       {&s.About_t, &s.help_t, &s.sound_t, &s.opti_t, &s.Exit_t, &s.play1, &s.play2, &s.stop1, &s.stop2}) {
    ok = ok && HasSize(*face, 134, 54);
  }
  return ok;
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  const qsizetype split = bytes.indexOf('\0');
  const qsizetype split2 = split < 0 ? -1 : bytes.indexOf('\0', split + 1);
  WriteScratchFile(SkinFolder() + "skin.ini", split < 0 ? bytes : bytes.left(split));
  WriteScratchFile(SkinFolder() + "pic", split < 0 ? QByteArray() : bytes.mid(split + 1, split2 - split - 1));
  WriteScratchFile(SkinFolder() + "pic2x", split2 < 0 ? QByteArray() : bytes.mid(split2 + 1));
  scale = 1 + static_cast<int>(bytes.size() % 2);

  static const BitmapStore defaults[] = {quendrel::render::DefaultBitmapStore(1),
                                         quendrel::render::DefaultBitmapStore(2)};
  const BitmapStore& builtin = defaults[scale - 1];
  Check(KeepsSizes(builtin), "the built-in pictures have their sizes");
  BitmapStore store = builtin;
  quendrel::render::SkinLayout layout;
  try {
    quendrel::render::LoadSkin2(ScratchDir() + "skins", kSkin, store, layout, scale);
  } catch (const quendrel::render::SkinError&) {
    // A skin the game refuses with a message; what was copied before stays.
  }
  Check(KeepsSizes(store), "a skin keeps the sizes of the store's pictures");

  BitmapStore startStore = builtin;
  quendrel::render::SkinLayout startLayout;
  const auto error =
      quendrel::render::LoadStartupSkin(ScratchDir() + "skins", startStore, startLayout, scale);
  Check(KeepsSizes(startStore), "the start-up skin keeps the sizes of the store's pictures");
  Check(!error || (startLayout == quendrel::render::BuiltinLayout() && !startStore.BGRight.isNull()),
        "a start-up skin that fails leaves the built-in look");
  Check(!error || !error->File().isEmpty(), "a start-up skin that fails names a file");
}

}  // namespace

const Target kTarget{.qt = QtKind::Gui, .prepare = MakeSkinFolder, .test = Test};

}  // namespace quendrel::fuzz
