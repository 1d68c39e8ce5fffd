// A PNG file read back through libpng, for tests of the images graphs become.
#pragma once
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace clc::test {

struct PngImage {
    bool valid = false;
    int width = 0, height = 0;
    std::vector<png_byte> rgb;   // 3 bytes a pixel, rows top down
    // Unchecked, so x and y must lie inside the image. With a width of 10, pixel (2, 1) starts at
    // (10 + 2) * 3 = 36.
    const png_byte* at(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
    int count_where(bool (*test)(const png_byte*)) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += test(at(x, y));
        return n;
    }
};

// If reading fails after the header, width, height and the buffer are already set, so check valid
// before using the pixels.
inline PngImage read_png(const std::filesystem::path& path) {
    PngImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Has to be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, which at() relies on.
    image.valid = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return image;
}

inline bool is_white(const png_byte* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
inline bool is_black(const png_byte* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }
// Greys, with black and white among them, have three equal parts and do not count.
inline bool is_coloured(const png_byte* p) { return !(p[0] == p[1] && p[1] == p[2]); }

}  // namespace clc::test
