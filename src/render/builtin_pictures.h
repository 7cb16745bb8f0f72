#pragma once
// The built-in pictures, embedded in the program by the build
// (tools/make_builtin_pictures) in the order of kStorePictures: their pixels
// as 0xAARRGGBB words, row after row.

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

extern const std::array<BuiltinPicture, kStorePictures.size()> kBuiltinPictures;

// The game's icon at each of kAppIconSizes, with its transparency.
extern const std::array<BuiltinPicture, kAppIconSizes.size()> kAppIcons;

}  // namespace quendrel::render
