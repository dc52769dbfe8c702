// Pictures and the software rasteriser: PNG files, quads, blending, clipping and the bitmap font.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "raster.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

// Channels go through std::to_string because a uint8_t written to a stream would appear as a
// character, not as a number.
std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A point (x, y) maps to (a * x + c * y + tx, b * x + d * y + ty), so a, b are where the x axis
// goes and c, d where the y axis goes.
Affine makeAffine(float a, float b, float c, float d, float tx, float ty) {
    Affine m;
    m.a = a; m.b = b; m.c = c; m.d = d; m.tx = tx; m.ty = ty;
    return m;
}

// Red, green on the top row; blue, white below.
Image quadrantTexture() {
    Image t(2, 2);
    t.setPixel(0, 0, kRed);
    t.setPixel(1, 0, kGreen);
    t.setPixel(0, 1, kBlue);
    t.setPixel(1, 1, kWhite);
    return t;
}

// Shows the whole picture at one target unit per texel before the transform; callers then change
// the fields they test. The quad keeps a pointer, so the picture must outlive the drawing.
QuadParams texturedQuad(const Image& texture, const Affine& toTarget) {
    QuadParams q;
    q.texture = &texture;
    q.texRect = Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    q.quadSize = Size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    q.toTarget = toTarget;
    q.sampling = Sampling::Nearest;
    return q;
}

// One 32-bit draw fills the four channels of a pixel, alpha included. The standard fixes the
// numbers std::mt19937 yields for a seed, so a failing picture can be made again.
Image noise(int width, int height, unsigned seed) {
    Image image(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t v = random();
            image.setPixel(x, y, Color4B(v & 255, (v >> 8) & 255, (v >> 16) & 255, (v >> 24) & 255));
        }
    return image;
}

// A scratch directory and the log lines written meanwhile.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string and the result is read
        // back from the same one.
        std::string pattern = (fs::temp_directory_path() / "raster_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        setLogSink([this](const LogLine& line) { logs.push_back(line.text); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is taken away before the fixture is destroyed.
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void writeBytes(const std::string& file, const std::vector<char>& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next line opens it.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<char> readBytes(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::vector<std::string> logs;
};

TEST_F(PictureFiles, RoundTripWithAndWithoutAlpha) {
    const Image original = noise(5, 3, 1);  // includes alpha 0 with colour: straight alpha survives
    ASSERT_TRUE(original.savePng(path("rgba.png"), true));
    Image loaded;
    ASSERT_TRUE(Image::loadPng(path("rgba.png"), loaded));
    EXPECT_EQ(loaded, original);

    const std::vector<char> bytes = readBytes(path("rgba.png"));
    Image fromMemory;
    ASSERT_TRUE(Image::loadPngFromMemory(bytes.data(), bytes.size(), fromMemory));
    EXPECT_EQ(fromMemory, original);

    ASSERT_TRUE(original.savePng(path("rgb.png"), false));
    ASSERT_TRUE(Image::loadPng(path("rgb.png"), loaded));
    Image opaque = original;
    // Starts at the first alpha byte and steps by a pixel. Saving without alpha keeps the colours
    // as they are, so the picture reads back with 255 in place of each alpha. The bound relies on
    // rows of 5 * 4 bytes without padding.
    for (size_t i = 3; i < 5 * 3 * 4; i += 4) opaque.data()[i] = 255;
    EXPECT_EQ(loaded, opaque);

    int width = 0, height = 0;
    ASSERT_TRUE(Image::readPngSize(path("rgb.png"), width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    EXPECT_TRUE(logs.empty());
    // The file is written under a .part name first; a finished save must not leave that name
    // behind.
    EXPECT_FALSE(fs::exists(path("rgb.png.part")));
}

TEST_F(PictureFiles, BadFilesAnswerFalseWithOneLogLine) {
    // Noise hardly compresses, so the file is long and its middle, where it is cut or inverted
    // below, lies deep in the pixel data.
    ASSERT_TRUE(noise(64, 64, 2).savePng(path("good.png"), true));
    const std::vector<char> good = readBytes(path("good.png"));
    std::vector<char> random(300);
    std::mt19937 generator(3);
    for (char& c : random) c = static_cast<char>(generator());
    std::vector<char> corrupt = good;
    for (size_t i = good.size() / 2; i < good.size() / 2 + 16; ++i) corrupt[i] = static_cast<char>(~corrupt[i]);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        // The size stands in the header at the start of the file, so a picture cut off or damaged
        // further on still tells its size even though loading it fails.
        bool headerReadable;
    };
    const Case cases[] = {
        {"empty.png", {}, false},
        {"random.png", random, false},
        {"signature.png", std::vector<char>(good.begin(), good.begin() + 8), false},
        {"truncated.png", std::vector<char>(good.begin(), good.begin() + good.size() / 2), true},
        {"corrupt.png", corrupt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        writeBytes(file, c.bytes);
        Image out(1, 1, kRed);
        logs.clear();
        EXPECT_FALSE(Image::loadPng(file, out));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(file), std::string::npos) << logs[0];
        EXPECT_EQ(out, Image(1, 1, kRed));  // untouched on failure

        logs.clear();
        // For the empty case data() may be null with a size of 0, and this too has to end in one
        // log line.
        EXPECT_FALSE(Image::loadPngFromMemory(c.bytes.data(), c.bytes.size(), out, c.name));
        EXPECT_EQ(logs.size(), 1u);

        int width = 0, height = 0;
        EXPECT_EQ(Image::readPngSize(file, width, height), c.headerReadable);
        if (c.headerReadable) {
            EXPECT_EQ(width, 64);
        }
    }
    logs.clear();
    Image out;
    EXPECT_FALSE(Image::loadPng(path("missing.png"), out));
    EXPECT_EQ(logs.size(), 1u);
}

// A PNG written by hand: each row with the filter `filterOf(y)`, the data stored uncompressed in
// zlib's format and cut into `parts` IDAT chunks, so the reader meets every filter and a split stream.
std::vector<char> handMadePng(const Image& image, bool alpha, int parts, int (*filterOf)(int)) {
    // The checksum PNG uses for its chunks, computed bit by bit. It starts from all ones and ends
    // inverted, and `from` lets it begin in the middle of the file built so far.
    auto crc = [](const std::vector<uint8_t>& bytes, size_t from) {
        uint32_t c = 0xffffffffu;
        for (size_t i = from; i < bytes.size(); ++i) {
            c ^= bytes[i];
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    // Puts the most significant byte first, so 0x01020304 is stored as 1, 2, 3, 4.
    auto word = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int k = 3; k >= 0; --k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    std::vector<uint8_t> file = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        word(file, static_cast<uint32_t>(body.size()));
        // Taken after the length is written, because the checksum covers the chunk's type and body
        // but not its length.
        const size_t from = file.size();
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), body.begin(), body.end());
        word(file, crc(file, from));
    };
    std::vector<uint8_t> header;
    word(header, static_cast<uint32_t>(image.width()));
    word(header, static_cast<uint32_t>(image.height()));
    // 8 bits a channel, colour type 6 for RGBA or 2 for RGB, then the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    chunk("IHDR", header);
    // The filtered rows, from the PNG rules for each filter.
    const int bpp = alpha ? 4 : 3, n = image.width() * bpp;
    // The row above the first one counts as zeros, which is what prior starts with.
    std::vector<uint8_t> raw, prior(static_cast<size_t>(n), 0), row(static_cast<size_t>(n));
    for (int y = 0; y < image.height(); ++y) {
        // The image holds 4 bytes a pixel either way, so for RGB this drops the alpha byte.
        for (int x = 0; x < image.width(); ++x)
            for (int k = 0; k < bpp; ++k) row[static_cast<size_t>(x * bpp + k)] = image.data()[y * image.stride() + x * 4 + k];
        const int filter = filterOf(y);
        raw.push_back(static_cast<uint8_t>(filter));
        for (int i = 0; i < n; ++i) {
            // The bytes to the left, above, and above left. Left of the row's first pixel they
            // count as 0.
            const int a = i >= bpp ? row[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Indexed by the filter number: none, left, up, average, Paeth. Paeth takes the
            // neighbour nearest to a + b - c, with ties going to a and then b: for a = 10, b = 20,
            // c = 5 the target is 25, the distances are 15, 5 and 20, and b is chosen.
            const int predictor[5] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            // The difference wraps modulo 256, so 3 - 5 is stored as 254, and the reader's
            // addition wraps back to 3.
            raw.push_back(static_cast<uint8_t>(row[i] - predictor[filter]));
        }
        // The predictions for the next row use the plain bytes of this one, not the filtered ones.
        prior = row;
    }
    // zlib: a header, stored blocks, the Adler-32 of the raw bytes.
    std::vector<uint8_t> stream = {0x78, 0x01};
    // A 13 x 11 RGBA picture gives 11 * (1 + 52) = 583 raw bytes and fits in one block; beyond
    // 1000 bytes the loop goes on to another.
    for (size_t at = 0; at < raw.size();) {
        const size_t len = std::min<size_t>(raw.size() - at, 1000);
        // A 1 marks the last block, and the bits for the stored type are zero. The length follows
        // with its low byte first, then its complement, unlike the big-endian numbers elsewhere in
        // the file.
        stream.push_back(at + len == raw.size() ? 1 : 0);
        stream.insert(stream.end(), {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(~len),
                                     static_cast<uint8_t>(~len >> 8)});
        stream.insert(stream.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    uint32_t s1 = 1, s2 = 0;
    // The Adler-32 sums: s1 adds up the bytes starting from 1, s2 adds up the values of s1, both
    // modulo 65521. s2 becomes the upper half of the stored word.
    for (uint8_t v : raw) s1 = (s1 + v) % 65521, s2 = (s2 + s1) % 65521;
    word(stream, s2 << 16 | s1);
    for (int part = 0; part < parts; ++part) {
        // One part's end is the next one's start, so no byte is lost or repeated. For the RGBA
        // case the 2 + 5 + 583 + 4 = 594 bytes split in three at 198 and 396, places that mean
        // nothing to the data inside.
        const size_t from = stream.size() * static_cast<size_t>(part) / static_cast<size_t>(parts);
        const size_t to = stream.size() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts);
        chunk("IDAT", std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(from), stream.begin() + static_cast<std::ptrdiff_t>(to)));
    }
    chunk("IEND", {});
    return std::vector<char>(file.begin(), file.end());
}

TEST_F(PictureFiles, EveryRowFilterAndSplitDataReadBackExactly) {
    const Image original = noise(13, 11, 5);
    Image opaque = original;
    // What the RGB cases must read back as: the same colours with full alpha.
    for (size_t i = 3; i < opaque.stride() * 11; i += 4) opaque.data()[i] = 255;
    struct Case {
        const char* name;
        bool alpha;
        int parts;
        int (*filterOf)(int);
    };
    const Case cases[] = {
        {"each filter in turn, RGBA", true, 3, [](int y) { return y % 5; }},
        {"each filter in turn, RGB", false, 2, [](int y) { return y % 5; }},
        {"sub and paeth from the first row, RGBA", true, 1, [](int y) { return y % 2 ? 1 : 4; }},
        {"average and up from the first row, RGB", false, 4, [](int y) { return y % 2 ? 2 : 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> bytes = handMadePng(original, c.alpha, c.parts, c.filterOf);
        Image fromMemory;
        ASSERT_TRUE(Image::loadPngFromMemory(bytes.data(), bytes.size(), fromMemory));
        EXPECT_EQ(fromMemory, c.alpha ? original : opaque);
        writeBytes(path("hand.png"), bytes);
        Image fromFile;
        ASSERT_TRUE(Image::loadPng(path("hand.png"), fromFile));
        EXPECT_EQ(fromFile, c.alpha ? original : opaque);
    }
    EXPECT_TRUE(logs.empty());

    // A damaged data chunk (its checksum no longer matches) fails with one line, as any bad file does.
    std::vector<char> damaged = handMadePng(original, true, 2, [](int y) { return y % 5; });
    // The signature takes 8 bytes and the IHDR chunk 25, so the first IDAT body starts at byte 41
    // and this byte lies inside it.
    damaged[60] = static_cast<char>(~damaged[60]);
    writeBytes(path("damaged.png"), damaged);
    Image out(1, 1, kRed);
    EXPECT_FALSE(Image::loadPng(path("damaged.png"), out));
    EXPECT_EQ(out, Image(1, 1, kRed));
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(PictureFiles, SaveAnswersFalseWhenTheFileCannotBeWritten) {
    const std::string inMissingDir = path("no/such/dir/shot.png");
    EXPECT_FALSE(Image(4, 4, kRed).savePng(inMissingDir, true));
    // An image without pixels cannot be a PNG; it fails with a log line of its own, the second of
    // the two.
    EXPECT_FALSE(Image().savePng(path("empty.png"), true));
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_FALSE(fs::exists(inMissingDir));
}

TEST_F(PictureFiles, FailedSaveLeavesNoPartialFileAndKeepsTheOldOne) {
    const std::string file = path("shot.png");
    ASSERT_TRUE(Image(2, 2, kBlue).savePng(file, true));
    // A file-size limit makes the write fail part way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that savePng can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Just the soft limit is lowered; the hard one stays, so the process may raise the limit again
    // afterwards.
    tight.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // 128 * 128 * 4 = 65536 bytes of noise cannot shrink to the 1000 allowed.
    const bool written = noise(128, 128, 4).savePng(file, true);
    // Restored before any check runs, so that the files and output of the test run itself are no
    // longer limited, and before the signal handler comes back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_FALSE(fs::exists(file + ".part"));
    Image kept;
    ASSERT_TRUE(Image::loadPng(file, kept));
    // The old picture survives because the new one did not take its name until it was complete.
    EXPECT_EQ(kept, Image(2, 2, kBlue));
}

// Checks each 4x4 block of an 8x8 target (image rows, top first).
void expectBlocks(const Image& target, const Color4B (&expected)[2][2]) {
    // The assertion leaves this helper at the first wrong pixel, so a misplaced quad gives one
    // message and not up to 64.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(target.pixel(x, y), expected[y / 4][x / 4])
                << "pixel " << x << "," << y << " is " << describe(target.pixel(x, y));
}

TEST(Raster, NearestQuadsScaleRotateAndFlip) {
    struct Case {
        const char* name;
        // In the rotated case a point (x, y) goes to (8 - 4y, 4x): the red texel, at x 0 to 1 and
        // y 1 to 2 with y up, lands at the bottom left. The 8 brings the quad back onto the
        // target, as it does for the negative scale, where x becomes 8 - 4x.
        Affine toTarget;
        bool flipX, flipY;
        Color4B expected[2][2];
    };
    const Case cases[] = {
        {"scale 4", makeAffine(4, 0, 0, 4, 0, 0), false, false, {{kRed, kGreen}, {kBlue, kWhite}}},
        {"rotate 90 anticlockwise", makeAffine(0, 4, -4, 0, 8, 0), false, false, {{kGreen, kWhite}, {kRed, kBlue}}},
        {"flipX", makeAffine(4, 0, 0, 4, 0, 0), true, false, {{kGreen, kRed}, {kWhite, kBlue}}},
        {"flipY", makeAffine(4, 0, 0, 4, 0, 0), false, true, {{kBlue, kWhite}, {kRed, kGreen}}},
        {"negative x scale", makeAffine(-4, 0, 0, 4, 8, 0), false, false, {{kGreen, kRed}, {kWhite, kBlue}}},
    };
    const Image texture = quadrantTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image target(8, 8);
        QuadParams q = texturedQuad(texture, c.toTarget);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        drawQuad(target, q);
        expectBlocks(target, c.expected);
    }
}

TEST(Raster, TargetOriginIsBottomLeftAndPixelCentresDecide) {
    Image target(4, 2);
    fillRect(target, Rect(0, 0, 1, 1), kRed, BlendFunc::normal());
    fillRect(target, Rect(1.4f, 0, 0.2f, 1), kGreen, BlendFunc::normal());  // holds the centre 1.5
    fillRect(target, Rect(2.6f, 1, 1, 1), kBlue, BlendFunc::normal());      // only reaches the centre 3.5
    fillRect(target, Rect(2.2f, 0, 0.2f, 1), kWhite, BlendFunc::normal());  // misses every centre
    // Rectangles count y from the bottom while pixel() counts rows from the top, so the fills at y
    // = 0 appear in the second row here and the blue one at y = 1 in the first. Blue spans x from
    // 2.6 to 3.6 and misses the centre 2.5.
    const Color4B expected[2][4] = {{kClear, kClear, kClear, kBlue}, {kRed, kGreen, kClear, kClear}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(Raster, TexRectPicksPixelsAndOutsideThePictureIsTransparent) {
    const Image texture = quadrantTexture();
    Image target(2, 2, kBlack);
    QuadParams q = texturedQuad(texture, Affine::identity());
    // The quad is still 2 x 2, so one texel covers one pixel: column 0 shows the picture's column
    // 1, and column 1 would show its column 2, which does not exist. The black background stays
    // there.
    q.texRect = Rect(1, 0, 2, 2);  // right column, then beyond the picture
    drawQuad(target, q);
    EXPECT_EQ(target.pixel(0, 0), kGreen);
    EXPECT_EQ(target.pixel(0, 1), kWhite);
    EXPECT_EQ(target.pixel(1, 0), kBlack);
    EXPECT_EQ(target.pixel(1, 1), kBlack);
}

TEST(Raster, BlendFunctionsGiveExactValues) {
    struct Case {
        const char* name;
        Color4B texel;
        bool premultiplied;
        Color4B tint, background;
        BlendFunc blend;
        // Values are worked out in steps of 1/255. White at 128 over blue gives 128 for red and
        // green, and 128 + 127 = 255 for blue. Half erase leaves 255 - 128 = 127 of the alpha and
        // keeps the colour. Over a transparent target the straight colour stays at a full 255 with
        // alpha 128, since the target stores colour that is not multiplied by alpha.
        Color4B expected;
    };
    const Case cases[] = {
        {"opacity 128 over blue", kWhite, false, {255, 255, 255, 128}, kBlue, BlendFunc::normal(), {128, 128, 255, 255}},
        {"tint multiplies colour", {200, 100, 50, 255}, false, {255, 0, 255, 255}, {9, 9, 9, 255}, BlendFunc::normal(),
         {200, 0, 50, 255}},
        {"straight over transparent", {255, 0, 0, 128}, false, kWhite, kClear, BlendFunc::normal(), {255, 0, 0, 128}},
        {"premultiplied over", {128, 0, 0, 128}, true, kWhite, kBlue, BlendFunc::premultiplied(), {128, 0, 127, 255}},
        {"opacity fades premultiplied", kRed, true, {255, 255, 255, 128}, kBlack, BlendFunc::premultiplied(),
         {128, 0, 0, 255}},
        {"opaque erase clears", kWhite, false, kWhite, kRed, BlendFunc::erase(), kClear},
        {"half erase halves alpha", {255, 255, 255, 128}, false, kWhite, kRed, BlendFunc::erase(), {255, 0, 0, 127}},
        {"additive", {100, 0, 0, 255}, false, kWhite, {100, 50, 0, 255}, BlendFunc::additive(), {200, 50, 0, 255}},
        {"transparent texel keeps target", kClear, false, kWhite, {10, 20, 30, 40}, BlendFunc::normal(),
         {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image texture(1, 1, c.texel);
        Image target(2, 2, c.background);
        // The single texel is stretched over the whole 2 x 2 target, so comparing the entire image
        // also shows that the four pixels agree.
        QuadParams q = texturedQuad(texture, makeAffine(2, 0, 0, 2, 0, 0));
        q.color = c.tint;
        q.blend = c.blend;
        q.premultipliedTexture = c.premultiplied;
        drawQuad(target, q);
        EXPECT_EQ(target, Image(2, 2, c.expected)) << "got " << describe(target.pixel(0, 0));
    }
}

TEST(Raster, EraseCutsAHoleInAnOpaqueRegion) {
    Image target(6, 6, kRed);
    fillRect(target, Rect(2, 2, 2, 2), kWhite, BlendFunc::erase());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The hole lies in the middle of the 6 rows, so it is in the same place whether y
            // counts from the top or the bottom.
            const bool inHole = x >= 2 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(target.pixel(x, y), inHole ? kClear : kRed) << x << "," << y;
        }
}

TEST(Raster, FarAwayOrDegenerateQuadsDrawNothing) {
    struct Case {
        const char* name;
        Size quadSize;
        Affine toTarget;
    };
    // A NaN makes comparisons such as less-than false, and 1e10 is past the range of an int, where
    // converting a float is undefined in C++. Bounds must therefore be checked before they become
    // pixel numbers.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"at x = 1e10", {2, 2}, Affine::translation(1e10f, 0)},
        {"at x = -1e10", {2, 2}, Affine::translation(-1e10f, 3)},
        {"huge and far above", {1e10f, 1e10f}, makeAffine(1e10f, 0, 0, 1e10f, 0, 1e10f)},
        {"scale 0", {2, 2}, makeAffine(0, 0, 0, 0, 1, 1)},
        {"scale x 0", {2, 2}, makeAffine(0, 0, 0, 1, 1, 1)},
        {"NaN position", {2, 2}, Affine::translation(nan, 1)},
        {"infinite scale", {2, 2}, makeAffine(INFINITY, 0, 0, 1, 0, 0)},
        {"empty size", {0, 2}, Affine::identity()},
        {"negative size", {-2, 2}, Affine::identity()},
    };
    const Image texture = quadrantTexture();
    const Image background(4, 4, {1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null picture means a solid quad, so each case is drawn once plain and once textured.
        for (const Image* picture : {static_cast<const Image*>(nullptr), &texture}) {
            Image target = background;
            QuadParams q = texturedQuad(texture, c.toTarget);
            q.texture = picture;
            q.quadSize = c.quadSize;
            drawQuad(target, q);
            EXPECT_EQ(target, background);
        }
    }
}

TEST(Raster, HugeQuadAroundTheTargetCoversIt) {
    Image target(4, 4);
    QuadParams q;
    q.quadSize = Size(2e10f, 2e10f);
    // The edges are at -1e10 and +1e10. Floats of that size are 1024 apart, so a pixel's offset
    // from the far corner cannot be told exactly, yet the part in view must be filled completely.
    q.toTarget = Affine::translation(-1e10f, -1e10f);
    q.color = kGreen;
    drawQuad(target, q);
    EXPECT_EQ(target, Image(4, 4, kGreen));
}

TEST(Raster, BilinearInterpolatesWithoutDarkFringes) {
    Image ramp(2, 1);
    ramp.setPixel(0, 0, kBlack);
    ramp.setPixel(1, 0, kWhite);
    Image fading(2, 1);
    fading.setPixel(0, 0, kRed);  // next to a transparent black texel
    // A pixel centre x + 0.5 lies at (x + 0.5) / 4 - 0.5 in texel steps: x = 2 gives 0.125, and
    // 0.125 * 255 rounds to 32; x = 5 gives 0.875 and 223. Outside 0 to 1 the edge texel is held,
    // hence the pairs of 0 and 255 at the ends.
    const uint8_t rising[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (const Image* texture : {&ramp, &fading}) {
        Image target(8, 1);
        QuadParams q = texturedQuad(*texture, makeAffine(4, 0, 0, 1, 0, 0));
        q.sampling = Sampling::Bilinear;
        drawQuad(target, q);
        for (int x = 0; x < 8; ++x) {
            const Color4B p = target.pixel(x, 0);
            if (texture == &ramp) {
                EXPECT_EQ(p, Color4B(rising[x], rising[x], rising[x], 255)) << x;
            } else if (x < 6) {
                // Alpha falls by the same steps read backwards, while red stays at 255. Averaging
                // the colours without weighting them by alpha would mix in the black of the
                // transparent texel and darken the edge.
                EXPECT_EQ(p, Color4B(255, 0, 0, rising[7 - x])) << x;
            } else {
                EXPECT_EQ(p, kClear) << x;
            }
        }
    }
}

// Rows are blended several pixels at a time; drawn one column at a time (through a clip of
// one-pixel columns) the same quad must give the same bits, over opaque and translucent targets.
TEST(Raster, RowsBlendAsTheirPixelsDoOneByOne) {
    Image texture = noise(23, 9, 11);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            Color4B c = texture.pixel(x, y);
            if (x < 4) c.a = 255;       // a run of opaque texels
            else if (x < 8) c.a = 0;    // and one of transparent ones
            // Premultiplied colour cannot exceed its alpha; the noise has to be brought into that
            // form because the quads below say the texture is premultiplied.
            c.r = std::min(c.r, c.a), c.g = std::min(c.g, c.a), c.b = std::min(c.b, c.a);
            texture.setPixel(x, y, c);
        }
    Image background = noise(40, 20, 12);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x) {
            Color4B c = background.pixel(x, y);
            c.a = y < 14 ? 255 : c.a;  // the lower rows of the picture translucent
            background.setPixel(x, y, c);
        }
    struct Case {
        const char* name;
        Affine toTarget;
        Sampling sampling;
        Color4B tint;
    };
    const Case cases[] = {
        {"own size", makeAffine(1, 0, 0, 1, 3, 2), Sampling::Bilinear, kWhite},
        {"stretched upwards", makeAffine(1, 0, 0, 1.7f, 2, 1), Sampling::Bilinear, kWhite},
        {"scaled both ways", makeAffine(1.4f, 0, 0, 1.3f, 1, 3), Sampling::Bilinear, kWhite},
        {"faded", makeAffine(1, 0, 0, 1, 5, 4), Sampling::Nearest, Color4B(255, 255, 255, 150)},
        {"scaled and faded", makeAffine(1.6f, 0, 0, 1.2f, 0, 2), Sampling::Bilinear, Color4B(255, 255, 255, 150)},
        {"scaled and tinted", makeAffine(1.3f, 0, 0, 1.5f, 2, 0), Sampling::Bilinear, Color4B(200, 150, 100, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadParams q = texturedQuad(texture, c.toTarget);
        q.premultipliedTexture = true;
        q.blend = BlendFunc::premultiplied();
        q.sampling = c.sampling;
        q.color = c.tint;
        Image rows = background, columns = background;
        drawQuad(rows, q);
        for (int i = 0; i < columns.width(); ++i) {
            // The clip is one pixel wide and as high as the target, so every run is a single pixel
            // long. The quad itself is unchanged, so a pixel samples the same place in both
            // drawings.
            const ClipRegion column = ClipRegion::fromRects({Rect(static_cast<float>(i), 0, 1, 20)}, 40, 20);
            drawQuad(columns, q, &column);
        }
        // Guards the comparison below, which would also hold if neither drawing had painted
        // anything.
        EXPECT_NE(rows, background);
        EXPECT_EQ(rows, columns);
    }
}

// Regions meet span by span: pixels in both, rows with several spans, and none.
TEST(Raster, ClipRegionsIntersectPixelForPixel) {
    const std::vector<Rect> a = {Rect(0, 0, 5, 8), Rect(8, 2, 6, 3), Rect(16, 0, 4, 10)};
    const std::vector<Rect> b = {Rect(3, 1, 7, 3), Rect(12, 0, 6, 6), Rect(0, 9, 20, 1)};
    auto within = [](const std::vector<Rect>& rects, int i, int j) {
        // Tests the pixel's centre. The rectangles have whole-number edges, so no centre falls on
        // one, and it does not matter here that containsPoint includes edges.
        return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.containsPoint(Vec2(i + 0.5f, j + 0.5f)); });
    };
    const ClipRegion both = ClipRegion::fromRects(a, 20, 10).intersect(ClipRegion::fromRects(b, 20, 10));
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 20; ++i) {
            bool in = false;
            // A span runs from first up to but not including end. Rows are counted from the
            // bottom, like the rectangles.
            for (const Span* s = both.rowBegin(j); s != both.rowEnd(j); ++s) in = in || (i >= s->first && i < s->end);
            EXPECT_EQ(in, within(a, i, j) && within(b, i, j)) << i << "," << j;
        }
    EXPECT_TRUE(ClipRegion::fromRects({Rect(0, 0, 4, 4)}, 20, 10).intersect(ClipRegion::fromRects({Rect(6, 6, 2, 2)}, 20, 10)).empty());
}

TEST(Raster, SameDrawingGivesSameBits) {
    const Image texture = noise(16, 16, 5);
    // Builds the target and the quad anew on each call, so nothing can carry over from the first
    // drawing to the second.
    auto draw = [&] {
        Image target(32, 32, kBlue);
        // Turned by 30 degrees, scaled by 1.5 and tinted, the quad needs rounding at nearly every
        // step, which is where two runs could come apart.
        const float angle = degToRad(30);
        QuadParams q = texturedQuad(texture, makeAffine(std::cos(angle) * 1.5f, std::sin(angle) * 1.5f,
                                                       -std::sin(angle) * 1.5f, std::cos(angle) * 1.5f, 14, 2));
        q.sampling = Sampling::Bilinear;
        q.color = Color4B(250, 200, 150, 200);
        drawQuad(target, q);
        return target;
    };
    const Image first = draw();
    EXPECT_NE(first, Image(32, 32, kBlue));
    EXPECT_EQ(draw(), first);
}

TEST(Text, LinesGrowWithTheirTextAndShowInk) {
    const Size one = measureText("a", 16), two = measureText("aa", 16);
    EXPECT_GT(one.width, 0);
    // Exactly double: the two letters have the same advance and there is no extra space between
    // them.
    EXPECT_EQ(two.width, 2 * one.width);
    EXPECT_EQ(one.height, two.height);
    EXPECT_GT(measureText("a", 32).height, one.height);
    EXPECT_EQ(measureText("", 16), Size(0, 0));

    const TextMask mask = layOutText("Hi", 20);
    ASSERT_EQ(static_cast<float>(mask.width), measureText("Hi", 20).width);
    // One coverage byte a pixel, in rows without padding.
    ASSERT_EQ(mask.coverage.size(), static_cast<size_t>(mask.width * mask.height));
    int ink = 0;
    for (uint8_t c : mask.coverage) ink += c == 255;
    EXPECT_GT(ink, 20);  // the H's two stems at least
    // Bytes that are not UTF-8 show as the replacement character, one for each byte.
    EXPECT_EQ(measureText("\xff\xfe", 16).width, measureText("\xEF\xBF\xBD\xEF\xBF\xBD", 16).width);
}

TEST(Raster, MasksBlendTheirCoverageInOneColour) {
    const uint8_t mask[2 * 2] = {255, 128, 0, 255};
    Image target(4, 4, kBlack);
    drawMask(target, mask, 2, 2, 1, 2, kWhite);  // mask row 0 lands on target row 2 (y up)
    // The target is 4 high, so row 2 from the bottom is image row 1. The mask's second row goes
    // below it, to image row 2, where its 0 leaves black and its 255 gives white.
    EXPECT_EQ(target.pixel(1, 1), kWhite);
    EXPECT_EQ(target.pixel(2, 1), Color4B(128, 128, 128, 255));
    EXPECT_EQ(target.pixel(1, 2), kBlack);
    EXPECT_EQ(target.pixel(2, 2), kWhite);
    EXPECT_EQ(target.pixel(0, 0), kBlack);
    Image untouched(4, 4, kBlack);
    // Positions far to either side must draw nothing and must not reach outside the target's
    // memory.
    drawMask(untouched, mask, 2, 2, 1000000, 2, kWhite);
    drawMask(untouched, mask, 2, 2, -1000000, -5, kWhite);
    EXPECT_EQ(untouched, Image(4, 4, kBlack));
}

// A picture with a transparent border round an opaque middle whose run differs row by row, a
// translucent texel splitting some rows' runs, and translucent texels at the run's ends.
Image cutOut() {
    Image image = noise(24, 18, 21);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color4B c = image.pixel(x, y);
            const bool border = x < 2 || y < 2 || x >= 22 || y >= 16;
            // Row 5, for example, is opaque from 3 + 5 % 3 = 5 up to 19, since 21 - 5 % 4 = 20 is
            // excluded, and texel 9 is left translucent because 5 divides the row. That row
            // therefore has two runs, 5 to 8 and 10 to 19.
            const bool middle = x >= 3 + y % 3 && x < 21 - y % 4 && !(y % 5 == 0 && x == 9);
            // Clamping to 1..254 keeps the remaining noise strictly translucent, so no texel
            // outside the middle is opaque by chance.
            c.a = border ? 0 : middle ? 255 : static_cast<uint8_t>(std::clamp<int>(c.a, 1, 254));
            image.setPixel(x, y, c);
        }
    return image;
}

Image premultipliedCopy(const Image& straight) {
    Image out(straight.width(), straight.height());
    for (int y = 0; y < straight.height(); ++y)
        for (int x = 0; x < straight.width(); ++x) {
            Color4B c = straight.pixel(x, y);
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Full alpha returns the colour unchanged.
            auto mul = [&](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
            out.setPixel(x, y, Color4B(mul(c.r), mul(c.g), mul(c.b), c.a));
        }
    return out;
}

// Drawings kept and drawn together leave out what later ones paint over, with the bits of each
// drawn in full: random scenes of fills, solid quads, masks and pictures (opaque, cut-out,
// translucent; upright, scaled, mirrored, turned; nearest and bilinear; faded, tinted, other
// blends; clipped), over a background partly translucent.
TEST(Raster, DrawingsKeptTogetherGiveTheBitsOfEachDrawnInFull) {
    const Image cut = cutOut(), cutPremultiplied = premultipliedCopy(cut);
    Image opaque = noise(16, 12, 22);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            Color4B c = opaque.pixel(x, y);
            c.a = 255;
            opaque.setPixel(x, y, c);
        }
    const Image translucent = noise(10, 10, 23);
    std::vector<Image::OpaqueRun> cutRuns(static_cast<size_t>(cut.height()));
    // One run for each row. The runs depend on alpha alone, so they serve the premultiplied copy
    // as well, and they must outlive the lists, which are handed a bare pointer.
    cut.findOpaqueRuns(0, cut.height(), cutRuns.data());
    std::vector<uint8_t> coverage(12 * 5);
    // 37 shares no factor with 256, so the 60 bytes are all different. They include 0 but not 255,
    // so no mask pixel covers completely.
    for (size_t k = 0; k < coverage.size(); ++k) coverage[k] = static_cast<uint8_t>(k * 37 % 256);
    Image background = noise(48, 40, 24);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < background.width(); ++x) {
            Color4B c = background.pixel(x, y);
            c.a = 255;
            background.setPixel(x, y, c);
        }
    // Summed over all scenes. A single scene may hide nothing, so the check that anything was left
    // out comes after the loop.
    size_t leftOut = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Steps through the range in thousandths, from lo up to just short of hi. C++ does not fix
        // the order in which the arguments of one call are evaluated, so a seed may give another
        // scene with another compiler; both lists still receive the same one.
        auto real = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random() % 1000) / 1000.0f; };
        // The drawings refer to their clips by pointer until they are drawn. Holding each clip in
        // its own allocation keeps its address when the vector grows.
        std::vector<std::unique_ptr<ClipRegion>> clips;
        DrawList kept, full;
        // Three to nine drawings a scene.
        const int count = 3 + pick(7);
        for (int k = 0; k < count; ++k) {
            const ClipRegion* clip = nullptr;
            if (pick(4) == 0) {
                clips.push_back(std::make_unique<ClipRegion>(ClipRegion::fromRects(
                    {Rect(real(0, 20), real(0, 20), real(4, 30), real(4, 30)), Rect(real(0, 40), real(0, 30), real(2, 10), real(2, 10))},
                    48, 40)));
                clip = clips.back().get();
            }
            const int kind = pick(10);
            if (kind == 0) {
                // Half of the fills are opaque and can hide everything kept before them; at 120
                // they hide nothing.
                const Color4B c(static_cast<uint8_t>(random()), 90, 40, pick(2) ? 255 : 120);
                kept.fill(c), full.fill(c);
                continue;
            }
            if (kind == 1) {
                // Reaches from 6 pixels left of the target to past its right edge at 48, so masks
                // are also cut off at the borders.
                const int left = pick(50) - 6, top = pick(46) - 2;
                kept.mask(coverage.data(), 12, 5, left, top, kGreen, clip);
                full.mask(coverage.data(), 12, 5, left, top, kGreen, clip);
                continue;
            }
            QuadParams q;
            const int picture = pick(4);  // none (solid), opaque, cut-out, translucent
            if (picture == 1) {
                // The transform is a placeholder; the switch further down sets the real one for
                // every kind of quad.
                q = texturedQuad(opaque, Affine());
                q.opaqueTexture = true;
            } else if (picture == 2) {
                const bool premultiplied = pick(3) == 0;
                q = texturedQuad(premultiplied ? cutPremultiplied : cut, Affine());
                q.premultipliedTexture = premultiplied;
                q.blend = premultiplied ? BlendFunc::premultiplied() : BlendFunc::normal();
                q.opaqueRuns = cutRuns.data();
            } else if (picture == 3) {
                q = texturedQuad(translucent, Affine());
            } else {
                q.quadSize = Size(real(2, 20), real(2, 20));
                q.color = Color4B(200, 30, static_cast<uint8_t>(random()), pick(3) ? 255 : 140);
            }
            if (q.texture && pick(3) == 0) {  // part of the picture, or reaching past its edge
                const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
                // The second rectangle starts 3 columns and 2 rows before the picture, where
                // sampling is transparent. Even a picture marked opaque hides nothing there.
                q.texRect = pick(2) ? Rect(2, 1, w - 4, h - 3) : Rect(-3, -2, w + 2, h + 1);
                q.quadSize = q.texRect.size;
            }
            const float x = static_cast<float>(pick(48) - 8), y = static_cast<float>(pick(40) - 8);
            // Whole-pixel positions, fractions of a pixel, separate scales, a mirrored x and free
            // rotation. The mirrored quad extends to the left of its origin, so 20 is added to
            // keep it in view.
            switch (pick(5)) {
                case 0: q.toTarget = makeAffine(1, 0, 0, 1, x, y); break;
                case 1: q.toTarget = makeAffine(1, 0, 0, 1, x + real(0, 1), y + real(0, 1)); break;
                case 2: q.toTarget = makeAffine(real(0.6f, 2.2f), 0, 0, real(0.6f, 2.2f), x, y); break;
                case 3: q.toTarget = makeAffine(-real(0.8f, 1.5f), 0, 0, real(0.8f, 1.5f), x + 20, y); break;
                default: {
                    const float angle = real(0, 6.28f), scale = real(0.7f, 1.6f);
                    q.toTarget = makeAffine(std::cos(angle) * scale, std::sin(angle) * scale, -std::sin(angle) * scale,
                                            std::cos(angle) * scale, x + 10, y);
                }
            }
            // A flip mirrors the opaque runs along with the picture, so what counts as hidden has
            // to be mirrored too.
            q.flipX = pick(4) == 0, q.flipY = pick(4) == 0;
            q.sampling = pick(2) ? Sampling::Bilinear : Sampling::Nearest;
            // The first tint makes even an opaque picture translucent; the second changes its
            // colour but leaves it able to hide what lies below.
            if (q.texture && pick(4) == 0) q.color = pick(2) ? Color4B(255, 255, 255, 160) : Color4B(200, 150, 100, 255);
            // Under the adding blend the target shows through even an opaque texel, so what lies
            // beneath may not be dropped. The other blend adds no colour and just scales the
            // target down.
            if (pick(8) == 0) q.blend = pick(2) ? BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One} : BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
            kept.quad(q, clip), full.quad(q, clip);
        }
        Image a = background, b = background;
        kept.draw(a);
        // The false asks for every drawing in full, which makes this list the reference; its count
        // of pixels left out has to stay 0.
        full.draw(b, false);
        leftOut += kept.leftOut();
        EXPECT_EQ(full.leftOut(), 0u);
        // Compared bit for bit, and the test ends at the first difference, with the trace naming
        // the seed to replay.
        ASSERT_EQ(a, b);
    }
    EXPECT_GT(leftOut, 0u);  // the scenes do cover drawings

    // Under the cut-out (its bottom-left corner at (2, 10), so target rows 14 and 15 show picture
    // rows 13 and 12, whose opaque runs are texels 5..17 and 3..17): a square well inside the
    // opaque middle is left out whole, one under the transparent border not at all, one reaching
    // past the middle's end in part.
    struct Under {
        float x, y;
        const char* where;
        size_t least, most;  // pixels left out
    };
    for (const Under& u : {Under{10, 14, "inside", 8, 8}, Under{0, 14, "border", 0, 0}, Under{16, 14, "past the end", 1, 7}}) {
        SCOPED_TRACE(u.where);
        DrawList list;
        QuadParams under;
        // Four by two makes 8 pixels, so the inside case expects all of them to be left out.
        under.quadSize = Size(4, 2);
        under.toTarget = makeAffine(1, 0, 0, 1, u.x, u.y);
        list.quad(under, nullptr);
        QuadParams over = texturedQuad(cut, makeAffine(1, 0, 0, 1, 2, 10));
        over.opaqueRuns = cutRuns.data();
        // Added second, because a drawing can be hidden just by the ones that come after it.
        list.quad(over, nullptr);
        Image target = background;
        list.draw(target);
        EXPECT_GE(list.leftOut(), u.least);
        EXPECT_LE(list.leftOut(), u.most);
    }
}

// Large buffers given back serve the next ones of about their size, and a picture made in memory an
// earlier one held starts as cleared as any other.
TEST(BigMemory, BuffersGivenBackServeTheNextOfTheirSizeAndPicturesStartCleared) {
    // Big enough that even a third of it, about 1.33 times kSmallest, is above the smallest size.
    // The different buffer below is then due to the size rule and not to the request being too
    // small.
    const size_t big = big_memory::kSmallest * 4;
    void* first = big_memory::take(big);
    big_memory::give(first, big);
    void* again = big_memory::take(big - 1000);  // a little smaller: the same buffer
    EXPECT_EQ(again, first);
    // Given back with the size that was asked for the second time, not with the buffer's first
    // size.
    big_memory::give(again, big - 1000);
    void* small = big_memory::take(big / 3);  // under half its size: another
    EXPECT_NE(small, first);
    big_memory::give(small, big / 3);

    const uint8_t* held = nullptr;
    {
        Image red(300, 300, kRed);
        // Kept as an address to compare and not read through, since the red picture gives its
        // memory back at the end of this block.
        held = red.data();
    }
    // 299 * 300 * 4 = 358800 bytes against 360000 for the red one, close enough to be given the
    // same buffer.
    Image cleared(299, 300);  // larger than the buffer given back above, smaller than the red one
    EXPECT_EQ(cleared.data(), held);
    // The buffer last held red pixels, so this fails unless the constructor clears memory that is
    // used again.
    EXPECT_EQ(cleared, Image(299, 300, kClear));
    Image blue(299, 300, kBlue);
    // The bottom right pixel is the last one filled, so it shows that the colour reaches the end
    // of the picture.
    EXPECT_EQ(blue.pixel(298, 299), kBlue);
}

}  // namespace
}  // namespace engine
