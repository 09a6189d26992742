/*
 * Finds the pixel size of a PNG or SVG image from the start of its file, without decoding it.
 * ReadImageSize loads up to 4096 bytes, tries the PNG header and then looks for an svg tag, which
 * must end within those bytes. The width and height it passes back are meaningful only when it
 * returns true.
 */
#include "engine/render/Renderer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {

namespace {

bool pngSize(const unsigned char* h, size_t n, int& w, int& ht) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size fields end at byte 24, so the length check must come before any of the reads.
    if (n < 24 || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    };
    uint32_t pw = be32(h + 16), ph = be32(h + 20);
    // PNG caps both at 2^31 - 1; anything else is a damaged file.
    if (pw == 0 || ph == 0 || pw > 0x7FFFFFFFu || ph > 0x7FFFFFFFu) return false;
    w = static_cast<int>(pw);
    ht = static_cast<int>(ph);
    return true;
}

// The value of attribute `name` in the tag text, or empty.
std::string attribute(const std::string& tag, const char* name) {
    size_t pos = 0;
    const size_t len = std::strlen(name);
    while ((pos = tag.find(name, pos)) != std::string::npos) {
        // Requiring a space before the name keeps a search for width from matching the end of
        // stroke-width.
        bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t eq = pos + len;
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
        if (boundary && eq < tag.size() && tag[eq] == '=') {
            size_t q = eq + 1;
            while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                size_t close = tag.find(tag[q], q + 1);
                if (close != std::string::npos) return tag.substr(q + 1, close - q - 1);
            }
            return {};
        }
        pos += len;
    }
    return {};
}

// A length in pixels ("64", "64px", "64.5"); 0 for percentages or units we cannot place.
double svgLength(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // strtod stops at the first character it cannot use: 64px leaves px, while 50% leaves % and
    // counts as no length.
    std::string unit(end);
    if (!unit.empty() && unit != "px") return 0;
    return d > 0 ? d : 0;
}

bool svgSize(const std::string& text, int& w, int& h) {
    size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = text.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = text.substr(open, close - open);
    double sw = svgLength(attribute(tag, "width")), sh = svgLength(attribute(tag, "height"));
    double vx, vy, vw = 0, vh = 0;
    std::string box = attribute(tag, "viewBox");
    // A viewBox may separate its numbers with commas, which the scan format does not accept.
    for (char& c : box) c = c == ',' ? ' ' : c;
    bool hasBox = std::sscanf(box.c_str(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh) == 4 && vw > 0 && vh > 0;
    if (sw <= 0 && sh <= 0) {
        if (!hasBox) return false;
        sw = vw;
        sh = vh;
    } else if (sw <= 0) {
        // A missing side follows the viewBox proportions: height 50 with a 200 by 100 box gives
        // width 100. Without a box the image is taken as square.
        sw = hasBox ? sh * vw / vh : sh;
    } else if (sh <= 0) {
        sh = hasBox ? sw * vh / vw : sw;
    }
    // Checked before the conversion below, since casting a double too large for int is undefined.
    if (sw > 1e6 || sh > 1e6) return false;
    w = static_cast<int>(sw + 0.5);
    h = static_cast<int>(sh + 0.5);
    // A length under half a pixel rounds to 0 and is refused here.
    return w > 0 && h > 0;
}

} // namespace

bool ReadImageSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer puts the stream in a failed state, but gcount still tells how
    // many bytes arrived.
    head.resize(static_cast<size_t>(in.gcount()));
    if (pngSize(reinterpret_cast<const unsigned char*>(head.data()), head.size(), width, height)) return true;
    return svgSize(head, width, height);
}

} // namespace engine
