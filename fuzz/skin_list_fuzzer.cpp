// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The skin list and the choice of a skin with names that try to lead out of
// the skins folder. Each line of the input names a folder to make inside
// "skins" (if the file system allows it) whose description gives the same
// line as its display name; then every line is tried as the remembered skin
// and as a folder to load. Beside the skins folder (and as any name ".."
// could reach) lies a skin whose play button is at a place no listed skin
// uses: it must never be loaded.
#include "fuzz_support.h"

#include "files/safe_name.h"
#include "render/bitmap_store.h"
#include "render/skin_loader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace quendrel::fuzz {
namespace {

using render::BitmapStore;
using render::SkinLayout;

constexpr int kOutsidePlace = 777;

QString Skins() { return ScratchDir() + "skins/"; }

// A complete skin in folder whose play button is at dstleft.
QByteArray Description(const QByteArray& name, int dstleft) {
  QByteArray text = "[files]\nSkinName=" + name + "\np1=pic.bmp\n";
  for (const char* section : {"abouticn", "exiticn", "helpicn", "optiicn", "soundicn", "aboutbtn", "exitbtn",
                              "helpbtn", "optibtn", "soundbtn", "stopbtn", "digits", "rbg", "balls", "lbg"}) {
    text += QByteArray("[") + section + "]\nfile=1\nwidth=8\nheight=8\n";
  }
  text += "[playbtn]\nfile=1\nwidth=8\nheight=8\ndstleft=" + QByteArray::number(dstleft) + "\n";
  text += "[preview]\nwidth=8\nheight=8\n";
  return text;
}

// An 8 x 8 bitmap.
QByteArray Bitmap() {
  static const QByteArray bytes = [] {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return encoded;
  }();
  return bytes;
}

void MakeSkin(const QString& folder, const QByteArray& name, int dstleft) {
  if (!QDir().mkpath(folder)) return;
  WriteScratchFile(folder + "/skin.ini", Description(name, dstleft));
  WriteScratchFile(folder + "/pic.bmp", Bitmap());
}

void MakeSkins() {
  // Outside skins, where "..", "../x", "x=..", an absolute path or the
  // scratch folder itself would lead.
  for (const char* outside : {"", "outside", "x", "x=y", "main=x", "skins=x"}) {
    MakeSkin(ScratchDir() + outside, "Outside", kOutsidePlace);
  }
  MakeSkin(Skins() + "main", "Main", 20);
}

void Test(const QByteArray& bytes, std::span<const std::uint8_t>) {
  if (bytes.size() > 4096) return;
  const QList<QByteArray> lines = bytes.split('\n');
  // The skins folder as the input makes it: main, and a folder per line.
  QDir(Skins()).removeRecursively();
  MakeSkin(Skins() + "main", "Main", 20);
  for (const QByteArray& line : lines.mid(0, 8)) {
    const QString name = QString::fromUtf8(line);
    if (quendrel::files::IsPlainName(name)) MakeSkin(Skins() + name, line, 20);
  }
  const QStringList memo = quendrel::render::SkinMemoDblClick(Skins());
  {
    BitmapStore store = quendrel::render::DefaultBitmapStore();
    SkinLayout layout;
    quendrel::render::LoadSkin2(Skins(), "main", store, layout);
    Check(layout.PlayRect.left == 20, "the skins made here load");
  }
  for (const QString& entry : memo) {
    const QString folder = quendrel::render::SkinFolderFor(memo, entry.section('=', 0, 0));
    Check(folder.isEmpty() || quendrel::files::IsPlainName(folder), "the list gives only plain folders");
  }
  static const BitmapStore defaults = quendrel::render::DefaultBitmapStore();
  QStringList tried = memo;
  for (const QByteArray& line : lines) tried << QString::fromUtf8(line) << QString::fromLatin1(line);
  // Old or hand-edited lists hold anything.
  const QStringList lists[] = {memo, memo + tried};
  for (const QString& name : tried) {
    for (const QStringList& list : lists) {
      BitmapStore store = defaults;
      SkinLayout layout;
      const QString inUse = quendrel::render::LoadRememberedSkin(Skins(), list, name, store, layout);
      Check(quendrel::files::IsPlainName(inUse), "the skin in use is a folder of the skins folder");
      Check(layout.PlayRect.left != kOutsidePlace, "no skin outside the skins folder is loaded");
    }
    BitmapStore store = defaults;
    SkinLayout layout;
    try {
      quendrel::render::LoadSkin2(Skins(), name, store, layout);
    } catch (const quendrel::render::SkinError&) {
    }
    Check(layout.PlayRect.left != kOutsidePlace, "no folder name leads out of the skins folder");
  }
}

}  // namespace

const Target kTarget{.qt = QtKind::Gui, .prepare = MakeSkins, .test = Test};

}  // namespace quendrel::fuzz
