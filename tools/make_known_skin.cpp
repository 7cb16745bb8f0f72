// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the build knows of the skin "main" it ships, as a source of
// the program (see render::KnownSkin):
//
//   make_known_skin <skins folder> <output.cpp>
//
// Each file of the skin's folder by size and hash, and for each scale the
// pictures of the bitmap store the skin leaves exactly as the built-in ones:
// loaded over the built-in store and over a store of another colour, the
// picture comes out as the built-in one both times. The game then decodes
// none of the files whose pictures are all such.

#include "files/data_file.h"
#include "render/bitmap_store.h"
#include "render/picture_geometry.h"
#include "render/raster.h"
#include "render/skin_loader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cinttypes>
#include <cstdio>

namespace {

using namespace quendrel::render;

bool Same(const QImage& a, const QImage& b) {
  return a.format() == b.format() && a.devicePixelRatio() == b.devicePixelRatio() && a == b;
}

// Bit i: kStorePictures[i] of the skin loaded at `scale` is the built-in picture.
std::uint32_t BuiltinPictures(const QString& skins, int scale) {
  const BitmapStore builtin = DefaultBitmapStore(scale);
  BitmapStore overBuiltin = builtin;
  BitmapStore overOther;
  for (const StorePicture& picture : kStorePictures) {
    const QSize size = LogicalSize(builtin.*picture.field);
    overOther.*picture.field = NewImage(size.width(), size.height(), qRgb(1, 2, 3), scale);
  }
  SkinLayout layout;
  LoadSkin2(skins, kStartupSkin, overBuiltin, layout, scale);
  LoadSkin2(skins, kStartupSkin, overOther, layout, scale);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kStorePictures.size(); ++i) {
    const auto field = kStorePictures[i].field;
    if (Same(overBuiltin.*field, builtin.*field) && Same(overOther.*field, builtin.*field)) bits |= 1u << i;
  }
  return bits;
}

QByteArray Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_known_skin <skins folder> <output.cpp>\n");
    return 2;
  }
  const QString skins = QString::fromLocal8Bit(argv[1]);
  const QDir folder(QDir(skins).filePath(kStartupSkin));
  const QByteArray description = Read(folder.filePath("skin.ini"));
  if (description.isEmpty()) {
    std::fprintf(stderr, "make_known_skin: no %s\n", qPrintable(folder.filePath("skin.ini")));
    return 1;
  }
  QByteArray out =
      "// Made by make_known_skin from the shipped skin \"main\"; do not edit.\n"
      "#include \"render/skin_loader.h\"\n\n"
      "namespace quendrel::render {\nnamespace {\nconstexpr KnownFile kFiles[] = {\n";
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
    if (name == "skin.ini") continue;
    const QByteArray bytes = Read(folder.filePath(name));
    out += Format("    {\"%s\", %" PRId64 ", 0x%016" PRIx64 "ull},\n", qPrintable(name),
                  static_cast<std::int64_t>(bytes.size()), FileHash(bytes));
  }
  out += "};\n}  // namespace\n\nconst KnownSkin& ShippedMainSkin() {\n  static const KnownSkin skin{\"";
  out += kStartupSkin;
  out += Format("\", %" PRId64 ", 0x%016" PRIx64 "ull, kFiles, {",
                static_cast<std::int64_t>(description.size()), FileHash(description));
  try {
    for (int scale = 1; scale <= 3; ++scale) {
      out += Format("%s0x%08xu", scale > 1 ? ", " : "", BuiltinPictures(skins, scale));
    }
  } catch (const SkinError& error) {
    std::fprintf(stderr, "make_known_skin: %s\n", qPrintable(error.Message()));
    return 1;
  }
  out += "}};\n  return skin;\n}\n\n}  // namespace quendrel::render\n";
  if (!quendrel::files::WriteDataFile(QString::fromLocal8Bit(argv[2]), out)) {
    std::fprintf(stderr, "make_known_skin: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
