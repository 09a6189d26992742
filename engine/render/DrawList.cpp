/*
 * Records quads, fills, lines and text as commands in one growing list, then works out the order
 * they draw in. push stamps each new command with the pass and clip open at that moment, so
 * beginTarget and pushClip affect later commands, not earlier ones. Lines and text put their
 * points and bytes in shared buffers, and the command keeps an offset and a count into them. A
 * frame runs from clear through the recording calls to sort, which leaves the commands in place
 * and fills a list of indices.
 */
#include "engine/render/DrawList.h"

#include "engine/Debug.h"

#include <algorithm>

namespace engine {

DrawList::DrawList() {
    // All slots exist from the start, so setCamera can write slot 0 before any recording and
    // beginTarget can assign by index; passCount_ tells how many are in use.
    passes_.resize(kMaxPasses);
    commands_.reserve(1024);
    points_.reserve(1024);
    chars_.reserve(4096);
    clips_.reserve(64);
    clipStack_.reserve(kMaxClipDepth);
    passStack_.reserve(kMaxPasses);
    keys_.reserve(1024);
    sorted_.reserve(1024);
}

void DrawList::clear() {
    commands_.clear();
    points_.clear();
    chars_.clear();
    clips_.clear();
    clipStack_.clear();
    passStack_.clear();
    passCount_ = 1;
    keys_.clear();
    sorted_.clear();
}

// The returned reference points into commands_ and may dangle after the next push, so fill it in
// before recording anything else.
DrawCommand& DrawList::push(DrawKind kind, const DrawOrder& order) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.layer = order.layer;
    c.order = order.order;
    c.space = order.space;
    uint16_t clipBase = 0;
    if (!passStack_.empty()) {
        c.pass = passStack_.back().pass;
        clipBase = passStack_.back().clipBase;
    }
    // With two clips open when a target begins, clipBase is 2, so commands inside get clip 0 until
    // another pushClip makes the stack three deep.
    c.clip = clipStack_.size() > clipBase ? clipStack_.back() : 0;
    return c;
}

void DrawList::setQuad(DrawCommand& c, const QuadDesc& q) {
    c.texture = q.texture;
    c.uv = q.uv;
    c.transform = q.transform;
    c.size = q.size;
    c.pivot = q.pivot;
    c.tint = q.tint;
    c.look = q.look;
    c.silhouette = q.look == Look::WhiteSilhouette ? Color::white() : q.silhouetteColor;
    c.blend = q.blend;
    c.flipX = q.flipX;
    c.flipY = q.flipY;
}

void DrawList::quad(const QuadDesc& q, const DrawOrder& order) {
    DrawCommand& c = push(DrawKind::Quad, order);
    setQuad(c, q);
}

void DrawList::fill(const FillDesc& f, const DrawOrder& order) {
    DrawCommand& c = push(DrawKind::Fill, order);
    setQuad(c, f);
    c.fillMethod = f.method;
    c.fillAmount = std::clamp(f.amount, 0.0f, 1.0f);
    c.fillOrigin = f.origin;
    c.fillClockwise = f.clockwise;
}

void DrawList::line(const LineDesc& l, const DrawOrder& order) {
    const size_t n = l.points.size();
    if (n < 2) return;
    DrawCommand& c = push(DrawKind::Line, order);
    c.blend = l.blend;
    c.loop = l.loop;
    c.transform = l.useWorldSpace ? Affine2::Identity() : l.transform;
    c.first = static_cast<uint32_t>(points_.size());
    c.count = static_cast<uint32_t>(n);

    // Start-to-end widths and colours run along the length, as a line of uneven segments expects.
    float total = 0.0f;
    // The closing segment of a loop is left out, so t reaches 1 at the last point. Points at x =
    // 0, 1 and 4 get t = 0, 0.25 and 1; if all points coincide, t follows the index instead.
    for (size_t i = 1; i < n; ++i) total += (l.points[i] - l.points[i - 1]).magnitude();
    float run = 0.0f;
    const bool perPointWidth = l.widths.size() == n;
    const bool perPointColor = l.colors.size() == n;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += (l.points[i] - l.points[i - 1]).magnitude();
        float t = total > 0.0f ? run / total : static_cast<float>(i) / static_cast<float>(n - 1);
        LinePoint& p = points_.emplace_back();
        p.position = c.transform.apply(l.points[i]);
        p.width = perPointWidth ? l.widths[i] : l.startWidth + (l.endWidth - l.startWidth) * t;
        p.color = perPointColor ? l.colors[i] : Color::Lerp(l.startColor, l.endColor, t);
    }
}

void DrawList::text(const TextDesc& t, const DrawOrder& order) {
    if (t.utf8.empty()) return;
    DrawCommand& c = push(DrawKind::Text, order);
    c.font = t.font;
    c.fontStyle = t.style;
    c.textSize = t.size;
    c.tint = t.color;
    c.transform = t.transform;
    c.pivot = t.pivot;
    c.blend = t.blend;
    // The offset must be taken before the bytes are appended. They are copied, so the caller's
    // string need not outlive this call.
    c.first = static_cast<uint32_t>(chars_.size());
    c.count = static_cast<uint32_t>(t.utf8.size());
    chars_.insert(chars_.end(), t.utf8.begin(), t.utf8.end());
}

void DrawList::pushClip(const Rect& rect) {
    Rect r = rect;
    uint16_t clipBase = passStack_.empty() ? 0 : passStack_.back().clipBase;
    // The top entry has already been cut by the clips below it, so one intersection covers any
    // depth of nesting.
    if (clipStack_.size() > clipBase) r = Intersect(r, clips_[clipStack_.back() - 1u]);
    if (clips_.size() >= 0xFFFF) {
        Debug::LogError("DrawList: too many clip rectangles in one frame");
        clipStack_.push_back(clipStack_.empty() ? 0 : clipStack_.back());
        return;
    }
    clips_.push_back(r);
    // The size after the push is the index plus one, which keeps 0 free to mean no clip.
    clipStack_.push_back(static_cast<uint16_t>(clips_.size()));
}

void DrawList::popClip() {
    uint16_t clipBase = passStack_.empty() ? 0 : passStack_.back().clipBase;
    if (clipStack_.size() <= clipBase) {
        Debug::LogWarning("DrawList: popClip without a matching pushClip");
        return;
    }
    clipStack_.pop_back();
}

void DrawList::beginTarget(TextureHandle target, const Camera& cam) {
    uint16_t clipBase = static_cast<uint16_t>(clipStack_.size());
    if (passCount_ >= static_cast<size_t>(kMaxPasses) || !target) {
        Debug::LogError(target ? "DrawList: too many render targets in one frame"
                               : "DrawList: beginTarget without a target texture");
        // Keep begin and end balanced: the commands go to the enclosing pass.
        uint16_t outer = passStack_.empty() ? 0 : passStack_.back().pass;
        passStack_.push_back({outer, passStack_.empty() ? uint16_t{0} : passStack_.back().clipBase});
        return;
    }
    passes_[passCount_] = {target, cam};
    passStack_.push_back({static_cast<uint16_t>(passCount_), clipBase});
    ++passCount_;
}

void DrawList::endTarget() {
    if (passStack_.empty()) {
        Debug::LogWarning("DrawList: endTarget without a matching beginTarget");
        return;
    }
    // Clips pushed inside the pass and left open end with it.
    clipStack_.resize(std::min<size_t>(clipStack_.size(), passStack_.back().clipBase));
    passStack_.pop_back();
}

void DrawList::sort() {
    keys_.clear();
    sorted_.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        // Targets first in the order they began, the screen last.
        uint64_t pass = c.pass == 0 ? kMaxPasses - 1 : c.pass - 1u;
        uint64_t rank = static_cast<uint64_t>(SortingLayers::rank(c.layer));
        uint64_t order = static_cast<uint64_t>(static_cast<int32_t>(c.order) + 32768);
        // From the top bits down the key holds pass, layer rank, order and submission index, so
        // one integer comparison sorts by all four. The order is shifted by 32768 to make
        // negatives sort first: -1 becomes 32767 and 0 becomes 32768. The index makes each key
        // unique, so equal orders keep their submission order although std::sort is not stable.
        keys_.push_back(pass << 56 | rank << 48 | order << 32 | static_cast<uint64_t>(i));
    }
    std::sort(keys_.begin(), keys_.end());
    for (uint64_t k : keys_) sorted_.push_back(static_cast<uint32_t>(k & 0xFFFFFFFFu));
}

} // namespace engine
