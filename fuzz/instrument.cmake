# SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzzing build: every library of the game is compiled with libFuzzer's
# coverage instrumentation and with the address and undefined-behaviour
# sanitizers, so the fuzz targets steer into the readers and stop at the
# first bad access. Included before the sources are added; needs clang.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUENDREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
