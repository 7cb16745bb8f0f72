// Draws the built-in pictures of the bitmap store and writes their pixels
// into a C++ source file that the build compiles into the program, so the
// game neither draws nor decodes them at every start.
//
//   make_builtin_pictures <output.cpp>
//
// Runs without a display: QT_QPA_PLATFORM=offscreen.

#include <QByteArray>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "render/bitmap_store.h"

namespace {

using quendrel::render::kStorePictures;

// The pixels as 0xAARRGGBB words, row after row.
QByteArray Pixels(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  QByteArray words;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      words += ((y * image.width() + x) % 8 == 0 ? "\n   " : "") +
               QByteArray(" 0x") + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
    }
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
    return 2;
  }
  const quendrel::render::BitmapStore store = quendrel::render::DrawDefaultBitmapStore();

  QByteArray source =
      "// Made by tools/make_builtin_pictures; do not edit.\n"
      "#include \"render/builtin_pictures.h\"\n\n"
      "namespace quendrel::render {\nnamespace {\n\n";
  for (const auto& picture : kStorePictures) {
    source += "const std::uint32_t k_" + QByteArray(picture.name) + "[] = {" +
              Pixels(store.*picture.field) + "\n};\n\n";
  }
  source += "}  // namespace\n\n"
            "const std::array<BuiltinPicture, kStorePictures.size()> kBuiltinPictures{{\n";
  for (const auto& picture : kStorePictures) {
    const QImage& image = store.*picture.field;
    source += "    {k_" + QByteArray(picture.name) + ", " + QByteArray::number(image.width()) + ", " +
              QByteArray::number(image.height()) + "},\n";
  }
  source += "}};\n\n}  // namespace quendrel::render\n";

  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
