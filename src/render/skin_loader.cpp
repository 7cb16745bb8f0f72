// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/skin_loader.h"

#include "files/data_file.h"
#include "files/ini_file.h"
#include "files/safe_name.h"
#include "files/text_codec.h"

#include "files/text_lines.h"
#include "render/default_art.h"
#include "render/paint_kit.h"
#include "render/picture_geometry.h"
#include "render/raster.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quendrel::render {
namespace {

using files::IniFile;

const QString kDescription = QStringLiteral("skin.ini");
const QString kFilesSection = QStringLiteral("files");

// Numbers of the description beyond this, either way, are taken as this: far
// outside every picture and the panel, and small enough that adding two
// cannot overflow.
constexpr std::int32_t kNumberLimit = 1 << 16;

// All the pictures of a skin together, in pixels: as many as one of the
// largest size, so however many pictures a description lists, they never
// take more than 64 MB.
constexpr std::int64_t kSkinPixelLimit = std::int64_t{kMaxPictureSide} * kMaxPictureSide;

// What a section of the description does besides copying blocks.
enum class Use {
  Icon,             // two faces; places an icon
  Blocks,           // copies its blocks and places nothing
  Strip,            // copies the ball strip, its mask kept exact at every scale
  Play,             // two faces; places the play/stop button
  Digits,           // the digit strip; places the number fields, sets the glyph edges
  PanelBackground,  // the whole picture drawn into BGRight
  Preview,          // places the preview; uses no picture
};

// Where a block comes from: the keys of its top-left corner, or (0, 0).
enum class Origin { Src1, Src2, Zero };

struct SectionRule {
  const char* name;
  Use use;
  QImage BitmapStore::*first;  // gets the block at the first origin
  Origin firstOrigin;
  QImage BitmapStore::*second;  // gets the block at (src2left, src2top), if any
  QSize fixedSize;              // of the store images; blocks are clipped to it
  int iconSlot;                 // index into IconRects for icons
};

// The sections in the order they are read: a later section may rely on the
// pictures an earlier one replaced (see BlockSource).
const SectionRule kSections[] = {
    {"abouticn", Use::Icon, &BitmapStore::about1, Origin::Src1, &BitmapStore::about2, kIconSize, 0},
    {"exiticn", Use::Icon, &BitmapStore::exit1, Origin::Src1, &BitmapStore::exit2, kIconSize, 4},
    {"helpicn", Use::Icon, &BitmapStore::help1, Origin::Src1, &BitmapStore::help2, kIconSize, 1},
    {"optiicn", Use::Icon, &BitmapStore::opti1, Origin::Src1, &BitmapStore::opti2, kIconSize, 3},
    {"soundicn", Use::Icon, &BitmapStore::sound1, Origin::Src1, &BitmapStore::sound2, kIconSize, 2},
    {"aboutbtn", Use::Blocks, &BitmapStore::About_t, Origin::Src1, nullptr, kButtonSize, 0},
    {"exitbtn", Use::Blocks, &BitmapStore::Exit_t, Origin::Src1, nullptr, kButtonSize, 0},
    {"helpbtn", Use::Blocks, &BitmapStore::help_t, Origin::Src1, nullptr, kButtonSize, 0},
    {"optibtn", Use::Blocks, &BitmapStore::opti_t, Origin::Src1, nullptr, kButtonSize, 0},
    {"soundbtn", Use::Blocks, &BitmapStore::sound_t, Origin::Src1, nullptr, kButtonSize, 0},
    {"stopbtn", Use::Blocks, &BitmapStore::stop1, Origin::Src1, &BitmapStore::stop2, kButtonSize, 0},
    {"playbtn", Use::Play, &BitmapStore::play1, Origin::Src1, &BitmapStore::play2, kButtonSize, 0},
    {"digits", Use::Digits, &BitmapStore::digits, Origin::Zero, nullptr, kDigitStripSize, 0},
    {"rbg", Use::PanelBackground, nullptr, Origin::Zero, nullptr, QSize(), 0},
    {"balls", Use::Strip, &BitmapStore::Balls256, Origin::Zero, nullptr, kBallStripSize, 0},
    {"lbg", Use::Blocks, &BitmapStore::fon1, Origin::Zero, nullptr, kTileSize, 0},
    {"preview", Use::Preview, nullptr, Origin::Zero, nullptr, QSize(), 0},
};

// A picture named by the description. Only the lossless full-colour kinds
// (Windows bitmaps and PNG) are read block by block; any other kind is
// turned into a black bitmap the first time a block is taken from it, and
// stays so for the sections after.
struct Picture {
  QImage image;    // at 1x; at 2x and 3x only when no @2x picture serves
  QImage image2x;  // the picture drawn at scale 2 beside it, if any (see Find2x)
  QSize size;      // of the picture at 1x
  bool copyable = false;
  // The file (and its @2x beside it) is the one the build shipped: sections
  // that leave the built-in pictures take them, and the pixels are decoded
  // only for the others, from `bytes`.
  bool known = false;
  bool has2x = false;  // the @2x picture serves; until decoded, its bytes wait in bytes2x
  QByteArray bytes, bytes2x;
  QString path, path2x;
  const struct PictureKind* kind = nullptr;
  const struct PictureKind* kind2x = nullptr;
};

// The picture decoder for each file name extension; none for metafiles,
// which the game cannot draw.
struct PictureKind {
  const char* suffix;
  const char* format;
  bool copyable = false;  // blocks may be copied from it
};
constexpr PictureKind kPictureKinds[] = {
    {"bmp", "BMP", true}, {"png", "PNG", true}, {"jpg", "JPEG"},  {"jpeg", "JPEG"},
    {"gif", "GIF"},       {"ico", "ICO"},       {"wmf", nullptr}, {"emf", nullptr},
};

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Why ReadDataFile gave nothing, in words for the player.
QString WhyNotOpened(const QString& path, std::int64_t cap = files::kPictureFileCap) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("there is no such file");
  if (!info.isFile()) return QStringLiteral("it is not a regular file");
  if (info.size() > cap) return QStringLiteral("it is larger than %1 MB").arg(cap >> 20);
  return QStringLiteral("it cannot be read");
}

QString TooLargeMessage(const QString& path, QSize size) {
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
    return QStringLiteral(
               "The picture \"%1\" is too large: %2 x %3 pixels. A skin picture can be at most %4 x %4 "
               "pixels.")
        .arg(Shown(path))
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxPictureSide);
  }
  return QStringLiteral(
             "The picture \"%1\" is too large for this skin: with it, the skin's pictures would hold "
             "more than %2 pixels together.")
      .arg(Shown(path))
      .arg(kSkinPixelLimit);
}

QString OutsideMessage(const QString& name) {
  return QStringLiteral(
             "The picture \"%1\" lies outside the skin's folder. A skin can use only pictures inside its "
             "own folder.")
      .arg(name);
}

// A picture file's bytes, and its kind by the extension.
struct PictureFile {
  QByteArray bytes;
  const PictureKind* kind;
};

PictureFile ReadPictureFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const PictureKind* kind = nullptr;
  for (const PictureKind& k : kPictureKinds) {
    if (suffix == QLatin1String(k.suffix)) kind = &k;
  }
  if (!kind) {
    throw SkinError(QStringLiteral("The picture \"%1\" is of an unknown kind. A skin can use .bmp, .jpg, "
                                   ".jpeg, .gif and .ico pictures.")
                        .arg(Shown(path)),
                    path);
  }
  if (!kind->format) {
    throw SkinError(QStringLiteral("The picture \"%1\" is a Windows metafile, which the game cannot show. "
                                   "Save it as a .bmp picture.")
                        .arg(Shown(path)),
                    path);
  }
  std::optional<QByteArray> bytes = files::ReadDataFile(path, files::kPictureFileCap);
  if (!bytes) {
    throw SkinError(
        QStringLiteral("The picture \"%1\" cannot be opened: %2.").arg(Shown(path), WhyNotOpened(path)),
        path);
  }
  return {std::move(*bytes), kind};
}

// Decodes a picture of at most maxPixels pixels.
QImage DecodeFile(const QString& path, const QByteArray& bytes, const PictureKind& kind,
                  std::int64_t maxPixels) {
  // The extension alone decides the kind.
  DecodedPicture decoded = DecodePicture(bytes, kind.format, false, maxPixels);
  if (decoded.tooLarge) throw SkinError(TooLargeMessage(path, decoded.size), path, SkinError::Kind::TooLarge);
  if (decoded.image.isNull()) {
    throw SkinError(QStringLiteral("The picture \"%1\" cannot be read: %2.").arg(Shown(path), decoded.error),
                    path);
  }
  QImage image = std::move(decoded.image);
  if (kind.copyable) image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}

// The size a picture's header declares; invalid when it does not say.
QSize DeclaredSize(const QByteArray& bytes, const PictureKind& kind) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, kind.format);
  reader.setAutoDetectImageFormat(false);
  return reader.size();
}

bool Fits(QSize size, std::int64_t maxPixels) {
  return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide &&
         std::int64_t{size.width()} * size.height() <= maxPixels;
}

// The name of the picture drawn at scale 2 for the picture `name`: "@2x"
// before the extension of its last part ("balls.bmp": "balls@2x.bmp").
QString Name2x(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype folderEnd = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  if (dot <= folderEnd) return name + QStringLiteral("@2x");
  return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

// Whether a file of the skin is the one the build shipped under that name.
bool IsKnownFile(const KnownSkin* known, const QString& folderPath, const QString& path,
                 const QByteArray& bytes) {
  if (!known) return false;
  const QString name = QDir(folderPath).relativeFilePath(path);
  for (const KnownFile& file : known->files) {
    if (name == QLatin1String(file.name)) return file.bytes == bytes.size() && file.hash == FileHash(bytes);
  }
  return false;
}

// The @2x picture beside the picture `name` of `size`: found and read like
// the picture itself, within maxPixels. Not found when there is none, or
// when it cannot be read or is not exactly twice the size; the picture
// itself is then resampled. Its header tells its size; it is decoded here
// only when the header does not.
struct Found2x {
  bool found = false;
  QString path;
  QByteArray bytes;
  const PictureKind* kind = nullptr;
  QImage image;
};

// Decodes the @2x picture found; false when it cannot be read or is not
// exactly twice `size`.
bool Decode2x(Found2x& found, QSize size, std::int64_t maxPixels) {
  try {
    found.image = DecodeFile(found.path, found.bytes, *found.kind, maxPixels);
  } catch (const SkinError&) {
    return false;
  }
  if (found.image.size() != size * 2) return false;
  found.image.setDevicePixelRatio(2);
  return true;
}

Found2x Find2x(SkinFiles& files, const QString& name, QSize size, std::int64_t maxPixels) {
  if (maxPixels <= 0) return {};
  const std::optional<QString> path = files.Find(Name2x(name));
  if (!path || !QFileInfo(*path).isFile()) return {};
  Found2x found;
  found.path = *path;
  try {
    PictureFile file = ReadPictureFile(*path);
    found.bytes = std::move(file.bytes);
    found.kind = file.kind;
  } catch (const SkinError&) {
    return {};
  }
  const QSize declared = DeclaredSize(found.bytes, *found.kind);
  if (declared.isValid() && (declared != size * 2 || !Fits(declared, maxPixels))) return {};
  if (!declared.isValid() && !Decode2x(found, size, maxPixels)) return {};
  found.found = true;
  return found;
}

// A picture the description lists, read for `scale`: at 1 the picture
// decoded; at 2 and 3 its @2x picture decoded where one serves, and the
// picture itself only measured then. A file the build shipped (with `known`,
// see KnownSkin) waits undecoded until a section needs its pixels.
Picture ReadListedPicture(SkinFiles& files, const QString& folderPath, const QString& name,
                          const QString& path, int scale, const KnownSkin* known, std::int64_t& pixelsLeft,
                          std::int64_t& pixelsLeft2x) {
  PictureFile file = ReadPictureFile(path);
  Picture picture;
  picture.copyable = file.kind->copyable;
  picture.kind = file.kind;
  picture.path = path;
  bool isKnown = IsKnownFile(known, folderPath, path, file.bytes);
  const std::int64_t room = pixelsLeft;
  // The size, from the header where it tells; the pixels only when needed.
  picture.size = scale > 1 || isKnown ? DeclaredSize(file.bytes, *file.kind) : QSize();
  if (picture.size.isValid() && !Fits(picture.size, room))
    throw SkinError(TooLargeMessage(path, picture.size), path, SkinError::Kind::TooLarge);
  if (!picture.size.isValid()) {
    picture.image = DecodeFile(path, file.bytes, *file.kind, room);
    picture.size = picture.image.size();
  }
  pixelsLeft -= std::int64_t{picture.size.width()} * picture.size.height();
  if (scale > 1) {
    Found2x found = Find2x(files, name, picture.size, pixelsLeft2x);
    isKnown = isKnown && found.found && IsKnownFile(known, folderPath, found.path, found.bytes);
    if (found.found && isKnown && found.image.isNull()) {
      picture.bytes2x = std::move(found.bytes);
      picture.path2x = found.path;
      picture.kind2x = found.kind;
    } else if (found.found && found.image.isNull()) {
      found.found = Decode2x(found, picture.size, pixelsLeft2x);
    }
    if (found.found) {
      picture.has2x = true;
      picture.image2x = std::move(found.image);
      pixelsLeft2x -= std::int64_t{picture.size.width()} * picture.size.height() * 4;
    }
  }
  picture.known = isKnown;
  // The picture itself serves at 1x, and where no @2x picture does.
  if (!picture.has2x && picture.image.isNull()) {
    if (isKnown) {
      picture.bytes = std::move(file.bytes);
    } else {
      picture.image = DecodeFile(path, file.bytes, *file.kind, room);
    }
  }
  return picture;
}

// The integer keys of one section; a missing or malformed key reads as -1.
struct SectionKeys {
  const IniFile& ini;
  QString section;
  // A size or position, within kNumberLimit.
  std::int32_t operator()(const QString& key) const {
    return std::clamp(ini.ReadInteger(section, key, -1), -kNumberLimit, kNumberLimit);
  }
  std::int32_t PictureNumber() const { return ini.ReadInteger(section, QStringLiteral("file"), -1); }
};

// A loaded description with its pictures.
struct Skin {
  QString folderPath;
  QString descriptionPath;
  IniFile ini;
  std::vector<Picture> pictures;
  int scale = 1;  // of the store's pictures
  // The store pictures that come out as the built-in ones when their
  // section's picture is known (see KnownSkin): bit i for kStorePictures[i].
  std::uint32_t builtin = 0;

  // Whether a section takes the built-in pictures rather than blocks of its
  // picture.
  bool TakesBuiltin(const SectionRule& rule, const Picture& picture) const {
    if (!picture.known || !rule.first) return false;
    return IsBuiltin(rule.first) && (!rule.second || IsBuiltin(rule.second));
  }
  bool IsBuiltin(QImage BitmapStore::*field) const {
    for (std::size_t i = 0; i < kStorePictures.size(); ++i) {
      if (kStorePictures[i].field == field) return (builtin >> i) & 1u;
    }
    return false;
  }

  // The picture with the pixels that serve at this scale decoded.
  Picture& Decoded(Picture& picture) {
    if (!picture.bytes2x.isEmpty()) {
      picture.image2x = DecodeFile(picture.path2x, picture.bytes2x, *picture.kind2x, kSkinPixelLimit);
      picture.image2x.setDevicePixelRatio(2);
      picture.bytes2x.clear();
    }
    if (!picture.bytes.isEmpty()) {
      picture.image = DecodeFile(picture.path, picture.bytes, *picture.kind, kSkinPixelLimit);
      picture.bytes.clear();
    }
    return picture;
  }

  Picture& PictureOf(const SectionKeys& keys) {
    const std::int32_t n = keys.PictureNumber();
    if (n < 1 || n > static_cast<std::int32_t>(pictures.size())) {
      throw SkinError(QStringLiteral("Section [%1] of \"%2\" uses picture %3, but the section [files] lists "
                                     "pictures 1 to %4.")
                          .arg(keys.section, Shown(descriptionPath))
                          .arg(n)
                          .arg(pictures.size()),
                      descriptionPath);
    }
    return pictures[static_cast<std::size_t>(n - 1)];
  }

  // The picture blocks are copied from: a picture of a kind that cannot be
  // copied from turns into a black bitmap of its size. Pictures of one size share
  // one, so a picture listed many times costs its memory once.
  const Picture& BlockSource(Picture& picture) {
    if (!picture.copyable) {
      QImage& black = blackPictures[{picture.size.width(), picture.size.height()}];
      if (black.isNull()) black = NewImage(picture.size.width(), picture.size.height());
      Picture blackPicture;
      blackPicture.image = black;
      blackPicture.size = picture.size;
      blackPicture.copyable = true;
      picture = blackPicture;
    }
    return Decoded(picture);
  }

  std::map<std::pair<int, int>, QImage> blackPictures;  // by width and height
};

// Gives a store image its fixed size at `scale`, keeping its top-left
// pixels, so a block copied in is clipped to that size whatever the store held
// before.
void KeepFixedSize(QImage& image, QSize size, int scale) {
  if (image.size() == size * scale && ScaleOf(image) == scale && image.format() == QImage::Format_RGB32)
    return;
  QImage fixed = NewImage(size.width(), size.height(), qRgb(0, 0, 0), scale);
  Blit(fixed, 0, 0, size.width(), size.height(), AtScale(image, scale), 0, 0, Rop::Copy);
  image = fixed;
}

// The part of the width x height block at `origin` of a picture of
// `sourceSize` that lands in a target of `targetSize` at (0, 0), in the
// picture's logical pixels; empty when nothing does.
QRect CopiedArea(QSize targetSize, QSize sourceSize, Point origin, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return {};
  const QRect block(origin.x, origin.y, std::min(width, targetSize.width()),
                    std::min(height, targetSize.height()));
  return block.intersected(QRect(QPoint(0, 0), sourceSize));
}

// The logical `area` of a picture at `scale`: cut from its @2x picture when it
// has one, else from the picture itself, resampled smoothly where the scales
// differ. The resampling takes a pixel of the surroundings along, so the
// block's edges blend as they would in the whole picture; but a ball strip
// (which starts at the picture's top left) is resampled cell by cell, so no
// ball bleeds into its neighbour or its mask.
QImage AreaAtScale(const Picture& picture, const QRect& area, int scale, bool strip) {
  const QImage& source = picture.image2x.isNull() ? picture.image : picture.image2x;
  const int from = ScaleOf(source);
  const QRect around =
      strip ? area : area.adjusted(-1, -1, 1, 1).intersected(QRect(QPoint(0, 0), picture.size));
  QImage cut = source.copy(QRect(around.topLeft() * from, around.size() * from));
  cut.setDevicePixelRatio(from);
  if (strip && from != scale) return StripAtScale(cut, scale);
  QImage block =
      AtScale(cut, scale).copy(QRect((area.topLeft() - around.topLeft()) * scale, area.size() * scale));
  block.setDevicePixelRatio(scale);
  return block;
}

// Copies a block of `source` into a store image of `fixedSize`, at (0, 0).
// The block's coordinates are logical: at scale s it is the same part of the
// picture, in s times as many pixels.
void CopyBlock(QImage& target, QSize fixedSize, const Picture& source, Point origin, std::int32_t width,
               std::int32_t height, int scale, bool strip = false) {
  KeepFixedSize(target, fixedSize, scale);
  if (scale == 1) return Blit(target, 0, 0, width, height, source.image, origin.x, origin.y, Rop::Copy);
  const QRect area = CopiedArea(fixedSize, source.size, origin, width, height);
  if (area.isEmpty()) return;
  Blit(target, area.x() - origin.x, area.y() - origin.y, area.width(), area.height(),
       AreaAtScale(source, area, scale, strip), 0, 0, Rop::Copy);
}

Point OriginOf(Origin origin, const SectionKeys& keys) {
  switch (origin) {
    case Origin::Src1:
      return {keys(QStringLiteral("src1left")), keys(QStringLiteral("src1top"))};
    case Origin::Src2:
      return {keys(QStringLiteral("src2left")), keys(QStringLiteral("src2top"))};
    case Origin::Zero:
      break;
  }
  return {0, 0};
}

void CopyBlocks(const SectionRule& rule, const SectionKeys& keys, const Picture& source, int scale,
                BitmapStore& store) {
  // The digit strip's width is the right edge of its last glyph.
  const std::int32_t width = keys(rule.use == Use::Digits ? QStringLiteral("d11") : QStringLiteral("width"));
  const std::int32_t height = keys(QStringLiteral("height"));
  CopyBlock(store.*rule.first, rule.fixedSize, source, OriginOf(rule.firstOrigin, keys), width, height, scale,
            rule.use == Use::Strip);
  if (rule.second) {
    CopyBlock(store.*rule.second, rule.fixedSize, source, OriginOf(Origin::Src2, keys), width, height, scale);
  }
  // Resampling softens the mask's edge; the drawing through it needs it exact.
  if (rule.use == Use::Strip && scale > 1) RestoreStripMask(store.*rule.first);
}

// The panel background is drawn, not copied, so it may be a picture of any kind.
void DrawPanelBackground(const SectionKeys& keys, const Picture& picture, int scale, BitmapStore& store) {
  // The side panel takes only its own size of the background (SidePanel::LoadSkin).
  const std::int32_t width = std::min(keys(QStringLiteral("width")), kPanelSize.width());
  const std::int32_t height = std::min(keys(QStringLiteral("height")), kPanelSize.height());
  if (width <= 0 || height <= 0) {
    store.BGRight = QImage();
    return;
  }
  // A full-colour picture at the store's scale that covers the background
  // gives its pixels as they are: no black image to paint it over.
  const QImage& source = picture.image2x.isNull() ? picture.image : picture.image2x;
  const QSize logical = LogicalSize(source);
  if (source.format() == QImage::Format_RGB32 && ScaleOf(source) == scale && logical.width() >= width &&
      logical.height() >= height) {
    // The whole picture is shared, not copied: the side panel copies it once.
    const bool whole = source.width() == width * scale && source.height() == height * scale;
    store.BGRight = whole ? source : source.copy(0, 0, width * scale, height * scale);
    store.BGRight.setDevicePixelRatio(scale);
    return;
  }
  store.BGRight = NewImage(width, height, qRgb(0, 0, 0), scale);
  QPainter painter(&store.BGRight);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(0, 0, source);
}

Rect PlacedRect(const SectionKeys& keys) {
  const std::int32_t left = keys(QStringLiteral("dstleft"));
  const std::int32_t top = keys(QStringLiteral("dsttop"));
  return {left, top, left + keys(QStringLiteral("width")), top + keys(QStringLiteral("height"))};
}

void PlaceDigits(const SectionKeys& keys, SkinLayout& layout) {
  const std::int32_t height = keys(QStringLiteral("height"));
  for (int k = 1; k <= 3; ++k) {
    const std::int32_t top = keys(QStringLiteral("top%1").arg(k));
    layout.FieldRects[k - 1] = {keys(QStringLiteral("left%1").arg(k)), top,
                                keys(QStringLiteral("right%1").arg(k)), top + height};
  }
  for (int i = 1; i <= 11; ++i) layout.DigitEdges[i - 1] = keys(QStringLiteral("d%1").arg(i));
}

void PlacePreview(const SectionKeys& keys, SkinLayout& layout) {
  for (int k = 1; k <= 3; ++k) {
    layout.PreviewCells[k - 1] = {keys(QStringLiteral("left%1").arg(k)),
                                  keys(QStringLiteral("top%1").arg(k))};
  }
  const Point first = layout.PreviewCells[0];
  layout.PreviewArea = {first.x, first.y, first.x + keys(QStringLiteral("width")),
                        first.y + keys(QStringLiteral("height"))};
}

void ApplySection(const SectionRule& rule, Skin& skin, BitmapStore& store, SkinLayout& layout) {
  const SectionKeys keys{skin.ini, QString::fromLatin1(rule.name)};
  if (rule.use == Use::Preview) return PlacePreview(keys, layout);
  Picture& picture = skin.PictureOf(keys);
  if (rule.use == Use::PanelBackground)
    return DrawPanelBackground(keys, skin.Decoded(picture), skin.scale, store);
  if (skin.TakesBuiltin(rule, picture)) {
    // The shipped picture's blocks are the built-in pictures: no pixel is copied.
    const BitmapStore& builtin = DefaultBitmapStore(skin.scale);
    store.*rule.first = builtin.*rule.first;
    if (rule.second) store.*rule.second = builtin.*rule.second;
  } else {
    CopyBlocks(rule, keys, skin.BlockSource(picture), skin.scale, store);
  }
  if (rule.use == Use::Icon) layout.IconRects[static_cast<std::size_t>(rule.iconSlot)] = PlacedRect(keys);
  if (rule.use == Use::Play) layout.PlayRect = PlacedRect(keys);
  if (rule.use == Use::Digits) PlaceDigits(keys, layout);
}

// The lines of the first `prefix` bytes of a description; a line cut off at
// the end of the prefix is left out. Nothing when it is missing or not a
// regular file.
QStringList ReadNameLines(const QString& path, qsizetype prefix) {
  const QByteArray bytes =
      files::ReadDataFile(path, prefix, files::Oversize::Truncate).value_or(QByteArray());
  return files::DecodeLines(files::WholeLines(bytes, prefix), files::LineEnds::Lf);
}

// Why a description gives no skin, for the player.
SkinError DescriptionError(const QString& path, const QString& why) {
  return SkinError(QStringLiteral("The skin description \"%1\" cannot be used: %2.").arg(Shown(path), why),
                   path, SkinError::Kind::Description);
}

// The built-in panel background: a plain dark panel with the buttons' normal
// faces and dark wells under the number fields and the preview, where
// BuiltinLayout puts them.
QImage BuiltinPanelBackground(const BitmapStore& store, const SkinLayout& layout, int scale) {
  QImage panel = NewImage(kPanelSize.width(), kPanelSize.height(), qRgb(28, 30, 48), scale);
  QPainter painter(&panel);
  const auto toQRect = [](const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); };
  const QImage* icons[] = {&store.about1, &store.help1, &store.sound1, &store.opti1, &store.exit1};
  for (std::size_t k = 0; k < layout.IconRects.size(); ++k)
    painter.drawImage(toQRect(layout.IconRects[k]).topLeft(), *icons[k]);
  painter.drawImage(toQRect(layout.PlayRect).topLeft(), store.play1);
  for (const Rect& field : layout.FieldRects)
    painter.fillRect(toQRect(field).adjusted(-4, -4, 4, 4), Qt::black);
  painter.fillRect(toQRect(layout.PreviewArea).adjusted(-4, -4, 4, 4), qRgb(14, 15, 24));
  return panel;
}

// The text after the first "=" of the first line whose text before it is
// name (both without surrounding blanks; letter case counts); "" if none.
QString ValueAfterName(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals >= 0 && line.left(equals).trimmed() == name) return line.mid(equals + 1).trimmed();
  }
  return {};
}

// The folder of a remembered skin: by its display name, as the options
// dialog stores it, else by its folder name, as a hand-edited settings file
// may give it; "" when no installed skin matches.
QString RememberedFolder(const QStringList& skinMemo, const QString& remembered) {
  const QString byDisplayName = SkinFolderFor(skinMemo, remembered);
  if (!byDisplayName.isEmpty()) return byDisplayName;
  for (const QString& line : skinMemo) {
    const QString folder = line.section(u'=', 1).trimmed();
    if (files::IsPlainName(folder) && folder == remembered.trimmed()) return folder;
  }
  return {};
}

}  // namespace

SkinError::SkinError(const QString& message, QString file, Kind kind)
    : std::runtime_error(message.toStdString()), file_(std::move(file)), kind_(kind) {}

std::optional<QString> SkinFiles::Find(const QString& name) {
  if (!files::IsInsidePath(name)) return std::nullopt;
  QString path = name;
  path.replace(u'\\', u'/');
  const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  const QString asWritten = QDir(folderPath_).filePath(path);
  if (QFileInfo::exists(asWritten)) return asWritten;
  QString found = folderPath_;
  for (const QString& part : parts) {
    if (part == u'.') continue;
    found = MatchPart(found, part);
    if (found.isEmpty()) return asWritten;
  }
  return found;
}

QString SkinFiles::MatchPart(const QString& folder, const QString& part) {
  const QString exact = QDir(folder).filePath(part);
  if (QFileInfo::exists(exact)) return exact;
  auto listing = listings_.constFind(folder);
  if (listing == listings_.constEnd()) {
    QHash<QString, QString> byFoldedName;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
      const QString folded = entry.toCaseFolded();
      if (!byFoldedName.contains(folded)) byFoldedName.insert(folded, entry);
    }
    listing = listings_.insert(folder, byFoldedName);
  }
  const QString entry = listing->value(part.toCaseFolded());
  return entry.isEmpty() ? QString() : QDir(folder).filePath(entry);
}

std::uint64_t FileHash(QByteArrayView bytes) {
  // Eight bytes a step, each mixed in by a multiplication and a shift.
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(bytes.size());
  const char* data = bytes.data();
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  if (i < size) std::memcpy(&tail, data + i, size - i);
  h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 29);
}

bool LoadSkin2(const QString& skinsFolder, const QString& folder, BitmapStore& store, SkinLayout& layout,
               int scale, const KnownSkin* known) {
  if (!files::IsPlainName(folder)) {
    throw SkinError(QStringLiteral("\"%1\" is not the name of a folder in the skins folder.").arg(folder),
                    folder, SkinError::Kind::Name);
  }
  Skin skin;
  skin.scale = std::clamp(scale, 1, kMaxWorkingScale);
  skin.folderPath = QDir(skinsFolder).filePath(folder);
  skin.descriptionPath = QDir(skin.folderPath).filePath(kDescription);
  const QByteArray description =
      files::ReadDataFile(skin.descriptionPath, files::kIniFileCap).value_or(QByteArray());
  skin.ini = IniFile::FromText(files::DecodeText(description));
  // The build's knowledge holds only for its skin with its description.
  if (known && (folder != QLatin1String(known->folder) || description.size() != known->descriptionBytes ||
                FileHash(description) != known->descriptionHash)) {
    known = nullptr;
  }
  if (known) skin.builtin = known->builtinAtScale[static_cast<std::size_t>(skin.scale - 1)];
  const QStringList fileKeys = skin.ini.ReadSection(kFilesSection);
  if (fileKeys.size() < 2) return false;
  if (fileKeys.size() - 1 > kMaxSkinPictures) {
    throw DescriptionError(
        skin.descriptionPath,
        QStringLiteral("its section [files] lists more than %1 pictures").arg(kMaxSkinPictures));
  }
  // The first key names the skin, not a picture. A picture listed more than
  // once is read once; each number still gets a picture of its own.
  QHash<QString, Picture> read;
  std::int64_t pixelsLeft = kSkinPixelLimit;
  std::int64_t pixelsLeft2x = skin.scale > 1 ? kSkinPixelLimit : 0;
  SkinFiles files(skin.folderPath);
  for (const QString& key : fileKeys.mid(1)) {
    const QString name = skin.ini.ReadString(kFilesSection, key, {});
    const std::optional<QString> path = files.Find(name);
    if (!path) throw SkinError(OutsideMessage(name), skin.descriptionPath);
    auto found = read.constFind(*path);
    if (found == read.constEnd()) {
      found = read.insert(*path, ReadListedPicture(files, skin.folderPath, name, *path, skin.scale, known,
                                                   pixelsLeft, pixelsLeft2x));
    }
    skin.pictures.push_back(*found);
  }
  for (const SectionRule& rule : kSections) ApplySection(rule, skin, store, layout);
  return true;
}

SkinLayout BuiltinLayout() {
  SkinLayout layout;
  const auto rectOf = [](const QRect& r) {
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  };
  for (int k = 0; k < 5; ++k)
    layout.IconRects[static_cast<std::size_t>(k)] = rectOf(QRect(BuiltinIconCorner(k), kIconSize));
  layout.PlayRect = rectOf(QRect(kBuiltinPlayCorner, kButtonSize));
  for (int k = 0; k < 3; ++k)
    layout.FieldRects[static_cast<std::size_t>(k)] = rectOf(BuiltinField(k, kDigitStripSize.height()));
  for (int k = 0; k < 3; ++k)
    layout.PreviewCells[static_cast<std::size_t>(k)] = {kBuiltinPreviewCorner.x(),
                                                        kBuiltinPreviewCorner.y() + kBallSize * k};
  layout.PreviewArea = rectOf(QRect(kBuiltinPreviewCorner, QSize(kBallSize, 3 * kBallSize)));
  const std::array<int, 11> edges = DefaultDigitEdges();
  std::copy(edges.begin(), edges.end(), layout.DigitEdges.begin());
  return layout;
}

void UseBuiltinLook(BitmapStore& store, SkinLayout& layout, int scale) {
  scale = std::clamp(scale, 1, kMaxWorkingScale);
  store = DefaultBitmapStore(scale);
  layout = BuiltinLayout();
  store.BGRight = BuiltinPanelBackground(store, layout, scale);
}

std::optional<SkinError> LoadStartupSkin(const QString& skinsFolder, BitmapStore& store, SkinLayout& layout,
                                         int scale, const KnownSkin* known) {
  const QString folder = QString::fromLatin1(kStartupSkin);
  const QString description = QDir(QDir(skinsFolder).filePath(folder)).filePath(kDescription);
  std::optional<SkinError> problem;
  // Loaded into copies, so a skin that stops half-way leaves nothing behind.
  BitmapStore loadedStore = store;
  SkinLayout loadedLayout = layout;
  try {
    if (!LoadSkin2(skinsFolder, folder, loadedStore, loadedLayout, scale, known)) {
      const std::optional<QByteArray> bytes = files::ReadDataFile(description, files::kIniFileCap);
      problem = DescriptionError(description, bytes ? QStringLiteral("its section [files] lists no picture")
                                                    : WhyNotOpened(description, files::kIniFileCap));
    } else {
      const IniFile ini(description);
      for (const SectionRule& rule : kSections) {
        const QString section = QString::fromLatin1(rule.name);
        if (ini.ReadSection(section).isEmpty()) {
          problem = DescriptionError(description, QStringLiteral("it has no section [%1]").arg(section));
          break;
        }
      }
    }
  } catch (const SkinError& error) {
    problem = error;
  }
  // A game without a folder "main" (as a bare executable) has the built-in
  // look by design: nothing to report.
  const QFileInfo mainFolder(QDir(skinsFolder).filePath(folder));
  const bool absent = !mainFolder.exists() && !mainFolder.isSymLink();
  if (problem) {
    UseBuiltinLook(store, layout, scale);
    if (absent) problem.reset();
  } else {
    store = std::move(loadedStore);
    layout = loadedLayout;
  }
  return problem;
}

QString FindSkinName(const QStringList& lines) { return ValueAfterName(lines, QStringLiteral("SkinName")); }

QStringList SkinMemoDblClick(const QString& skinsFolder) {
  QStringList memo;
  const QStringList entries =
      QDir(skinsFolder)
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : entries) {
    if (name.startsWith(u'.') || !files::IsPlainName(name)) continue;
    const QString displayName = ReadSkinName(QDir(skinsFolder).filePath(name + u'/' + kDescription));
    if (!displayName.isEmpty()) memo << displayName + u'=' + name;
  }
  return memo;
}

QString ReadSkinName(const QString& descriptionPath) {
  // The name stands near the top of every description seen: the first
  // kilobytes tell, and only a description without it there is read further.
  QString name = FindSkinName(ReadNameLines(descriptionPath, kSkinNameFirstLook));
  if (name.isEmpty()) name = FindSkinName(ReadNameLines(descriptionPath, kSkinNamePrefix));
  return files::IsListName(name) ? name : QString();
}

QString SkinFolderFor(const QStringList& skinMemo, const QString& displayName) {
  const QString folder = ValueAfterName(skinMemo, displayName);
  return files::IsPlainName(folder) ? folder : QString();
}

QString LoadRememberedSkin(const QString& skinsFolder, const QStringList& skinMemo, const QString& remembered,
                           BitmapStore& store, SkinLayout& layout, int scale) {
  const QString main = QString::fromLatin1(kStartupSkin);
  const QString folder = RememberedFolder(skinMemo, remembered);
  if (folder.isEmpty() || folder == main) return main;
  // Loaded into copies, so an error half-way leaves main's pictures whole.
  BitmapStore loadedStore = store;
  SkinLayout loadedLayout = layout;
  try {
    LoadSkin2(skinsFolder, folder, loadedStore, loadedLayout, scale);
  } catch (const SkinError&) {
    return main;
  }
  store = std::move(loadedStore);
  layout = loadedLayout;
  return folder;
}

}  // namespace quendrel::render
