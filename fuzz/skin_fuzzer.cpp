// The skin loader on a scratch skin folder made from the input: the
// description "skin.ini", then after a zero byte the bytes of one picture,
// which the description may name as pic.bmp, pic.jpg, pic.gif or pic.ico.
// A skin that cannot be loaded is a SkinError; the store's pictures keep
// their sizes whatever the skin holds.
#include "fuzz_support.h"

#include "render/bitmap_store.h"
#include "render/skin_loader.h"

#include <QDir>
#include <QFile>

namespace quendrel::fuzz {
namespace {

using render::BitmapStore;

const QString kSkin = QStringLiteral("fuzz");

QString SkinFolder() { return ScratchDir() + "skins/" + kSkin + '/'; }

// One picture file under every name a description can give it.
void MakeSkinFolder() {
  Check(QDir().mkpath(SkinFolder()), "the skin folder can be made");
  WriteScratchFile(SkinFolder() + "pic", {});
  for (const char* suffix : {"bmp", "jpg", "gif", "ico", "wmf"}) {
    QFile::link(SkinFolder() + "pic", SkinFolder() + "pic." + suffix);
  }
}

bool HasSize(const QImage& image, int width, int height) {
  return image.width() == width && image.height() == height;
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

}  // namespace
}  // namespace quendrel::fuzz

using namespace quendrel::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartQt(QtKind::Gui);
  MakeSkinFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = Bytes(data, size);
  const qsizetype split = bytes.indexOf('\0');
  WriteScratchFile(SkinFolder() + "skin.ini", split < 0 ? bytes : bytes.left(split));
  WriteScratchFile(SkinFolder() + "pic", split < 0 ? QByteArray() : bytes.mid(split + 1));

  static const BitmapStore defaults = quendrel::render::DefaultBitmapStore();
  Check(KeepsSizes(defaults), "the built-in pictures have their sizes");
  BitmapStore store = defaults;
  quendrel::render::SkinLayout layout;
  try {
    quendrel::render::LoadSkin2(ScratchDir() + "skins", kSkin, store, layout);
  } catch (const quendrel::render::SkinError&) {
    // A skin the game refuses with a message; what was copied before stays.
  }
  Check(KeepsSizes(store), "a skin keeps the sizes of the store's pictures");
  return 0;
}
