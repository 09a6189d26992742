/*
 * Turns a picture, its type and its fill settings into draw-list commands. Populate resolves the
 * texture, then branches: a sliced picture with a sprite goes to Sliced as up to nine quads over
 * the full rectangle, while the rest goes through DrawRect, which may shrink it to the picture's
 * proportions, and becomes one fill or one quad. Geometry stays in the rectangle's own space until
 * ctx.matrix maps it to drawing space. Sizes come from the sprite library in picture pixels, so
 * measuring needs no renderer.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    const Vector2 px = SpriteLibrary::PixelSize(sprite_);
    RectTransform* rt = rectTransform();
    rt->setSizeDelta(px);
}

float Image::preferredWidth() { return sprite_ ? SpriteLibrary::PixelSize(sprite_).x : -1.0f; }

float Image::preferredHeight(float) { return sprite_ ? SpriteLibrary::PixelSize(sprite_).y : -1.0f; }

// Fits the picture's proportions inside r and centres it. A 50 by 50 picture in a 200 by 100
// rectangle has aspect 1 against 2, so it becomes 100 wide and starts 50 further right.
Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite_) return r;
    const Vector2 px = SpriteLibrary::PixelSize(sprite_);
    // The ratios below divide by these heights and by the aspect, so an empty size returns the
    // rectangle unchanged.
    if (px.x <= 0.0f || px.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = px.x / px.y;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::Populate(UIDrawContext& ctx) {
    const Rect rect = rectTransform()->rect();
    if (rect.width == 0.0f || rect.height == 0.0f) return;
    TextureHandle texture;
    if (ctx.renderer) {
        // Looked up once, on the first draw that has a renderer, and then shared by images without
        // a sprite.
        static const Sprite white = SpriteLibrary::Find(SpriteLibrary::kWhite);
        texture = SpriteLibrary::Texture(sprite_ ? sprite_ : white, *ctx.renderer);
    }
    // Without a sprite there are no slice insets, so a sliced image falls through to the plain
    // quad.
    if (type == Type::Sliced && sprite_) {
        Sliced(ctx, texture, rect);
        return;
    }
    const Rect r = DrawRect(rect);
    if (type == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        FillDesc f;
        f.texture = texture;
        // With a zero pivot the shape grows from its origin, so the origin is moved to the
        // rectangle's minimum corner before the canvas matrix applies.
        f.transform = ctx.matrix * Affine2::Translation(r.min());
        f.size = r.size();
        f.pivot = {0.0f, 0.0f};
        f.tint = drawColor();
        f.method = fillMethod;
        f.amount = fillAmount_;
        f.origin = fillOrigin;
        f.clockwise = fillClockwise;
        ctx.list.fill(f, ctx.order);
        return;
    }
    QuadDesc q;
    q.texture = texture;
    q.transform = ctx.matrix * Affine2::Translation(r.min());
    q.size = r.size();
    q.pivot = {0.0f, 0.0f};
    q.tint = drawColor();
    ctx.list.quad(q, ctx.order);
}

void Image::Sliced(UIDrawContext& ctx, TextureHandle texture, const Rect& r) {
    const auto slice = SpriteLibrary::Slice(sprite_); // left, top, right, bottom, in the picture's pixels
    const Vector2 px = SpriteLibrary::PixelSize(sprite_);
    const float scale = std::isfinite(sliceScale) && sliceScale > 0.0f ? sliceScale : 1.0f;
    float left = slice[0] * scale, top = slice[1] * scale, right = slice[2] * scale, bottom = slice[3] * scale;
    // Borders wider than the rectangle shrink together, so a small frame stays a frame.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so they become 20 and 20 and the
        // middle column has no width left.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // On an upright screen canvas the seams fall on whole pixels, so the pieces meet without a gap.
    // Opaque inner pieces reach a pixel under their neighbours: a software rasteriser can leave a hairline
    // between triangles that merely touch. (A see-through frame would show the overlap instead.)
    const Affine2& m = ctx.matrix;
    float seamX = 0.0f, seamY = 0.0f;
    if (ctx.order.space == Space::Screen && m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f) {
        // Rounds in drawing space and maps back: with m.a = 2 and m.tx = 0, an edge at 10.3 lands
        // on 20.6, rounds to 21 and returns as 10.5.
        for (float& x : xs) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
        for (float& y : ys) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
        if (drawColor().a >= 0.999f) {
            // One drawing-space pixel in the rectangle's units, so a scale of 2 gives 0.5.
            seamX = 1.0f / std::fabs(m.a);
            seamY = 1.0f / std::fabs(m.d);
        }
    }
    // Texture cuts use the unscaled insets, so sliceScale changes the drawn border and not the
    // part of the picture it shows. Insets of 16 in a 64-pixel width cut at 0, 0.25, 0.75 and 1.
    const float us[4] = {0.0f, px.x > 0.0f ? slice[0] / px.x : 0.0f, px.x > 0.0f ? 1.0f - slice[2] / px.x : 1.0f, 1.0f};
    // v runs down from the top of the picture; rows here run up from the bottom.
    const float vs[4] = {1.0f, px.y > 0.0f ? 1.0f - slice[3] / px.y : 1.0f, px.y > 0.0f ? slice[1] / px.y : 0.0f, 0.0f};
    QuadDesc q;
    q.texture = texture;
    q.pivot = {0.0f, 0.0f};
    q.tint = drawColor();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            if (w <= 0.0f || h <= 0.0f) continue;
            // A piece reaches only under a right or upper neighbour that has a size. Those
            // neighbours are recorded later in this loop.
            const bool right = col < 2 && xs[col + 2] > xs[col + 1], up = row < 2 && ys[row + 2] > ys[row + 1];
            // The texture span grows in proportion to the quad, so the overlap does not squeeze
            // the picture: a span of 0.25 over width 16 with a seam of 1 gains 0.25 / 16.
            const float du = right ? (us[col + 1] - us[col]) * seamX / w : 0.0f;
            const float dv = up ? (vs[row] - vs[row + 1]) * seamY / h : 0.0f;
            // The upper edge has the smaller v, so growing upwards moves the start back by dv and
            // lengthens the span by the same amount.
            q.uv = {us[col], vs[row + 1] - dv, us[col + 1] - us[col] + du, vs[row] - vs[row + 1] + dv};
            q.transform = ctx.matrix * Affine2::Translation({xs[col], ys[row]});
            q.size = {w + (right ? seamX : 0.0f), h + (up ? seamY : 0.0f)};
            ctx.list.quad(q, ctx.order);
        }
    }
}

} // namespace engine::ui
