/*
 * Checks how image sizes are read from file headers, and the texture and frame bookkeeping of the
 * NullRenderer. The image tests write small files into a temporary folder that goes away with its
 * TempDir object. Refused requests return an empty handle and log an error, which LogCapture
 * collects for comparison. The frame test fills a DrawList, renders it once and compares the
 * counters.
 */
#include "engine/Debug.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// The process id in the name keeps test processes running side by side apart. Within one process
// the path is the same each time, so two live objects would share the folder and the first one
// destroyed would delete it for both.
struct TempDir {
    std::filesystem::path path;
    TempDir() : path(std::filesystem::temp_directory_path() / ("terramund_img_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        // Writes by length, because the image headers contain zero bytes.
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (path / name).string();
    }
};

// Builds just the start of a PNG, up to the end of the IHDR fields, with no checksum or pixel
// data. That is enough for code that reads the size alone.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed: the literal starts with zero bytes and would otherwise give
    // an empty string.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first, so 300 becomes 00 00 01 2C.
    for (uint32_t v : {w, h}) {
        s += char(v >> 24);
        s += char((v >> 16) & 0xFF);
        s += char((v >> 8) & 0xFF);
        s += char(v & 0xFF);
    }
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

} // namespace

TEST(ReadImageSize, ReadsPngHeadersAndSvgRootSizes) {
    TempDir dir;
    // In the SVG cases a missing height follows from the viewBox ratio: width 200 with a 100 by 50
    // box gives 200 * 50 / 100 = 100. Percentages without a viewBox give no size, so reading
    // fails.
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"png", pngHeader(300, 20), true, 300, 20},
        {"png of zero width", pngHeader(0, 20), false, 0, 0},
        {"png with a top bit", pngHeader(0x80000000u, 20), false, 0, 0},
        {"svg size", "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width=\"64\" height='32px'>", true, 64, 32},
        {"svg viewBox", "<svg viewBox=\"0 0 120.4 60\" xmlns=\"http://www.w3.org/2000/svg\">", true, 120, 60},
        {"svg width and viewBox", "<svg width=\"200\" viewBox=\"0,0,100,50\">", true, 200, 100},
        {"svg stroke-width is not width", "<svg stroke-width=\"3\" viewBox=\"0 0 10 20\">", true, 10, 20},
        {"svg percentages", "<svg width=\"100%\" height=\"100%\">", false, 0, 0},
        {"svg absurd", "<svg width=\"1e30\" height=\"1\">", false, 0, 0},
        {"text", "hello", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string path = dir.write("img", c.bytes);
        EXPECT_EQ(ReadImageSize(path, w, h), c.ok) << c.name;
        // The outputs are compared on success alone; after a failure their values are not part of
        // the contract tested here.
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        }
    }
    int w, h;
    EXPECT_FALSE(ReadImageSize((dir.path / "none.png").string(), w, h));
}

TEST(NullRenderer, KeepsOneHandlePerPathAndReportsMissingImages) {
    TempDir dir;
    NullRenderer r;
    std::string path = dir.write("a.png", pngHeader(16, 8));
    TextureHandle a = r.loadTexture(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(r.loadTexture(path), a);
    EXPECT_EQ(r.textureSize(a), (Vector2{16, 8}));
    LogCapture log;
    std::string missing = (dir.path / "b.svg").string();
    EXPECT_FALSE(r.loadTexture(missing));
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"Cannot load image \"" + missing + "\""});
    // The path was loaded twice but one release is enough to bring the live count to 0: a repeated
    // load adds no reference.
    r.releaseTexture(a);
    EXPECT_EQ(r.textureSize(a), (Vector2{0, 0}));
    EXPECT_EQ(r.liveTextures(), 0u);
    TextureHandle again = r.loadTexture(path);
    EXPECT_TRUE(again);
    // A fresh handle value keeps an old copy of the released one from meaning the new texture.
    EXPECT_NE(again, a);
}

TEST(NullRenderer, GeneratedTexturesAndTargetsNeedConsistentSizes) {
    NullRenderer r;
    // 48 bytes, four for each pixel of a 4 by 3 image. The 4 by 4 request would need 64. For -4 by
    // -3 the product is 12 again, so the byte count alone cannot reject it and the signs must be
    // checked.
    std::vector<uint8_t> px(4 * 3 * 4, 255);
    LogCapture log;
    EXPECT_TRUE(r.createTexture(4, 3, px));
    EXPECT_FALSE(r.createTexture(4, 4, px));
    EXPECT_FALSE(r.createTexture(-4, -3, px));
    EXPECT_FALSE(r.createRenderTarget(0, 10));
    TextureHandle t = r.createRenderTarget(64, 32);
    EXPECT_EQ(r.textureSize(t), (Vector2{64, 32}));
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 3u);
}

TEST(NullRenderer, CountsWhatEachFrameDraws) {
    NullRenderer r(800, 600);
    DrawList list;
    QuadDesc q;
    q.texture = TextureHandle{1};
    list.quad(q);
    list.quad(q); // same texture: one batch
    q.texture = TextureHandle{2};
    list.quad(q);
    FillDesc f;
    list.fill(f);
    const Vector2 pts[] = {{0, 0}, {1, 1}};
    LineDesc l;
    l.points = pts;
    list.line(l);
    TextDesc t;
    t.utf8 = "ab";
    list.text(t);
    r.render(list);
    RenderStats s = r.stats();
    EXPECT_EQ(s.frames, 1u);
    EXPECT_EQ(s.commands, 6u);
    EXPECT_EQ(s.quads, 3u);
    EXPECT_EQ(s.fills, 1u);
    EXPECT_EQ(s.lines, 1u);
    EXPECT_EQ(s.texts, 1u);
    // The first two quads share a texture and merge; the third quad, the fill, the line and the
    // text take one call apiece, which makes 5.
    EXPECT_EQ(s.drawCalls, 5u);
    // The text counts as four vertices although it holds two letters.
    EXPECT_EQ(s.vertices, 3u * 4u + 4u + 4u + 4u);
}
