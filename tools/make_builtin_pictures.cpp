// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the built-in pictures of the bitmap store at every scale of
// kDrawnScales, and the game's icon, and
// writes their pixels into a C++ source file that the build compiles into
// the program, so the game neither draws nor decodes them at every start.
// The icon is also written as PNG files in the desktop's icon theme layout
// (<icon folder>/<N>x<N>/apps/quendrel.png), for installing.
//
//   make_builtin_pictures <output.cpp> <icon folder>
//
// Runs without a display: QT_QPA_PLATFORM=offscreen.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

#include "files/data_file.h"
#include "render/bitmap_store.h"
#include "render/builtin_pictures.h"
#include "render/default_art.h"

namespace {

using quendrel::render::kStorePictures;

// The pixels as 0xAARRGGBB words, row after row (`format` is RGB32 or ARGB32).
QByteArray Pixels(const QImage& picture, QImage::Format format) {
  const QImage image = picture.convertToFormat(format);
  QByteArray words;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      words += ((y * image.width() + x) % 8 == 0 ? "\n   " : "") + QByteArray(" 0x") +
               QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
    }
  }
  return words;
}

// The array of a store picture at a scale: "k_Balls256", "k_Balls256_2x".
QByteArray ArrayName(const char* picture, int scale) {
  return "k_" + QByteArray(picture) + (scale == 1 ? QByteArray() : "_" + QByteArray::number(scale) + "x");
}

QByteArray Entry(const QByteArray& array, const QImage& image) {
  return "    {" + array + ", " + QByteArray::number(image.width()) + ", " +
         QByteArray::number(image.height()) + "},\n";
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <icon folder>\n", argv[0]);
    return 2;
  }
  namespace render = quendrel::render;
  std::vector<render::BitmapStore> stores;
  for (int scale = 1; scale <= render::kDrawnScales; ++scale)
    stores.push_back(render::DrawDefaultBitmapStore(scale));
  std::vector<QImage> icons;
  for (int size : render::kAppIconSizes) icons.push_back(render::DefaultAppIcon(size));

  QByteArray source =
      "// Made by tools/make_builtin_pictures; do not edit.\n"
      "#include \"render/builtin_pictures.h\"\n\n"
      "namespace quendrel::render {\nnamespace {\n\n";
  for (int scale = 1; scale <= render::kDrawnScales; ++scale) {
    for (const auto& picture : kStorePictures) {
      source += "const std::uint32_t " + ArrayName(picture.name, scale) + "[] = {" +
                Pixels(stores[scale - 1].*picture.field, QImage::Format_RGB32) + "\n};\n\n";
    }
  }
  for (const QImage& icon : icons) {
    source += "const std::uint32_t k_icon" + QByteArray::number(icon.width()) + "[] = {" +
              Pixels(icon, QImage::Format_ARGB32) + "\n};\n\n";
  }
  source +=
      "}  // namespace\n\n"
      "const std::array<std::array<BuiltinPicture, kStorePictures.size()>, kDrawnScales> "
      "kBuiltinPictures{{\n";
  for (int scale = 1; scale <= render::kDrawnScales; ++scale) {
    source += "  {{\n";
    for (const auto& picture : kStorePictures) {
      source += Entry(ArrayName(picture.name, scale), stores[scale - 1].*picture.field);
    }
    source += "  }},\n";
  }
  source += "}};\n\nconst std::array<BuiltinPicture, kAppIconSizes.size()> kAppIcons{{\n";
  for (const QImage& icon : icons) source += Entry("k_icon" + QByteArray::number(icon.width()), icon);
  source += "}};\n\n}  // namespace quendrel::render\n";

  if (!quendrel::files::WriteDataFile(QString::fromLocal8Bit(argv[1]), source)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  const QDir iconFolder(QString::fromLocal8Bit(argv[2]));
  for (const QImage& icon : icons) {
    const QString size = QString("%1x%1").arg(icon.width());
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG") ||
        !quendrel::files::WriteDataFile(iconFolder.filePath(size + "/apps/quendrel.png"), png)) {
      std::fprintf(stderr, "cannot write the %s icon in %s\n", qPrintable(size), argv[2]);
      return 1;
    }
  }
  return 0;
}
