// Draws the built-in pictures of the bitmap store and writes them, as PNG
// bytes, into a C++ source file that the build compiles into the program, so
// the game does not draw them at every start.
//
//   make_builtin_pictures <output.cpp>
//
// Runs without a display: QT_QPA_PLATFORM=offscreen.

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "render/bitmap_store.h"

namespace {

using quendrel::render::kStorePictures;

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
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
    const QByteArray png = Png(store.*picture.field);
    if (png.isEmpty()) {
      std::fprintf(stderr, "cannot encode %s\n", picture.name);
      return 1;
    }
    source += "const unsigned char k_" + QByteArray(picture.name) + "[] = {";
    for (qsizetype i = 0; i < png.size(); ++i) {
      source += (i % 20 == 0 ? "\n   " : "") + (" " + QByteArray::number(static_cast<unsigned char>(png[i]))) + ",";
    }
    source += "\n};\n\n";
  }
  source += "}  // namespace\n\n"
            "const std::array<std::span<const unsigned char>, kStorePictures.size()> kBuiltinPictures{{\n";
  for (const auto& picture : kStorePictures) source += "    k_" + QByteArray(picture.name) + ",\n";
  source += "}};\n\n}  // namespace quendrel::render\n";

  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
