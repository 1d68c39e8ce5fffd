// pic2svg on pictures the program saved: the reader gives back every record
// it was written with, the SVG is well-formed XML with an element per drawing
// record, the PNG reads back; damaged pictures are refused and write nothing.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graph/picture_file.h"
#include "graph/png_reader.h"
#include "pic2svg/pic2svg.h"
#include "support/batch_test.h"

namespace clc::test {
namespace {

namespace fs = std::filesystem;

// A Line graph of A and B with titles, legends and a vertical Y title: 1
// frame, 2 titles, lines, symbols and every kind of text.
const std::string kSaveLineGraph = kPastStartup +
                                   "1~{DOWN}4~{DOWN}2~{HOME}{RIGHT}-3~{DOWN}0~{DOWN}6~{HOME}"
                                   "/GAA1.A3~BB1.B3~OTFNorth & <South>~TYUnits~LAUp~LBDown~QSLINES~Q";

// Each test makes its picture by running the program itself, so the converter is fed real output
// and not a stored sample.
class Pic2SvgTest : public BatchTest {
protected:
    // Returns the bytes and also leaves LINES.PIC in the test directory, which later conversions
    // read by name. If the file could not be opened the vector is empty.
    std::vector<uint8_t> saved_picture() {
        run(kSaveLineGraph);
        std::ifstream in(dir_.path() / "LINES.PIC", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the converter in this process and returns its exit status: 0 for success, 1 for a
    // refused picture, 2 for wrong usage. The arguments start with the first real one, without a
    // program name.
    int convert(std::vector<std::string> args, std::string& errors) {
        // Holds pointers into the strings of args, which is taken by value so that they are
        // writable and outlive the call.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::ostringstream err;
        const int status = pic2svg::run_pic2svg(argv, err);
        errors = err.str();
        return status;
    }
};

// Counts matching elements among this node, its later siblings and all their descendants. A null
// node ends the recursion with 0.
int count_elements(xmlNode* node, const char* name) {
    int n = 0;
    for (; node; node = node->next)
        n += (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name)) + count_elements(node->children, name);
    return n;
}

// Counts of the records by their first byte, up to the end record.
struct RecordCounts {
    int lines = 0, boxes = 0, texts = 0;
};

// Tallies what the reader reports, giving the SVG test a count that does not depend on the SVG
// writer. Colour changes and moves draw nothing, so they are ignored.
class Counter final : public GraphOutput {
public:
    RecordCounts counts;
    void set_colour(int) override {}
    void move_to(int, int) override {}
    void line_to(int, int) override { ++counts.lines; }
    void text(int, int, TextAlign, bool, std::string_view) override { ++counts.texts; }
    void fill_box(int, int, int, int) override { ++counts.boxes; }
};

TEST_F(Pic2SvgTest, ReadingASavedPictureGivesBackItsRecords) {
    const std::vector<uint8_t> file = saved_picture();
    ASSERT_FALSE(file.empty());
    PictureRecords again;
    // An empty string means success; otherwise the reader returns a message.
    ASSERT_EQ(replay_picture(file, again), "");
    // Replaying does not write the end record, so it is added here before the bytes are compared.
    again.finish();
    // The same bytes up to the end record; the file layer's padding follows.
    ASSERT_LE(again.bytes().size(), file.size());
    // Only the written length is compared, because the file is longer by its padding.
    EXPECT_TRUE(std::equal(again.bytes().begin(), again.bytes().end(), file.begin()));
    EXPECT_EQ(file.size() % 128, 0u);
}

TEST_F(Pic2SvgTest, SvgIsXmlWithAnElementPerDrawingRecord) {
    const std::vector<uint8_t> file = saved_picture();
    Counter counter;
    ASSERT_EQ(replay_picture(file, counter), "");
    std::string errors;
    const fs::path svg = dir_.path() / "lines.svg";
    ASSERT_EQ(convert({(dir_.path() / "LINES.PIC").string(), svg.string()}, errors), 0) << errors;

    // Without a recovery option the parser returns null for malformed XML, so the next check is
    // the test of well-formedness. The other option forbids network access.
    xmlDoc* doc = xmlReadFile(svg.c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = xmlDocGetRootElement(doc);
    EXPECT_TRUE(xmlStrEqual(root->name, BAD_CAST "svg"));
    EXPECT_EQ(count_elements(root, "line"), counter.counts.lines);
    EXPECT_EQ(count_elements(root, "polygon"), counter.counts.boxes);
    EXPECT_EQ(count_elements(root, "text"), counter.counts.texts);
    // Keeps the equalities above from passing on an empty drawing, where 0 would equal 0.
    EXPECT_GT(counter.counts.lines, 4);
    // Frees the whole tree, including root, which must not be used after this.
    xmlFreeDoc(doc);

    std::ifstream in(svg);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The title was typed with a bare & and <, so both must have been escaped on the way out.
    EXPECT_NE(text.find(">North &amp; &lt;South&gt;</text>"), std::string::npos);
    EXPECT_NE(text.find("transform=\"rotate(-90"), std::string::npos);   // the Y-axis title
    EXPECT_NE(text.find("viewBox=\"0 0 3199 2310\""), std::string::npos);
}

TEST_F(Pic2SvgTest, PngReadsBackAtAQuarterOfThePicture) {
    // Called for the file it leaves behind; the returned bytes are not needed.
    saved_picture();
    std::string errors;
    const fs::path png = dir_.path() / "lines.png";
    ASSERT_EQ(convert({"--png", (dir_.path() / "LINES.PIC").string(), png.string()}, errors), 0) << errors;
    const PngImage image = read_png(png);
    ASSERT_TRUE(image.valid);
    // A quarter of the 3199 by 2310 view box is 799.75 by 577.5, and both are rounded up so the
    // last partial pixel is kept.
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 578);
    // The frame's corner (400, 230) in pen 0, the ranges in their colours.
    EXPECT_TRUE(is_black(image.at(100, 57)));
    // A loose lower bound: it shows that the coloured ranges were drawn without fixing how many
    // pixels they cover.
    EXPECT_GT(image.count_where(is_coloured), 100);
}

TEST_F(Pic2SvgTest, DamagedPicturesAreRefusedAndNothingIsWritten) {
    const std::vector<uint8_t> good = saved_picture();
    // Finds the end record as the byte before the first 0x1A in the last 128-byte block. In a file
    // of 1024 bytes with 0x1A at offset 40 of that block, this is 896 + 40 - 1 = 935.
    const size_t end = good.size() - 128 + size_t(std::find(good.end() - 128, good.end(), 0x1A) - (good.end() - 128)) - 1;
    // Guards the search: if a 0x1A inside the picture data had been found instead, the cuts below
    // would fall in the wrong place.
    ASSERT_EQ(good[end], 0x60);
    // Copies the first length bytes and then overwrites single ones. Each changed position must
    // lie below length.
    auto with = [&](size_t length, std::vector<std::pair<size_t, uint8_t>> changes = {}) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(length));
        for (auto [at, value] : changes) bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // A length of end + 1 keeps the end record and drops the padding, so the changed byte is the
    // only damage. A length of end loses just that record, and end - 2 stops inside the one before
    // it. The damaged box is reported at byte 21, after both of the bytes changed at 19 and 20.
    const Case cases[] = {
        {"empty", {}, "not a picture file"},
        {"another header", with(end + 1, {{8, 0x45}}), "not a picture file"},
        {"cut inside a record", with(end - 2), "record cut short at byte "},
        {"no end record", with(end), "picture ends without its end record at byte " + std::to_string(end)},
        {"unknown record", with(end + 1, {{19, 0x99}}), "unknown record at byte 19"},
        {"damaged box", with(end + 1, {{19, 0x30}, {20, 7}}), "damaged box record at byte 21"},
    };
    for (const Case& c : cases) {
        const fs::path in = dir_.path() / "BAD.PIC", out = dir_.path() / "bad.svg";
        { std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size())); }
        std::string errors;
        EXPECT_EQ(convert({in.string(), out.string()}, errors), 1) << c.what;
        // Only the start is compared, since the row for a record cut short leaves out the byte
        // position.
        EXPECT_TRUE(errors.starts_with("pic2svg: " + in.string() + ": " + c.message)) << c.what << ": " << errors;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
    // Usage errors write nothing either, an unknown option not even as a file name.
    const std::string in = (dir_.path() / "LINES.PIC").string(), out = (dir_.path() / "out.svg").string();
    // The pair of --svg and a file has the right number of arguments for a conversion. Taken as
    // names, it would make LINES.PIC the output and overwrite it, so the option must be rejected
    // before that.
    const std::vector<std::string> usage[] = {{},           {"only-one"},  {"--png", in},
                                              {in, out, "x"}, {"--svg", in}, {"--svg", in, out}};
    for (const std::vector<std::string>& args : usage) {
        std::string errors;
        EXPECT_EQ(convert(args, errors), 2) << testing::PrintToString(args);
        // Compares the end only, which leaves room for a more specific message before the usage
        // line.
        EXPECT_TRUE(errors.ends_with("usage: pic2svg [--png] IN.PIC OUT\n")) << errors;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace clc::test
