/*
 * Lays out a tree of UI objects in one depth-first pass that also records its drawing and its
 * pointer targets. Layout seeds the root's rectangle and matrix, LayoutNode places a child against
 * its parent's rectangle, and Visit draws it, clips and goes on to its children. Submit runs the
 * pass with a draw list; UpdateLayout runs it without one, filling the rectangles and hits_ but
 * drawing nothing. Raycasts and dumps run a fresh pass before reading those results. Canvases are
 * found through a registry kept by the constructor and destructor.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace engine::ui {

namespace {

// Holds the canvases in order of creation, without owning them. Being a local static, it is built
// on first use, however early a canvas is made. A loop over it must not create or destroy a
// canvas.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}

int32_t g_serial = 0;
// Shared by all canvases, so no two passes get the same stamp, whichever canvas runs them.
uint64_t g_stamp = 0;
std::optional<engine::Camera> g_worldCamera;

// The local-to-parent map of a UI object: its pivot at its local position, then its rotation and scale.
Affine2 LocalMatrix(const Transform& t) {
    const Vector3 p = t.localPosition();
    const Vector3 e = t.localEulerAngles();
    const Vector3 s = t.localScale();
    if (e.x == 0.0f && e.y == 0.0f) return Affine2::TRS({p.x, p.y}, e.z, {s.x, s.y});
    // Turned about x or y: what shows on screen is the flattening it causes.
    const Quaternion q = t.localRotation();
    // The images of the scaled x and y axes, with their depth dropped. Turned 60 degrees about y
    // at scale 1, ex.x is 0.5, so the object shows at half its width.
    const Vector3 ex = q * Vector3{s.x, 0.0f, 0.0f};
    const Vector3 ey = q * Vector3{0.0f, s.y, 0.0f};
    return {ex.x, ex.y, ey.x, ey.y, p.x, p.y};
}

// The upright box around the mapped rectangle. All four corners are needed because a rotation can
// make any of them the extreme: a 2 by 2 square turned 45 degrees gives a box about 2.83 on a
// side.
Rect Bounds(const Affine2& m, const Rect& r) {
    const Vector2 a = m.apply({r.xMin(), r.yMin()}), b = m.apply({r.xMax(), r.yMin()});
    const Vector2 c = m.apply({r.xMin(), r.yMax()}), d = m.apply({r.xMax(), r.yMax()});
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

bool UsableBehaviour(const UIBehaviour* c) { return c && c->isActiveAndEnabled(); }

} // namespace

// What stays the same through one pass. A null list means layout only, so it is tested before each
// use.
struct Canvas::Walk {
    DrawList* list = nullptr;
    Renderer* renderer = nullptr;
    DrawOrder order;
    Affine2 toScreen; // drawing space to screen pixels
};

CanvasRaycaster& CanvasRaycaster::instance() {
    static CanvasRaycaster r;
    return r;
}

bool CanvasRaycaster::Raycast(Vector2 screen, PointerHit& hit) {
    UIHit ui;
    if (!Canvas::Raycast(screen, ui)) return false;
    hit.gameObject = ui.gameObject;
    // On a screen canvas the world position is the pixel position itself; only a world canvas goes
    // through the camera.
    hit.worldPosition = {screen.x, screen.y, 0.0f};
    if (ui.canvas && ui.canvas->renderMode() == RenderMode::WorldSpace) {
        const Vector2 w = Canvas::WorldCamera().screenToWorld(screen);
        hit.worldPosition = {w.x, w.y, 0.0f};
    }
    return true;
}

Canvas::Canvas() {
    EventSystem::AddRaycaster(&CanvasRaycaster::instance());
    // Rises with each canvas made, and breaks ties in RaycastAll between canvases of equal layer
    // and order.
    serial_ = ++g_serial;
    registry().push_back(this);
    setSortingLayer(SortingLayer::UI);
    UIBehaviour::InvalidateComponentCaches();
}

Canvas::~Canvas() {
    std::erase(registry(), this);
    UIBehaviour::InvalidateComponentCaches();
}

std::span<Canvas* const> Canvas::All() { return registry(); }

void Canvas::setRenderMode(RenderMode mode) { mode_ = mode; }

float Canvas::scaleFactor() const {
    // Zero stands for "not pinned"; setScaleFactor never stores it.
    if (scaleFactor_ > 0.0f) return scaleFactor_;
    const float s = ReferenceScale(static_cast<float>(Screen::height()));
    // The floor keeps Layout's division by the scale finite when the screen height is zero.
    return s > 1e-4f ? s : 1e-4f;
}

void Canvas::setScaleFactor(float factor) {
    // Not a number, zero or negative would fold the screen up; such a value is refused.
    if (std::isfinite(factor) && factor > 1e-4f) scaleFactor_ = factor;
}

engine::Camera Canvas::WorldCamera() {
    // A camera given by SetWorldCamera wins over the scene's main one; with neither, a default
    // camera sized to the screen serves.
    if (g_worldCamera) return *g_worldCamera;
    if (scene2d::Camera* main = scene2d::Camera::main()) return main->model();
    engine::Camera cam;
    cam.setViewport(Screen::width(), Screen::height());
    return cam;
}

void Canvas::SetWorldCamera(const engine::Camera& camera) { g_worldCamera = camera; }

void Canvas::ClearWorldCamera() { g_worldCamera.reset(); }

Rect Canvas::bounds() const {
    const RectTransform* rt = gameObject() ? RectOf(*gameObject()) : nullptr;
    if (!rt) return {};
    if (mode_ == RenderMode::ScreenSpace) {
        // Over the whole screen: the part of the world the camera sees.
        const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        return Bounds(WorldCamera().screenToWorldMatrix(), screen);
    }
    // Uses the matrix and rectangle left by the last pass, so a move made since then shows only
    // after the next one.
    return Bounds(rt->toCanvas_, rt->rect());
}

void Canvas::Submit(DrawList& list, Renderer* renderer) {
    // Must come before Layout, which works out preferred sizes as it walks.
    if (renderer) Text::UseRendererMeasurer(&renderer->textMeasurer());
    Layout(&list, renderer);
}

void Canvas::UpdateLayout() { Layout(nullptr, nullptr); }

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : registry())
        if (c->isActiveAndEnabled()) c->UpdateLayout();
}

bool Canvas::nested() const {
    // Starts at the parent, so the canvas does not find itself.
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

void Canvas::Layout(DrawList* list, Renderer* renderer) {
    // Cleared before the nesting test, so a canvas moved under another one drops its old hits and
    // RaycastAll does not report them a second time.
    hits_.clear();
    clipStack_.clear();
    stamp_ = ++g_stamp;
    GameObject* go = gameObject();
    // A canvas inside another one is drawn by the outer one, as part of its tree.
    if (!go || nested()) return;
    RectTransform& rt = EnsureRect(*go);
    Walk w;
    w.list = list;
    w.renderer = renderer;
    Affine2 root;
    Rect rootRect;
    if (mode_ == RenderMode::ScreenSpace) {
        const float s = scaleFactor();
        const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
        // Scales first, then moves the origin to the middle of the screen.
        root = Affine2::Translation({width * 0.5f, height * 0.5f}) * Affine2::Scale({s, s});
        // On a 1920 by 1080 screen at scale 0.75 this is x -1280, y -720, 2560 wide and 1440 high,
        // which the root matrix maps back onto the full screen.
        rootRect = {-width * 0.5f / s, -height * 0.5f / s, width / s, height / s};
        // The root stands at the middle of the screen, scaled to it, so the world position of anything on a
        // screen canvas is its place in render pixels (a floating text put at a screen point).
        Transform* t = transform();
        const float z = t->localPosition().z;
        t->setLocalPosition({width * 0.5f, height * 0.5f, z});
        t->setLocalScale({s, s, 1.0f});
        t->setLocalEulerAngles({});
        // Keeps the relation LayoutNode sets up, position = reference_ + anchored_. With no parent
        // the reference is zero and anchored_ is the whole position.
        rt.written_ = {width * 0.5f, height * 0.5f};
        rt.reference_ = {};
        rt.anchored_ = rt.written_;
        w.order = {sortingLayer(), static_cast<int16_t>(sortingOrder()), Space::Screen};
        w.toScreen = Affine2::Identity();
    } else {
        root = WorldMatrix(*transform());
        const Vector2 size = rt.sizeDelta();
        // Puts the pivot at the origin: a 200 by 100 canvas with pivot (0.5, 0) runs from -100 to
        // 100 in x and from 0 to 100 in y.
        rootRect = {-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
        w.order = drawOrder();
        // While drawing, the list's own camera is used, so the hit areas agree with the picture
        // being recorded.
        w.toScreen = (list ? list->camera() : WorldCamera()).worldToScreenMatrix();
    }
    rt.rect_ = rootRect;
    rt.parentRect_ = rootRect;
    rt.toCanvas_ = root;
    rt.toScreen_ = w.toScreen * root;
    rt.screenRect_ = Bounds(rt.toScreen_, rootRect);
    rt.layoutStamp_ = stamp_;
    Visit(w, *go, rt, root);
}

// Draws the node before its children, so they lie on top of it, and hits_ fills in that same
// back-to-front order.
void Canvas::Visit(Walk& w, GameObject& go, RectTransform& rt, const Affine2& m) {
    rt.RefreshComponents();
    // Runs before the child loop, so what it sets on the children is used in this pass. A
    // controller that is not a UIBehaviour casts to null and is skipped.
    if (rt.controller_ && UsableBehaviour(dynamic_cast<UIBehaviour*>(rt.controller_))) rt.controller_->ArrangeChildren(rt);

    if (Graphic* g = rt.graphic_; UsableBehaviour(g)) {
        if (w.list) {
            // The last value is the matrix's mean scale, the root of its area factor: scales of 2
            // and 8 give 4.
            UIDrawContext ctx{*w.list, w.renderer, m, w.order, rt.rect_, std::sqrt(std::fabs(m.determinant()))};
            SafeInvoke([&] { g->Populate(ctx); }, [&] { return "drawing " + go.name; });
        }
        if (g->raycastTarget()) {
            const bool clipped = !clipStack_.empty();
            // The inverse lets a rotated graphic be tested in its own upright rectangle. The clip
            // is copied because the stack is unwound before the hits are read.
            hits_.push_back({g, rt.toScreen_.inverse(), rt.rect_, clipped ? clipStack_.back() : Rect{}, clipped});
        }
    }

    const bool masks = UsableBehaviour(rt.mask_);
    if (masks) {
        Rect clip = rt.screenRect_;
        // Intersecting with the top keeps each entry equal to the overlap of all the masks around
        // it, so back() alone is enough. A mask over x 50 to 150 inside one over 0 to 100 leaves
        // 50 to 100.
        if (!clipStack_.empty()) clip = Intersect(clipStack_.back(), clip);
        clipStack_.push_back(clip);
        if (w.list) w.list->pushClip(clip);
    }
    Transform* t = go.transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // Skips the whole subtree, whose nodes keep an older stamp.
        if (!child->activeSelf() || child->isDestroying()) continue;
        RectTransform* crt = RectOf(*child);
        if (!crt) {
            // A plain object in the tree: no rectangle of its own, its children placed about its origin.
            VisitPlain(w, *child, m * LocalMatrix(*child->transform()));
            continue;
        }
        LayoutNode(w, *child, *crt, rt.rect_, m);
    }
    // Tests the value taken before the children ran, so the pop matches the push even if the mask
    // was switched off meanwhile.
    if (masks) {
        clipStack_.pop_back();
        if (w.list) w.list->popClip();
    }
}

void Canvas::VisitPlain(Walk& w, GameObject& go, const Affine2& m) {
    Transform* t = go.transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf() || child->isDestroying()) continue;
        if (RectTransform* crt = RectOf(*child)) {
            // With an empty parent rectangle the anchors add nothing, so the child's size is its
            // sizeDelta alone.
            LayoutNode(w, *child, *crt, Rect{}, m);
        } else {
            VisitPlain(w, *child, m * LocalMatrix(*child->transform()));
        }
    }
}

void Canvas::LayoutNode(Walk& w, GameObject& go, RectTransform& rt, const Rect& parentRect, const Affine2& parentM) {
    rt.RefreshComponents();
    rt.Sync();
    rt.parentRect_ = parentRect;
    // The part of the parent between the anchors: 400 wide with anchors at 0.25 and 0.75 gives
    // 200, and a sizeDelta of 20 makes the node 220 wide.
    const Vector2 span{parentRect.width * (rt.anchorMax_.x - rt.anchorMin_.x),
                       parentRect.height * (rt.anchorMax_.y - rt.anchorMin_.y)};
    if (ContentSizeFitter* f = rt.fitter_; UsableBehaviour(f)) {
        // Stores the difference, because the span is added back below: preferred 120 over a span
        // of 200 gives -80.
        if (f->fitWidth) rt.sizeDelta_.x = GetPreferredSize(rt, 0) - span.x;
        // Comes after the width, since the preferred height is asked for at the final width.
        if (f->fitHeight) rt.sizeDelta_.y = GetPreferredSize(rt, 1, span.x + rt.sizeDelta_.x) - span.y;
    }
    const Vector2 size = span + rt.sizeDelta_;
    const Vector2 anchorMinPoint{parentRect.x + parentRect.width * rt.anchorMin_.x,
                                 parentRect.y + parentRect.height * rt.anchorMin_.y};
    // The point anchored_ is measured from: the pivot's fraction of the way along the span.
    rt.reference_ = anchorMinPoint + Mul(span, rt.pivot_);
    rt.rect_ = {-rt.pivot_.x * size.x, -rt.pivot_.y * size.y, size.x, size.y};
    // Placed once the size is known and before anchored_ is read, so a scroll change shows in this
    // pass. The remembered owner counts only while it still names this node as its content.
    if (ScrollRect* owner = rt.scrollOwner_; owner && owner->content() == &rt && owner->isActiveAndEnabled())
        owner->PlaceContent(rt, parentRect);

    Transform* t = go.transform();
    Vector3 local = t->localPosition();
    local.x = rt.reference_.x + rt.anchored_.x;
    local.y = rt.reference_.y + rt.anchored_.y;
    t->setLocalPosition(local);
    rt.written_ = {local.x, local.y};

    // Must follow setLocalPosition, as LocalMatrix reads the position back from the transform.
    const Affine2 m = parentM * LocalMatrix(*t);
    rt.toCanvas_ = m;
    rt.toScreen_ = w.toScreen * m;
    rt.screenRect_ = Bounds(rt.toScreen_, rt.rect_);
    rt.layoutStamp_ = stamp_;
    Visit(w, go, rt, m);
}

// The factor exceeds the 65536 values of a 16-bit order, so no such order crosses layers: rank 1
// at -32768 gives 37232, still above rank 0 at 32767.
int32_t Canvas::sortKeyOrder() const { return SortingLayers::rank(sortingLayer()) * 70000 + sortingOrder(); }

void Canvas::RaycastAll(Vector2 screen, std::vector<UIHit>& hits) {
    hits.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : registry())
        if (c->gameObject() && c->isActiveAndEnabled()) canvases.push_back(c);
    // Topmost first: the later sorting layer, then the higher order, then the canvas made later.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortKeyOrder() != b->sortKeyOrder()) return a->sortKeyOrder() > b->sortKeyOrder();
        return a->serial_ > b->serial_;
    });
    for (Canvas* c : canvases) {
        c->UpdateLayout();
        // Backwards, because what was drawn last lies on top.
        for (auto it = c->hits_.rbegin(); it != c->hits_.rend(); ++it) {
            if (!it->graphic->isActiveAndEnabled()) continue;
            // The clip is in screen pixels, while the rectangle below is in the graphic's own
            // units.
            if (it->clipped && !it->clip.Contains(screen)) continue;
            if (!it->rect.Contains(it->fromScreen.apply(screen))) continue;
            hits.push_back({it->graphic->gameObject(), it->graphic, c});
        }
    }
}

bool Canvas::Raycast(Vector2 screen, UIHit& hit) {
    // Kept between calls so its storage is reused; RaycastAll empties it first.
    static std::vector<UIHit> all;
    RaycastAll(screen, all);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

namespace {

// Keeps a label on one line of the dump. Backslashes are escaped too, so a typed backslash and n
// differ from a real line break.
std::string Escaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void Canvas::DumpNode(std::string& out, const GameObject& go, int depth, bool visible) const {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += go.name;
    out += visible ? " visible=1" : " visible=0";
    RectTransform* rt = RectOf(go);
    // Only a rectangle placed by this canvas's latest pass is printed; any other would be out of
    // date.
    if (visible && rt && rt->layoutStamp_ == stamp_) {
        const Rect r = rt->screenRect_;
        char buf[96];
        std::snprintf(buf, sizeof buf, " rect=(%.0f,%.0f,%.0f,%.0f)", r.x, r.y, r.width, r.height);
        out += buf;
    }
    if (const Text* text = go.GetComponent<Text>()) {
        out += " text=\"";
        out += Escaped(text->text());
        out += '"';
    }
    out += '\n';
    const Transform* t = go.transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        // Hidden children are listed too, and one hidden object marks everything beneath it as not
        // visible.
        DumpNode(out, *child, depth + 1, visible && child->activeSelf() && !child->isDestroying());
    }
}

std::string Canvas::DumpTree() const {
    std::string out;
    if (!gameObject()) return out;
    // The dump reads places left by a pass, so one is run first, though the method is const.
    const_cast<Canvas*>(this)->UpdateLayout();
    DumpNode(out, *gameObject(), 0, isActiveAndEnabled());
    return out;
}

std::string Canvas::DumpAll() {
    std::string out;
    for (const Canvas* c : registry())
        if (c->gameObject() && c->gameObject()->activeInHierarchy()) out += c->DumpTree();
    return out;
}

} // namespace engine::ui
