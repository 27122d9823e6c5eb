#include "picture.h"

#include <gtest/gtest.h>

namespace {

// Pixels named by letter, so that each case reads as the picture it describes.
Picture Letters(int width, int height, const char* letters) {
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        picture.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(letters[i]));
    }
    return picture;
}

TEST(ScaleNearest, TakesThePixelUnderEachCentre) {
    const struct {
        const char* name;
        int width, height;
        const char* source;
        int toWidth, toHeight;
        const char* expected;
    } kCases[] = {
        {"doubling makes 2 x 2 squares", 2, 2,
         "ab"
         "cd",
         4, 4,
         "aabb"
         "aabb"
         "ccdd"
         "ccdd"},
        {"halving keeps the second of each pair", 4, 1, "abcd", 2, 1, "bd"},
        {"one and a half times repeats every second pixel", 2, 1, "ab", 3, 1, "abb"},
        {"two thirds drops the middle of three", 3, 1, "abc", 2, 1, "ac"},
        {"width and height apart", 2, 2,
         "ab"
         "cd",
         2, 4,
         "ab"
         "ab"
         "cd"
         "cd"},
        {"the same size is a copy", 3, 2,
         "abc"
         "def",
         3, 2,
         "abc"
         "def"},
    };
    for (const auto& c : kCases) {
        const Picture scaled =
            ScaleNearest(Letters(c.width, c.height, c.source), c.toWidth, c.toHeight);
        EXPECT_EQ(scaled.width, c.toWidth) << c.name;
        EXPECT_EQ(scaled.height, c.toHeight) << c.name;
        EXPECT_EQ(scaled.pixels, Letters(c.toWidth, c.toHeight, c.expected).pixels) << c.name;
    }
}

TEST(ScaleNearest, KeepsAlphaAndEveryChannel) {
    const Picture source{2, 1, {0x00000000u, 0x80FF0102u}};
    const Picture scaled = ScaleNearest(source, 4, 2);
    EXPECT_EQ(scaled.pixels, (std::vector<std::uint32_t>{0, 0, 0x80FF0102u, 0x80FF0102u, 0, 0,
                                                         0x80FF0102u, 0x80FF0102u}));
}

}  // namespace
