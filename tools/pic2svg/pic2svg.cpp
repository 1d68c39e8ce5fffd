/*
 * Converts a saved picture by replaying its records into a GraphOutput: SvgOutput writes each as
 * an element, RasterOutput draws it into pixels for the PNG encoder. Both keep the current colour,
 * point and character size between calls, because a record gives only what changes. run_pic2svg
 * reads the whole input, converts it in memory and writes last, so a bad picture leaves the output
 * file alone. The converters report through an error string and the file helpers by throwing
 * Failure; run_pic2svg turns both into one message and exit code 1.
 */
#include "pic2svg/pic2svg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "drivers/raster.h"
#include "graph/picture_file.h"
#include "platform/code_page_437.h"
#include "platform/host_files.h"

namespace clc::pic2svg {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxPictureBytes = 64u << 20;   // far beyond any graph's
constexpr int kPngDivisor = 4;                    // picture units per pixel
constexpr int kFirstSize = 120;                   // the picture's own character height
// Rounded up so that a partial last pixel is kept: (3199 + 3) / 4 is 800 and (2310 + 3) / 4 is
// 578.
constexpr int kImageWidth = (kPictureWidth + kPngDivisor - 1) / kPngDivisor;
constexpr int kImageHeight = (kPictureHeight + kPngDivisor - 1) / kPngDivisor;

std::string hex_colour(int pen) {
    const Rgb c = pen_colour(pen, true);
    // Room for '#', six hex digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string xml_text(std::string_view bytes) {
    std::string out;
    // Escaping byte by byte after the conversion is sound because the bytes of a multi-byte UTF-8
    // character are all 0x80 or above and match none of the cases.
    for (char ch : utf8_from_code_page_437(bytes, ControlBytes::Pictures)) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// SVG elements as the records come: a line for each line-to, a polygon for
// each box, a text for each text, in the pen's colour.
class SvgOutput final : public GraphOutput {
public:
    std::string body;
    void set_colour(int colour) override { colour_ = hex_colour(colour); }
    void move_to(int x, int y) override { x_ = x, y_ = y; }
    void line_to(int x, int y) override {
        body += "<line x1=\"" + std::to_string(x_) + "\" y1=\"" + std::to_string(y_) + "\" x2=\"" + std::to_string(x) +
                "\" y2=\"" + std::to_string(y) + "\" stroke=\"" + colour_ + "\"/>\n";
        // The end becomes the start of the next line, so a run of line-to records draws a
        // connected path.
        move_to(x, y);
    }
    void fill_box(int x1, int y1, int x2, int y2) override {
        // The corners go round the box in order; any crossing order would fill two triangles
        // instead.
        body += "<polygon points=\"" + pair(x1, y1) + " " + pair(x1, y2) + " " + pair(x2, y2) + " " + pair(x2, y1) +
                "\" fill=\"" + colour_ + "\"/>\n";
    }
    void char_size(int, int height) override { size_ = height; }
    void text(int x, int y, TextAlign align, bool vertical, std::string_view t) override {
        // Alignment: where the point lies against the text.
        static constexpr const char* kAnchor[] = {"middle", "start", "middle", "end", "middle"};
        // Both tables are indexed by the value of TextAlign, so their order must follow that of
        // the enumeration.
        static constexpr const char* kBaseline[] = {"central", "central", "hanging", "central", "text-after-edge"};
        const int a = int(align);
        // Keeps the text a quarter of its height off the point: at size 120, Right moves it 30
        // units right and Below 30 down.
        const int gap = size_ / 4;
        const int dx = align == TextAlign::Right ? gap : align == TextAlign::Left ? -gap : 0;
        const int dy = align == TextAlign::Below ? gap : align == TextAlign::Above ? -gap : 0;
        body += "<text x=\"" + std::to_string(x + dx) + "\" y=\"" + std::to_string(y + dy) + "\" font-size=\"" +
                std::to_string(size_) + "\" text-anchor=\"" + kAnchor[a] + "\" dominant-baseline=\"" + kBaseline[a] +
                "\" fill=\"" + colour_ + "\"";
        // Turns about the original point, not the shifted one, so the gap turns with the text: 30
        // units to the right become 30 upwards.
        if (vertical) body += " transform=\"rotate(-90 " + pair(x, y, ' ') + ")\"";
        body += ">" + xml_text(t) + "</text>\n";
    }

private:
    // The values in force until the picture sets its own.
    std::string colour_ = hex_colour(0);
    int x_ = 0, y_ = 0;
    int size_ = kFirstSize;
    static std::string pair(int x, int y, char between = ',') {
        return std::to_string(x) + between + std::to_string(y);
    }
};

// The picture in pixels, a quarter of its units each way.
class RasterOutput final : public GraphOutput {
public:
    Raster raster{kImageWidth, kImageHeight};
    void set_colour(int colour) override { colour_ = pen_colour(colour, true); }
    // The point is stored in pixels, already divided.
    void move_to(int x, int y) override { x_ = x / kPngDivisor, y_ = y / kPngDivisor; }
    void line_to(int x, int y) override {
        raster.line(x_, y_, x / kPngDivisor, y / kPngDivisor, colour_);
        // Passes picture units, as move_to divides them itself; pixel values would be divided
        // twice.
        move_to(x, y);
    }
    void fill_box(int x1, int y1, int x2, int y2) override {
        raster.box(x1 / kPngDivisor, y1 / kPngDivisor, x2 / kPngDivisor, y2 / kPngDivisor, colour_);
    }
    // The raster font grows in whole steps, so the width is rounded down to a multiple of the
    // character advance, but never to scale 0, which would leave no text.
    void char_size(int width, int) override { scale_ = std::max(1, width / kPngDivisor / kCharAdvance); }
    void text(int x, int y, TextAlign align, bool vertical, std::string_view t) override {
        const TextOrigin at = text_origin(x / kPngDivisor, y / kPngDivisor, int(align), vertical, int(t.size()), scale_);
        raster.text(at.x, at.y, t, scale_, vertical, colour_);
    }

private:
    Rgb colour_ = pen_colour(0, true);
    int x_ = 0, y_ = 0;
    int scale_ = 2;
};

// Thrown within this file and caught in run_pic2svg, with the path already in the message.
struct Failure {
    std::string message;
};

std::vector<uint8_t> read_picture_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{path.string() + ": cannot read"};
    std::vector<uint8_t> bytes;
    char chunk[65536];
    // The last, short read fails but still delivers bytes, hence the test of gcount: 70000 bytes
    // come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        // Tested after each chunk, so an endless input stops at most one chunk past the limit.
        if (bytes.size() > kMaxPictureBytes) throw Failure{path.string() + ": too long for a picture file"};
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) throw Failure{path.string() + ": cannot read"};
    return bytes;
}

void write_output(const fs::path& path, std::span<const uint8_t> bytes) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (host_replace_file(dir.string(), path.filename().string(), bytes) != HostStatus::Ok)
        throw Failure{path.string() + ": cannot write"};
}

}  // namespace

std::string picture_to_svg(std::span<const uint8_t> picture, std::string& error) {
    SvgOutput svg;
    error = replay_picture(picture, svg);
    // Drops the elements gathered before the fault, so no partial drawing is returned.
    if (!error.empty()) return {};
    // The view box is in picture units, so the elements carry their coordinates unscaled, and a
    // stroke of 4 units is about one pixel at the stated size. The white rectangle comes first
    // because later elements paint over earlier ones.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kImageWidth) +
           "\" height=\"" + std::to_string(kImageHeight) + "\" viewBox=\"0 0 " +
           std::to_string(kPictureWidth) + " " + std::to_string(kPictureHeight) +
           "\" font-family=\"monospace\" stroke-width=\"4\">\n"
           "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" + svg.body + "</svg>\n";
}

std::vector<uint8_t> picture_to_png(std::span<const uint8_t> picture, std::string& error) {
    RasterOutput out;
    error = replay_picture(picture, out);
    if (!error.empty()) return {};
    std::vector<uint8_t> png = encode_png(out.raster);
    // An empty result is the encoder's sign of failure.
    if (png.empty()) error = "cannot encode the image";
    return png;
}

int run_pic2svg(std::span<char*> args, std::ostream& errors) {
    constexpr const char* kUsage = "usage: pic2svg [--png] IN.PIC OUT\n";
    bool png = false;
    std::vector<fs::path> files;
    // Options may stand before, between or after the two file names.
    for (const std::string_view a : args) {
        if (a == "--png") {
            png = true;
        } else if (a.starts_with("--")) {
            errors << "pic2svg: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            files.emplace_back(a);
        }
    }
    if (files.size() != 2) {
        errors << kUsage;
        return 2;
    }
    const fs::path& in = files[0];
    const fs::path& out = files[1];
    try {
        const std::vector<uint8_t> picture = read_picture_file(in);
        std::string error;
        std::vector<uint8_t> bytes;
        if (png) {
            bytes = picture_to_png(picture, error);
        } else {
            const std::string svg = picture_to_svg(picture, error);
            bytes.assign(svg.begin(), svg.end());
        }
        // Must come before write_output: after an error the bytes are empty and would replace the
        // output with an empty file.
        if (!error.empty()) throw Failure{in.string() + ": " + error};
        write_output(out, bytes);
    } catch (const Failure& f) {
        errors << "pic2svg: " << f.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace clc::pic2svg
