/*
 * Keeps a chosen index into a list of options, mirrors it into a caption, and builds the open list
 * from ordinary UI objects each time it is shown. Show adds two children to the canvas root, a
 * full-size backdrop and then the scrolling list, whose buttons lead back to Hide or Choose. Hide
 * destroys both, so options changed while the list is open appear at the next Show.
 */
#include "engine/ui/Dropdown.h"

#include "engine/GameObject.h"
#include "engine/input/Keys.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Dropdown::~Dropdown() = default;

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int32_t v, bool notify) {
    // With no options this is 0, which keeps the clamp's range valid. With three options, a value
    // of 5 becomes 2.
    const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(options_.size()) - 1);
    v = std::clamp(v, 0, last);
    if (v == value_) return;
    value_ = v;
    // The caption is updated before the event, so listeners find it already showing the new
    // option.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(v);
}

void Dropdown::setValue(int32_t v) { Set(v, true); }

void Dropdown::setValueWithoutNotify(int32_t v) { Set(v, false); }

void Dropdown::setCaptionText(Text* t) {
    caption_ = t;
    RefreshShownValue();
}

void Dropdown::setCaptionImage(Image* i) {
    captionImage_ = i;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Value 0 with no options gives null, which blanks the caption.
    const OptionData* o =
        value_ >= 0 && static_cast<size_t>(value_) < options_.size() ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = caption_.get()) t->setText(o ? std::string_view(o->text) : std::string_view{});
    if (Image* i = captionImage_.get()) {
        i->setSprite(o ? o->image : Sprite{});
        // Switched off when the option has no picture, so no empty image is drawn.
        i->setEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    // The open list hangs under the canvas root, not under this object, so it has to be closed
    // explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

// The value is set first, so onValueChanged listeners run while the list is still open.
void Dropdown::Choose(int32_t index) {
    setValue(index);
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    Canvas* c = canvas();
    if (!c) return;
    // Brings the rectangles up to date before they are read below.
    c->UpdateLayout();
    GameObject* root = c->gameObject();
    RectTransform& rootRt = *RectOf(*root);
    RectTransform& self = *rectTransform();

    // Where the drop-down stands, in the canvas's own units.
    Vector2 a, b;
    // The corners go through screen pixels into the root's units, because the list becomes a child
    // of the root. The minimum and maximum below restore the order if the mapping swapped them.
    const Rect sr = self.screenRect();
    rootRt.ScreenPointToLocal({sr.xMin(), sr.yMin()}, a);
    rootRt.ScreenPointToLocal({sr.xMax(), sr.yMax()}, b);
    const Rect here = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    const Rect area = rootRt.rect();

    // Under everything else of the canvas: a clear backdrop that closes the list.
    GameObject* blocker = CreateUIObject("Blocker", root->transform());
    RectOf(*blocker)->Stretch();
    // Invisible, but needed: pointer hits are recorded only for graphics.
    auto* shade = blocker->AddComponent<Image>();
    shade->setColor(Color::clear());
    auto* close = blocker->AddComponent<Button>();
    close->tintTransition = false;
    // A handle instead of a plain pointer, since the buttons live outside this object's tree and
    // may still be there when it is gone.
    const Handle<Dropdown> me(this);
    close->onClick.AddListener([me] {
        if (Dropdown* d = me.get()) d->Hide();
    });
    blocker_ = blocker;

    const int32_t n = static_cast<int32_t>(options_.size());
    const float step = std::max(1.0f, itemHeight);
    const float fullHeight = step * static_cast<float>(n);
    // At least one row, at most maxListHeight: with rows of 48 and a limit of 288, three options
    // give 144, ten give 288 and none gives 48.
    const float height = std::max(step, std::min(fullHeight, std::max(step, maxListHeight)));
    const float width = here.width;
    // Below the drop-down when it fits, else above it; always inside the canvas.
    float top = here.yMin();
    // Here top is the list's upper edge, with y growing upwards. In an area from -360 to 360, a
    // drop-down from -300 to -252 with a list 288 high would reach -588 below, so top becomes 36.
    if (top - height < area.yMin() && here.yMax() + height <= area.yMax()) top = here.yMax() + height;
    top = std::clamp(top, area.yMin() + height, area.yMax());
    // The inner maximum handles a list wider than the canvas, which then starts at the left edge.
    const float left = std::clamp(here.xMin(), area.xMin(), std::max(area.xMin(), area.xMax() - width));

    GameObject* list = CreateUIObject("Dropdown List", root->transform());
    // Hung by its upper left corner, measured from the middle of the root, which is the origin on
    // a screen canvas.
    RectOf(*list)->Place({0.5f, 0.5f}, {left, top}, {width, height}, {0.0f, 1.0f});
    auto* panel = list->AddComponent<Image>();
    panel->setColor(listColor);
    if (listSprite) {
        panel->setSprite(listSprite);
        panel->type = Image::Type::Sliced;
    }
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* viewport = CreateUIObject("Viewport", list->transform());
    RectOf(*viewport)->Stretch();
    viewport->AddComponent<RectMask>();
    GameObject* content = CreateUIObject("Content", viewport->transform());
    RectTransform* contentRt = RectOf(*content);
    contentRt->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot on the top edge makes the content grow downwards.
    contentRt->setPivot({0.5f, 1.0f});
    contentRt->setSizeDelta({0.0f, fullHeight});
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>();
    scroll->setViewport(RectOf(*viewport));
    scroll->setContent(contentRt);

    for (int32_t i = 0; i < n; ++i) {
        const OptionData& o = options_[static_cast<size_t>(i)];
        GameObject* item = CreateUIObject("Item " + std::to_string(i) + ": " + StripRichText(o.text), content->transform());
        auto* element = item->AddComponent<LayoutElement>();
        element->preferredHeight = step;
        auto* bg = item->AddComponent<Image>();
        bg->setColor(i == value_ ? selectedItemColor : itemColor);
        if (itemSprite) {
            bg->setSprite(itemSprite);
            bg->type = Image::Type::Sliced;
        }
        auto* button = item->AddComponent<Button>();
        // Captures the row's index as it was on opening; if options have gone since, Set clamps
        // it.
        button->onClick.AddListener([me, i] {
            if (Dropdown* d = me.get()) d->Choose(i);
        });
        float textLeft = 12.0f;
        if (o.image) {
            GameObject* pic = CreateUIObject("Item Image", item->transform());
            // A row of 48 gives a picture 40 wide, and the text then starts at 12 + 40 + 8 = 60.
            const float side = step - 8.0f;
            RectOf(*pic)->Place({0.0f, 0.5f}, {textLeft, 0.0f}, {side, side}, {0.0f, 0.5f});
            auto* img = pic->AddComponent<Image>();
            img->setSprite(o.image);
            img->preserveAspect = true;
            // Leaves the row's background as the graphic found under the pointer.
            img->setRaycastTarget(false);
            textLeft += side + 8.0f;
        }
        if (!o.text.empty()) {
            GameObject* label = CreateUIObject("Item Label", item->transform());
            RectOf(*label)->Stretch({textLeft, 0.0f}, {8.0f, 0.0f});
            auto* t = label->AddComponent<Text>();
            t->setText(o.text);
            t->setFontSize(itemFontSize);
            t->setColor(itemTextColor);
            t->setAlignment(TextAnchor::MiddleLeft);
            t->setWordWrap(false);
        }
    }
    // The chosen option in view.
    const float range = std::max(0.0f, fullHeight - height);
    if (range > 0.0f) {
        // Puts the chosen row at the top of the view, or as near as the end allows. Ten rows of 48
        // in 288 leave a range of 192: value 3 gives 1 - 144 / 192 = 0.25, and value 8 is capped
        // to 0, the bottom.
        const float offset = std::min(range, step * static_cast<float>(value_));
        scroll->setVerticalNormalizedPositionWithoutNotify(1.0f - offset / range);
    }
    // IsExpanded turns true only here.
    list_ = list;
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Object::Destroy(l);
    if (GameObject* b = blocker_.get()) Object::Destroy(b);
    // Resetting the handles makes IsExpanded false at once, and a second Hide then finds nothing
    // to destroy.
    list_.reset();
    blocker_.reset();
}

} // namespace engine::ui
