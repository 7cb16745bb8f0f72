// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small tools the game's pictures are painted with, by the built-in art
// and by the generator of the shipped skins alike: colour arithmetic,
// canvases, text and stroke outlines, a lattice hash for textures, and the
// ball strip's cutting and assembly.

#include "render/picture_geometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <array>
#include <cstdint>

namespace quendrel::render {

// --- Colours ---------------------------------------------------------------

// `a` moved by `t` (0..1) towards `b`, every channel and the alpha alike.
QColor Mix(const QColor& a, const QColor& b, double t);

QColor WithAlpha(QColor c, int alpha);

// `top` at the top edge of `box`, `bottom` at its bottom edge.
QLinearGradient DownGradient(const QRectF& box, const QColor& top, const QColor& bottom);

// Deterministic hash of integer lattice coordinates to [0, 1).
double LatticeValue(int x, int y, std::uint32_t seed);

// --- Canvases --------------------------------------------------------------

// Drawing happens on a premultiplied ARGB canvas (what QPainter renders best);
// every finished picture is handed out in RGB32. A canvas at `scale` has
// scale times `size` in pixels and a device pixel ratio of `scale`, so a
// painter on it draws in `size`'s coordinates, at the finer resolution.
QImage Canvas(QSize size, const QColor& fill, int scale = 1);
QImage ToRgb32(const QImage& image);

// Puts `source` at `at` in `target`, replacing what was there; both at one
// scale, `at` in logical pixels.
void CopyInto(QImage& target, QPoint at, const QImage& source);

// --- Outlines --------------------------------------------------------------

// A bold sans-serif, of `family` where installed, else of whatever sans the
// system offers. Text is drawn as outlines, so hinting never shifts it.
QFont BoldFont(int pixel_size, const QString& family = QStringLiteral("DejaVu Sans"));

// A text outline centred on `centre`: horizontally by its ink, vertically by
// the font's cap height, so words with and without descenders ("Options",
// "Exit") share one baseline and all look level. `tracking` widens the gap
// after every letter.
QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre, double tracking = 0);

// A text outline whose ink starts at `left`, its capitals centred on `centre_y`.
QPainterPath TextFrom(const QString& text, const QFont& font, double left, double centre_y);

// Narrows an outline about its centre until its ink fits `max_width`; fonts
// differ between systems and a wide one must not spill over its frame.
QPainterPath FitWidth(const QPainterPath& path, double max_width);

// Turns stroked lines into a fillable outline (round caps and joins), so
// strokes and solid parts of a shape can be filled, shadowed and haloed alike.
QPainterPath Stroked(const QPainterPath& line, double width);

// The shape grown by half of `width` all round, its corners rounded.
QPainterPath Thickened(const QPainterPath& shape, double width);

// Fills `shape` with `fill` over a drop of it in `shadow`, moved by `drop`.
void PaintWithDrop(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& shadow,
                   QPointF drop);

// --- Ball sprites and the strip --------------------------------------------

// Turns a ball painted on a kBallSize canvas into a sprite by the mask (both
// at one scale): pure black outside the silhouette, and the silhouette's
// outermost logical pixel (see OnMaskEdge) pulled by `rim_pull` (0..1)
// towards `rim`.
QImage CutOut(const QImage& painted, const QImage& mask, const QColor& rim, double rim_pull);

// Whether pixel (x, y) of a mask at scale s is a silhouette pixel within one
// logical pixel of the outside: an outside pixel (or the edge of the mask)
// lies at most s pixels from it along its row or column.
bool OnMaskEdge(const QImage& mask, int x, int y);

// The sprites of a ball strip, in the game's colour order.
struct StripSprites {
  std::array<QImage, kColourCount> colours;
  QImage wall;
  std::array<QImage, kJokerFrames> jokers;
};

// The ball strip, at the scale of the mask and sprites: every sprite in its
// cell, the mask in cells 9 and 10, black everywhere else.
QImage AssembleBallStrip(const StripSprites& sprites, const QImage& mask);

// The sprite at `sprite_x` of a strip on a transparent ground, cut by the
// strip's own mask; at the strip's scale.
QImage BallWithAlpha(const QImage& strip, int sprite_x);

// --- Scales ----------------------------------------------------------------

// `picture` (at any scale) resampled smoothly to `scale`, in RGB32: the same
// logical size, never pixel-doubled.
QImage AtScale(const QImage& picture, int scale);

// A ball strip (or its top-left part) resampled smoothly to `scale`, each
// cell and joker frame on its own so that none bleeds into the next, its mask
// restored (RestoreStripMask). What lies between the cells turns black.
QImage StripAtScale(const QImage& strip, int scale);

// Makes a resampled ball strip fit for the mask drawing again: the mask cells
// 9 and 10 thresholded to pure black inside and pure white outside, and every
// sprite pure black outside the silhouette of cell 10.
void RestoreStripMask(QImage& strip);

// Paints the sprite at `sprite_x` at `at` through the strip's mask, as the
// game does: only the pixels inside the silhouette change. `target` is at the
// strip's scale; `at` and `sprite_x` are logical.
void StampBall(QImage& target, QPoint at, const QImage& strip, int sprite_x);

}  // namespace quendrel::render
