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

#include <array>
#include <cstdint>
#include <stdexcept>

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
  Rect PlayRect;                          // the play/stop button
  std::array<Rect, 5> IconRects;          // about, help, sound, options, exit
  Rect PreviewArea;                       // cleared when the preview is hidden
  std::array<Rect, 3> FieldRects;         // balls, level, score
  std::array<Point, 3> PreviewCells;      // top-left corners of the preview balls
  std::array<std::int32_t, 11> DigitEdges{};  // glyph g spans [edge g, edge g+1)
  bool operator==(const SkinLayout&) const = default;
};

// A skin that cannot be loaded. The message names the file and the problem in
// words a player can act on.
class SkinError : public std::runtime_error {
 public:
  explicit SkinError(const QString& message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// Loads the skin in skinsFolder/folder into store and layout. A skin whose
// "files" section lists no picture (or that has no description) changes
// nothing. Throws SkinError for a picture that cannot be read, is of an
// unknown kind or is too large (see docs/skins.md), and for a section whose
// "file" names no listed picture; what was copied before the error stays.
// Numbers of the description are taken within -65536..65536 and the panel
// background within the panel's size, so no number can overflow or make a
// huge picture.
void LoadSkin2(const QString& skinsFolder, const QString& folder, BitmapStore& store, SkinLayout& layout);

// The skin's display name from the lines of its description: the text after
// "=" of the first line whose name before "=" is exactly "SkinName"; "" if none.
QString FindSkinName(const QStringList& lines);

// The installed skins, one "display name=folder" line per folder of
// skinsFolder that has a display name; folders starting with "." are left out.
// Sorted by folder name.
QStringList SkinMemoDblClick(const QString& skinsFolder);

// The folder of the skin shown as displayName in the list; "" if none.
QString SkinFolderFor(const QStringList& skinMemo, const QString& displayName);

}  // namespace quendrel::render
