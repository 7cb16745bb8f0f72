// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The built-in pictures, embedded in the program by the build
// (tools/make_builtin_pictures) in the order of kStorePictures: their pixels
// as 0xAARRGGBB words, row after row. They are drawn at scales 1 up to
// kDrawnScales; a larger scale is resampled from the largest (bitmap_store.cpp).

#include <array>
#include <cstdint>

#include "render/bitmap_store.h"
#include "render/default_art.h"

namespace quendrel::render {

struct BuiltinPicture {
  const std::uint32_t* pixels;
  int width;
  int height;
};

// Width and height in pixels: scale times the logical size.
inline constexpr int kDrawnScales = 2;
extern const std::array<std::array<BuiltinPicture, kStorePictures.size()>, kDrawnScales> kBuiltinPictures;

// The game's icon at each of kAppIconSizes, with its transparency.
extern const std::array<BuiltinPicture, kAppIconSizes.size()> kAppIcons;

}  // namespace quendrel::render
