#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Where a command sorts and in which space it is given. Within one layer, higher order draws later;
// equal orders keep their submission order.
struct DrawOrder {
    SortingLayer layer = SortingLayer::Default;
    int16_t order = 0;
    Space space = Space::World;
};

// A textured quad: the texture's uv rectangle (0..1, v down from the top of the image) on a
// size.x x size.y rectangle whose pivot (0..1 of the rectangle, y up) sits at the transform's origin.
struct QuadDesc {
    TextureHandle texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Affine2 transform;
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    Color tint = Color::white(); // multiplies the texture, alpha included
    Look look = Look::Normal;
    Color silhouetteColor = Color::white(); // for Look::ColorSilhouette; tint alpha still applies
    BlendMode blend = BlendMode::Alpha;
    bool flipX = false, flipY = false;
};

// A quad drawn only in part, as a gauge.
struct FillDesc : QuadDesc {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f; // 0..1
    uint8_t origin = 0;  // see FillMethod
    bool clockwise = true;
};

// A polyline. Points are in world space, or in the transform's local space when useWorldSpace is false.
// Widths and colours are per point when given (one per point), else run from start to end along the length.
// Widths are in units of the command's space and are not scaled by the transform.
struct LineDesc {
    std::span<const Vector2> points;
    std::span<const float> widths;
    std::span<const Color> colors;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    bool loop = false;
    bool useWorldSpace = true;
    Affine2 transform;
    BlendMode blend = BlendMode::Alpha;
};

// A laid-out run of text on one line. The run's box is (advance x line height) at `size` units per em;
// its pivot (0..1 of the box, y up; (0, 1) is the top left) sits at the transform's origin.
struct TextDesc {
    std::string_view utf8;
    FontHandle font;
    FontStyle style = FontStyle::Regular;
    float size = 16.0f;
    Color color = Color::white();
    Affine2 transform;
    Vector2 pivot{0.0f, 1.0f};
    BlendMode blend = BlendMode::Alpha;
};

enum class DrawKind : uint8_t { Quad, Fill, Line, Text };

// One recorded command; the renderer reads these through DrawList.
struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    SortingLayer layer = SortingLayer::Default;
    Space space = Space::World;
    BlendMode blend = BlendMode::Alpha;
    Look look = Look::Normal;
    FillMethod fillMethod = FillMethod::Horizontal;
    uint8_t fillOrigin = 0;
    bool fillClockwise = true;
    bool flipX = false, flipY = false;
    bool loop = false;
    FontStyle fontStyle = FontStyle::Regular;
    FontHandle font;
    int16_t order = 0;
    uint16_t pass = 0;
    uint16_t clip = 0; // 0 none, else clip rectangle index + 1
    TextureHandle texture;
    Rect uv;
    Affine2 transform;
    Vector2 size;
    Vector2 pivot;
    Color tint;
    Color silhouette;
    float fillAmount = 1.0f;
    float textSize = 0.0f;
    uint32_t first = 0, count = 0; // line points or text bytes
};

struct LinePoint {
    Vector2 position; // in the command's space (world or screen): already through the local transform
    float width = 0.0f;
    Color color;
};

// A render pass: the screen (pass 0) or a render-target texture, each seen through its own camera.
struct DrawPass {
    TextureHandle target; // none for the screen
    Camera camera;
};

// What components record each frame for the renderer. clear() keeps every buffer's storage, so a frame of
// the same size as the previous ones allocates nothing.
class DrawList {
public:
    static constexpr int kMaxPasses = 16;
    static constexpr int kMaxClipDepth = 32;

    DrawList();

    // Forgets the commands, passes and clips; the screen camera is kept.
    void clear();

    void setCamera(const Camera& camera) { passes_[0].camera = camera; }
    const Camera& camera() const { return passes_[0].camera; }

    void quad(const QuadDesc& quad, const DrawOrder& order = {});
    void fill(const FillDesc& fill, const DrawOrder& order = {});
    void line(const LineDesc& line, const DrawOrder& order = {});
    void text(const TextDesc& text, const DrawOrder& order = {});

    // Commands submitted until the matching pop draw only inside the rectangle (render pixels of the
    // current pass, y up); nested clips intersect.
    void pushClip(const Rect& screenRect);
    void popClip();
    int clipDepth() const { return static_cast<int>(clipStack_.size()); }

    // Commands submitted until endTarget draw into the target texture through that camera. Targets render
    // before the screen, in the order they began; they may nest.
    void beginTarget(TextureHandle target, const Camera& camera);
    void endTarget();

    // Sorts by (pass, layer order, order, submission); the renderer calls it.
    void sort();
    std::span<const uint32_t> sorted() const { return sorted_; }

    std::span<const DrawCommand> commands() const { return commands_; }
    std::span<const DrawPass> passes() const { return {passes_.data(), passCount_}; }
    std::span<const LinePoint> points(const DrawCommand& c) const { return {points_.data() + c.first, c.count}; }
    std::string_view text(const DrawCommand& c) const { return {chars_.data() + c.first, c.count}; }
    // The clip rectangle of a command, or null.
    const Rect* clip(const DrawCommand& c) const { return c.clip ? &clips_[c.clip - 1u] : nullptr; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

private:
    DrawCommand& push(DrawKind kind, const DrawOrder& order);
    void setQuad(DrawCommand& c, const QuadDesc& q);

    std::vector<DrawCommand> commands_;
    std::vector<LinePoint> points_;
    std::vector<char> chars_;
    std::vector<Rect> clips_;
    std::vector<uint16_t> clipStack_;
    struct OpenPass {
        uint16_t pass;
        uint16_t clipBase; // clips pushed before the pass began do not apply inside it
    };
    std::vector<OpenPass> passStack_;
    std::vector<DrawPass> passes_;
    size_t passCount_ = 1;
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> sorted_;
};

} // namespace engine
