#pragma once
// The built-in pictures as PNG files, embedded in the program by the build
// (tools/make_builtin_pictures), in the order of kStorePictures.

#include <array>
#include <cstddef>
#include <span>

#include "render/bitmap_store.h"

namespace quendrel::render {

extern const std::array<std::span<const unsigned char>, kStorePictures.size()> kBuiltinPictures;

}  // namespace quendrel::render
