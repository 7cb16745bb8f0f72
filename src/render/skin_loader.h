// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Skins: a folder below "skins" holding a description "skin.ini" and the
// pictures it names. The description's section "files" lists the pictures
// (its first key names none and is skipped); every other section copies a
// block of one picture into an image of the bitmap store, or places a part of
// the side panel. Loading a skin overwrites the store and the layout; the
// game window then carries them over (SidePanel::LoadSkin).

#include "render/bitmap_store.h"

#include <QString>
#include <QStringList>

#include <QHash>

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace quendrel::render {

// A rectangle of the side panel; right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  // Negative when a skin's keys make the rectangle inverted.
  int width() const { return static_cast<std::int32_t>(std::int64_t{right} - left); }
  int height() const { return static_cast<std::int32_t>(std::int64_t{bottom} - top); }
  bool operator==(const Rect&) const = default;
};

struct Point {
  std::int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Where the side panel's parts are, in pixels of the panel; all 0 until a
// skin is loaded.
struct SkinLayout {
  Rect PlayRect;                              // the play/stop button
  std::array<Rect, 5> IconRects;              // about, help, sound, options, exit
  Rect PreviewArea;                           // cleared when the preview is hidden
  std::array<Rect, 3> FieldRects;             // balls, level, score
  std::array<Point, 3> PreviewCells;          // top-left corners of the preview balls
  std::array<std::int32_t, 11> DigitEdges{};  // glyph g spans [edge g, edge g+1)
  bool operator==(const SkinLayout&) const = default;
};

// A skin that cannot be loaded. The message names the file and the problem in
// words a player can act on; File() is the file at fault, so the game can
// say so in the player's language too.
class SkinError : public std::runtime_error {
 public:
  enum class Kind {
    Picture,      // a picture that cannot be used (or a section naming none)
    TooLarge,     // a picture whose size is beyond what a skin may hold
    Description,  // skin.ini missing, too large, unreadable or absurd
    Name,         // a folder name that would lead out of the skins folder
  };
  explicit SkinError(const QString& message, QString file = {}, Kind kind = Kind::Picture);
  QString Message() const { return QString::fromUtf8(what()); }
  const QString& File() const { return file_; }
  Kind GetKind() const { return kind_; }

 private:
  QString file_;
  Kind kind_;
};

// At most this many pictures in a skin's section "files"; a description
// listing more is refused as absurd.
inline constexpr int kMaxSkinPictures = 256;

// The skin list reads only this much of each description to find its name.
inline constexpr qsizetype kSkinNamePrefix = 16 << 10;
// What is read first, where the name stands in every description seen.
inline constexpr qsizetype kSkinNameFirstLook = 2 << 10;

// Finds the files a skin's description names, inside the skin folder only.
// Descriptions made on Windows separate folders with backslashes and seldom
// match the letter case of the files on disk, so a name that names no file
// as it is written is looked up part by part, each part matched without
// regard to letter case (an exact match of a part still wins).
class SkinFiles {
 public:
  explicit SkinFiles(QString folderPath) : folderPath_(std::move(folderPath)) {}
  // The path of the file name stands for: the name as written when that
  // exists (or when nothing matches, so that errors name it), else the file
  // found part by part. nullopt for a name that would lead out of the skin
  // folder: an absolute path, a drive letter or a ".." part.
  std::optional<QString> Find(const QString& name);

 private:
  QString MatchPart(const QString& folder, const QString& part);

  QString folderPath_;
  // The entries of each folder looked into, by case-folded name; the first
  // in name order wins among names that differ only in case.
  QHash<QString, QHash<QString, QString>> listings_;
};

// What the build knows of a skin it ships: its description and each of its
// picture files by size and hash, and which pictures of the bitmap store
// the skin leaves exactly the built-in ones, at each scale. Loading that
// skin with its files as shipped decodes none of the pictures whose blocks
// all come out as the built-in pictures: the store takes those.
struct KnownFile {
  const char* name;  // in the skin's folder, as the description names it
  std::int64_t bytes;
  std::uint64_t hash;  // FileHash
};
struct KnownSkin {
  const char* folder;
  std::int64_t descriptionBytes;
  std::uint64_t descriptionHash;
  std::span<const KnownFile> files;  // the @2x pictures too
  // Bit i set: kStorePictures[i] comes out as the built-in picture, at
  // scale 1, 2 and 3, whatever the store held before.
  std::array<std::uint32_t, 3> builtinAtScale;
};

// A hash of a file's bytes, for telling a shipped file from any other.
std::uint64_t FileHash(QByteArrayView bytes);

// The skin "main" as this build ships it (made with the program at build time).
const KnownSkin& ShippedMainSkin();

// Loads the skin in skinsFolder/folder into store and layout. A skin whose
// "files" section lists no picture (or that has no usable description)
// changes nothing and gives false. Throws SkinError for a folder that is not
// a plain name (files/safe_name.h), for a description listing more than
// kMaxSkinPictures pictures, for a picture that cannot be read, is of an
// unknown kind or is too large (see docs/skins.md), and for a section whose
// "file" names no listed picture; what was copied before the error stays.
// Numbers of the description are taken within -65536..65536 and the panel
// background within the panel's size, so no number can overflow or make a
// huge picture.
// The store's pictures come out at `scale` (1..3; see render/raster.h). At 2
// and 3 a picture "name.ext" is taken from "name@2x.ext" beside it where that
// is exactly twice its size, else resampled smoothly; the description's
// numbers stay in the pixels of "name.ext", and "name.ext" itself is only
// measured, not decoded, when "name@2x.ext" serves.
// With `known`, a skin whose folder, description and files are those it
// describes takes the built-in pictures where they are the same.
bool LoadSkin2(const QString& skinsFolder, const QString& folder, BitmapStore& store, SkinLayout& layout,
               int scale = 1, const KnownSkin* known = nullptr);

// The layout of the built-in look: the places of picture_geometry.h and the
// edges of the built-in digit strip.
SkinLayout BuiltinLayout();

// The built-in look: store := the built-in pictures at `scale` with a panel
// background that shows the buttons' normal faces where BuiltinLayout puts
// them, layout := BuiltinLayout().
void UseBuiltinLook(BitmapStore& store, SkinLayout& layout, int scale = 1);

// Loads the skin "main" as the game starts. When it cannot be used (no
// description, one that is too large, unreadable or absurd, a picture that
// stops the load, or a section missing) the built-in look is used instead and
// the error is returned, naming the file at fault. Without a folder "main"
// at all (a game without its data) the built-in look is used and nothing is
// returned. Either way the panel has its buttons and number fields.
std::optional<SkinError> LoadStartupSkin(const QString& skinsFolder, BitmapStore& store, SkinLayout& layout,
                                         int scale = 1, const KnownSkin* known = nullptr);

// The skin's display name from the lines of its description: the text after
// "=" of the first line whose name before "=" is exactly "SkinName"; "" if none.
QString FindSkinName(const QStringList& lines);

// The display name in the first kSkinNamePrefix bytes of the description at
// path (see FindSkinName); "" when there is none or it cannot be shown in the
// skin list (it holds "=" or a control character).
QString ReadSkinName(const QString& descriptionPath);

// The installed skins, one "display name=folder" line per folder of
// skinsFolder that has a display name; folders starting with "." and folders
// whose name is not plain are left out. Only the start of each description
// is read. Sorted by folder name.
QStringList SkinMemoDblClick(const QString& skinsFolder);

// The folder of the skin shown as displayName in the list; "" if none or
// when the line's folder is not a plain name.
QString SkinFolderFor(const QStringList& skinMemo, const QString& displayName);

// The skin loaded at every start, whose button places and digit edges stay
// for the whole run.
inline constexpr const char* kStartupSkin = "main";

// At start-up, after "main" has been loaded: the skin the settings remember
// (by its display name, or by its folder name when no display name matches)
// is loaded over it, whole or not at all. A skin that is not installed, or
// that stops with an error, changes nothing and is not reported, so the game
// starts with "main". Returns the folder of the skin in use afterwards.
QString LoadRememberedSkin(const QString& skinsFolder, const QStringList& skinMemo, const QString& remembered,
                           BitmapStore& store, SkinLayout& layout, int scale = 1);

}  // namespace quendrel::render
