#pragma once

#include <string>

#include "picture.h"

// The picture as a PNG file: 8-bit RGBA, compressed with deflate's fixed codes and matches of
// the pixel or the row before, which is what pixel art scaled by whole steps repeats.
std::string PngFile(const Picture& picture);
