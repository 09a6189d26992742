/*
 * Turns pointer events into component callbacks. Dispatch takes the frame's events in order, lets
 * Input absorb each one and then hands pointer events to PointerDown, PointerMove or PointerUp.
 * These ask the raycasters for the object under the point, climb its parents with Bubble to one
 * that answers, and call it through Send. One static System holds the raycasters and, per pointer
 * id, the hovered object and the presses of three buttons. The targets of a press are chosen when
 * it starts and kept until its release or a loss of focus. Install connects Dispatch to the frame
 * and starts from empty pointers.
 */
#include "engine/dispatch/EventSystem.h"

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/SafeCall.h"
#include "engine/Transform.h"
#include "engine/dispatch/Input.h"
#include "engine/input/Keys.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Renderer2D.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Which callbacks a component answers. A component answers a callback when its class overrides it: the entry of
// its virtual table for that callback differs from Component's own. Under the Itanium C++ ABI (every compiler on
// our platforms) a pointer to a virtual member function holds the byte offset of its slot in the table, flagged
// in the low bit of the pointer (or, on ARM, of the adjustment).

using Callback = void (Component::*)(const PointerEventData&);

// Indexed by the value of PointerCallback, so both lists must keep the same order: Click is 2
// there and OnPointerClick is entry 2 here.
constexpr std::array<Callback, 8> kCallbacks{&Component::OnPointerDown, &Component::OnPointerUp,
                                             &Component::OnPointerClick, &Component::OnPointerEnter,
                                             &Component::OnPointerExit, &Component::OnBeginDrag,
                                             &Component::OnDrag, &Component::OnEndDrag};

// Marks a callback whose slot could not be read; Handles then answers true for it.
constexpr size_t kNoSlot = SIZE_MAX;

// Copies the member pointer's bytes out to read the slot offset. With 8-byte pointers, a callback
// in slot 2 has offset 16 and is stored as 17 outside ARM, so (17 - 1) / 8 gives 2. On ARM the
// offset is stored as it is and the flag sits in adj. Without the flag the function is not virtual
// and has no slot.
size_t SlotOf(Callback f) {
    struct Representation {
        uintptr_t ptr;
        ptrdiff_t adj;
    };
    static_assert(sizeof(Callback) == sizeof(Representation), "unexpected member-function pointer layout");
    Representation r;
    std::memcpy(&r, &f, sizeof r);
#if defined(__arm__) || defined(__aarch64__)
    return (r.adj & 1) ? r.ptr / sizeof(void*) : kNoSlot;
#else
    return (r.ptr & 1) ? (r.ptr - 1) / sizeof(void*) : kNoSlot;
#endif
}

// Relies on the object's first word being the pointer to its virtual table, so Component must stay
// polymorphic with that pointer at its start.
const void* TableEntry(const Component& c, size_t slot) {
    const void* const* table;
    std::memcpy(&table, &c, sizeof table);
    return table[slot];
}

// A component that overrides nothing, whose table shows Component's own entries.
struct PlainComponent final : Component {};

// Slot number and Component's own table entry for each callback, worked out once. Handles compares
// a component's entry with base, so an override inherited from a class in between counts as well.
struct CallbackTable {
    std::array<size_t, 8> slots{};
    std::array<const void*, 8> base{};
    CallbackTable() {
        static const PlainComponent* plain = new PlainComponent(); // never freed: only its table is read
        for (size_t i = 0; i < kCallbacks.size(); ++i) {
            slots[i] = SlotOf(kCallbacks[i]);
            base[i] = slots[i] == kNoSlot ? nullptr : TableEntry(*plain, slots[i]);
        }
    }
};

const CallbackTable& callbackTable() {
    static const CallbackTable t;
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Pointers

struct Press {
    // True from PointerDown until the release or CancelAll; the targets below matter only in that
    // time.
    bool down = false;
    Vector2 pressPosition;
    // The three can be different objects. For a button inside a scrolling list, press and click
    // may be the button while drag is the list.
    Handle<GameObject> press, click, drag;
    bool dragging = false;
    bool eligibleForClick = false;
    int32_t clickCount = 0;
    Handle<GameObject> lastClick;
    // Negative means no click yet, which keeps a first press from counting as a repeat.
    double lastClickTime = -1.0;
};

// State of one mouse or finger. position is the place of its last handled event, from which the
// next delta is measured.
struct Pointer {
    Vector2 position;
    Handle<GameObject> hover;
    std::array<Press, 3> buttons{};
    bool anyDown() const {
        return std::any_of(buttons.begin(), buttons.end(), [](const Press& p) { return p.down; });
    }
};

struct System {
    // Not owned: a raycaster has to be removed before it is destroyed. The list stays sorted by
    // falling priority.
    std::vector<PointerRaycaster*> raycasters;
    WorldRaycaster world;
    std::array<Pointer, PointerIdMap::kMaxFingers + 1> pointers{};
    bool installed = false;

    System() { raycasters.reserve(8); }
};

System& sys() {
    static System s;
    return s;
}

// Calls every active component of the object that answers, not just the first, and tells whether
// there was one. The component count is read again on each turn because a callback may add or
// remove components. Each call goes through SafeInvoke on its own.
bool Send(GameObject* go, PointerCallback cb, const PointerEventData& data) {
    if (!go) return false;
    bool any = false;
    for (int32_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        if (!c || !c->isActiveAndEnabled() || !EventSystem::Handles(*c, cb)) continue;
        any = true;
        const Callback fn = kCallbacks[static_cast<size_t>(cb)];
        SafeInvoke([&] { (c->*fn)(data); }, [] { return std::string("a pointer callback"); });
    }
    return any;
}

bool Answers(const GameObject* go, PointerCallback cb) {
    for (int32_t i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAtIndex(i);
        if (c && c->isActiveAndEnabled() && EventSystem::Handles(*c, cb)) return true;
    }
    return false;
}

// The hit object or the nearest parent that answers the callback.
GameObject* Bubble(GameObject* hit, PointerCallback cb) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An inactive object or one whose answering components are disabled is passed over, and
        // the climb goes on to its parent.
        if (go->activeInHierarchy() && Answers(go, cb)) return go;
    }
    return nullptr;
}

// Sends Exit from the old object upwards, then Enter from the new one upwards, both stopping below
// their nearest common ancestor. Going from A/B/C to A/D exits C and B and enters D, while A hears
// nothing because the pointer never left it.
void UpdateHover(Pointer& p, GameObject* now, const PointerEventData& data) {
    GameObject* old = p.hover.get();
    if (old == now) return;
    Transform* common = nullptr;
    if (old && now)
        for (Transform* t = old->transform(); t; t = t->parent())
            if (now->transform()->IsChildOf(t)) {
                common = t;
                break;
            }
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        Send(t->gameObject(), PointerCallback::Exit, data);
    // Set between the two walks, so hovered() gives the old object during Exit and the new one
    // during Enter.
    p.hover = now;
    for (Transform* t = now ? now->transform() : nullptr; t && t != common; t = t->parent())
        Send(t->gameObject(), PointerCallback::Enter, data);
}

GameObject* HitAt(Vector2 position) {
    PointerHit hit;
    return EventSystem::Raycast(position, hit) ? hit.gameObject : nullptr;
}

// Must run before the pointer's position is overwritten, or the delta would come out as zero. A
// button that is not down reports the current point as its press position.
PointerEventData Data(const InputEvent& e, const Pointer& p, const Press& b, int32_t button) {
    PointerEventData d;
    d.position = e.position;
    d.delta = e.position - p.position;
    d.pressPosition = b.down ? b.pressPosition : e.position;
    d.pointerId = e.pointerId;
    d.button = button;
    d.clickCount = b.clickCount;
    return d;
}

// Starts a press: hover first, since a finger may touch without an earlier move, then the targets
// for Down, Click and Drag, each looked up separately from the same hit.
void PointerDown(const InputEvent& e, Pointer& p, int32_t button) {
    Press& b = p.buttons[static_cast<size_t>(button)];
    GameObject* hit = HitAt(e.position);
    PointerEventData d = Data(e, p, b, button);
    d.delta = {};
    p.position = e.position;
    UpdateHover(p, hit, d);
    // The click history has to outlive the reset of the press below, because it decides whether
    // this press continues a series.
    const Handle<GameObject> lastClick = b.lastClick;
    const double lastClickTime = b.lastClickTime;
    const int32_t lastCount = b.clickCount;
    b = Press{};
    b.lastClick = lastClick;
    b.lastClickTime = lastClickTime;
    b.down = true;
    b.pressPosition = e.position;
    GameObject* click = Bubble(hit, PointerCallback::Click);
    // The time runs from the release that made the last click to this press. A click ending at 1.0
    // followed by a press on the same object at 1.2 is 0.2 apart, so the count goes from 1 to 2; a
    // press at 1.4 starts again at 1.
    const bool again = click && lastClick.get() == click && lastClickTime >= 0.0 &&
                       e.timestamp - lastClickTime <= EventSystem::kMultiClickSeconds;
    b.clickCount = again ? lastCount + 1 : 1;
    d.pressPosition = e.position;
    d.clickCount = b.clickCount;
    GameObject* down = Bubble(hit, PointerCallback::Down);
    if (down) Send(down, PointerCallback::Down, d);
    // An object that answers only Click still counts as pressed. Without this fallback, pressed()
    // would miss it and PointerMove could not compare it with the drag target.
    b.press = down ? down : click;
    b.click = click;
    b.drag = Bubble(hit, PointerCallback::Drag);
    b.eligibleForClick = true;
}

// Updates the hover, then lets each held button start or continue its drag.
void PointerMove(const InputEvent& e, Pointer& p) {
    const bool finger = e.pointerId != kMousePointerId;
    // A mouse hovers with no button held; a finger only while it touches.
    if (!finger || p.anyDown()) {
        PointerEventData d = Data(e, p, p.buttons[0], 0);
        UpdateHover(p, HitAt(e.position), d);
    }
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        Press& b = p.buttons[i];
        if (!b.down) continue;
        const PointerEventData d = Data(e, p, b, static_cast<int32_t>(i));
        GameObject* drag = b.drag.get();
        // The distance is measured from the press point, not from the last event, so slow movement
        // adds up. A press at (100, 100) moved to (106, 108) is exactly 10 away and starts a drag
        // at the default threshold.
        if (!b.dragging && drag && (e.position - b.pressPosition).magnitude() >= EventSystem::dragThreshold) {
            Send(drag, PointerCallback::BeginDrag, d);
            b.dragging = true;
            // When another object takes the drag, the pressed one gets its Up now and is
            // forgotten, so PointerUp does not send a second one. If both are the same object, the
            // press and its possible click live on.
            if (b.press.get() != drag) {
                if (GameObject* pressed = b.press.get()) Send(pressed, PointerCallback::Up, d);
                b.eligibleForClick = false;
                b.press = nullptr;
            }
        }
        if (b.dragging && drag) Send(drag, PointerCallback::Drag, d);
    }
    // Comes last because Data measures the delta of each button against the old position.
    p.position = e.position;
}

// Ends a press in the order Up, Click, EndDrag, then updates the hover. A release without a known
// press, for example after CancelAll, changes only position and hover.
void PointerUp(const InputEvent& e, Pointer& p, int32_t button) {
    Press& b = p.buttons[static_cast<size_t>(button)];
    const bool finger = e.pointerId != kMousePointerId;
    GameObject* hit = HitAt(e.position);
    const PointerEventData d = Data(e, p, b, button);
    p.position = e.position;
    if (b.down) {
        if (GameObject* pressed = b.press.get()) Send(pressed, PointerCallback::Up, d);
        GameObject* click = b.click.get();
        // The release must lead to the same click target as the press. The lookup is repeated
        // after Up, so an object that was disabled by that callback gets no click.
        if (b.eligibleForClick && click && Bubble(hit, PointerCallback::Click) == click) {
            Send(click, PointerCallback::Click, d);
            b.lastClick = click;
            b.lastClickTime = e.timestamp;
        }
        if (b.dragging)
            if (GameObject* drag = b.drag.get()) Send(drag, PointerCallback::EndDrag, d);
        // Cleared before the hover update below, where anyDown() must no longer count this button.
        b.down = false;
        b.dragging = false;
        b.press = nullptr;
        b.click = nullptr;
        b.drag = nullptr;
    }
    // A finger leaves the screen; the mouse stays where it is.
    UpdateHover(p, finger && !p.anyDown() ? nullptr : hit, d);
}

// The window lost the focus: presses end where they are.
void CancelAll() {
    for (Pointer& p : sys().pointers)
        for (size_t i = 0; i < p.buttons.size(); ++i) {
            Press& b = p.buttons[i];
            if (!b.down) continue;
            InputEvent e;
            e.type = InputEvent::Type::PointerUp;
            // With the pointer's own position the delta is zero. No Click is sent, and the hover
            // stays as it was.
            e.position = p.position;
            // The index in the array is the pointer id, as in PointerOf.
            e.pointerId = static_cast<int32_t>(&p - sys().pointers.data());
            e.button = static_cast<int32_t>(i);
            const PointerEventData d = Data(e, p, b, e.button);
            if (GameObject* pressed = b.press.get()) Send(pressed, PointerCallback::Up, d);
            if (b.dragging)
                if (GameObject* drag = b.drag.get()) Send(drag, PointerCallback::EndDrag, d);
            b.down = false;
            b.dragging = false;
            b.press = b.click = b.drag = nullptr;
        }
}

// Null for an id outside the array, which makes Dispatch skip the event and the getters return
// null.
Pointer* PointerOf(int32_t id) {
    auto& list = sys().pointers;
    return id >= 0 && static_cast<size_t>(id) < list.size() ? &list[static_cast<size_t>(id)] : nullptr;
}

} // namespace

bool EventSystem::Handles(const Component& component, PointerCallback callback) {
    const CallbackTable& t = callbackTable();
    const size_t i = static_cast<size_t>(callback);
    if (t.slots[i] == kNoSlot) return true; // an unknown layout: take every component at its word
    return TableEntry(component, t.slots[i]) != t.base[i];
}

// Picks the topmost collider under the point by comparing layer rank, then order, then z. Rank 1
// with order 0 beats rank 0 with order 50, since order counts only within equal ranks. On a full
// tie the collider found first stays. With no camera or no usable collider, hit is left untouched.
bool WorldRaycaster::Raycast(Vector2 screenPosition, PointerHit& hit) {
    scene2d::Camera* cam = scene2d::Camera::main();
    if (!cam) return false;
    const Vector3 world = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    Physics2D::OverlapPointAll(world.xy(), found_);
    Collider2D* best = nullptr;
    int32_t bestRank = INT32_MIN, bestOrder = INT32_MIN;
    float bestZ = 0.0f;
    for (Collider2D* c : found_) {
        GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy()) continue;
        const Renderer2D* r = go->GetComponent<Renderer2D>();
        // An object without a renderer takes rank -1 and the lowest order, so it yields to
        // anything drawn on a layer of rank 0 or above.
        const int32_t rank = r ? SortingLayers::rank(r->sortingLayer()) : -1;
        const int32_t order = r ? r->sortingOrder() : INT32_MIN;
        const float z = go->transform()->position().z;
        const bool better = !best || rank > bestRank || (rank == bestRank && order > bestOrder) ||
                            (rank == bestRank && order == bestOrder && z < bestZ);
        if (!better) continue;
        best = c;
        bestRank = rank;
        bestOrder = order;
        bestZ = z;
    }
    if (!best) return false;
    hit.gameObject = best->gameObject();
    hit.worldPosition = {world.x, world.y, best->transform()->position().z};
    return true;
}

// Can be called again: the world raycaster is not added twice. The old pointer state is dropped
// without Exit, Up or EndDrag. Input::Reset also drops the gesture listeners, so they have to be
// added after this call.
void EventSystem::Install() {
    System& s = sys();
    if (std::find(s.raycasters.begin(), s.raycasters.end(), &s.world) == s.raycasters.end()) AddRaycaster(&s.world);
    s.pointers = {};
    Input::Reset();
    FrameHooks::SetInputHandler([](std::span<const InputEvent> events) { Dispatch(events); });
    s.installed = true;
}

// The raycasters stay registered, so Raycast keeps working and a later Install finds them in
// place.
void EventSystem::Uninstall() {
    System& s = sys();
    FrameHooks::SetInputHandler({});
    s.pointers = {};
    s.installed = false;
    Input::Reset();
}

bool EventSystem::installed() { return sys().installed; }

// Null and duplicates are ignored. The priority is read only while sorting here, so a later change
// of it has no effect until another raycaster is added.
void EventSystem::AddRaycaster(PointerRaycaster* raycaster) {
    if (!raycaster) return;
    auto& list = sys().raycasters;
    if (std::find(list.begin(), list.end(), raycaster) != list.end()) return;
    list.push_back(raycaster);
    // Stable, so raycasters of equal priority are asked in the order they were added.
    std::stable_sort(list.begin(), list.end(),
                     [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->priority() > b->priority(); });
}

void EventSystem::RemoveRaycaster(PointerRaycaster* raycaster) {
    auto& list = sys().raycasters;
    list.erase(std::remove(list.begin(), list.end(), raycaster), list.end());
}

WorldRaycaster& EventSystem::worldRaycaster() { return sys().world; }

bool EventSystem::Raycast(Vector2 screenPosition, PointerHit& hit) {
    for (PointerRaycaster* r : sys().raycasters) {
        // A fresh result for each raycaster keeps values written by one that missed out of the
        // answer. A hit without an object counts as a miss.
        PointerHit h;
        if (r->Raycast(screenPosition, h) && h.gameObject) {
            hit = h;
            return true;
        }
    }
    return false;
}

GameObject* EventSystem::hovered(int32_t pointerId) {
    Pointer* p = PointerOf(pointerId);
    return p ? p->hover.get() : nullptr;
}

// Looks at button 0 only, the one fingers use, as dragged() does.
GameObject* EventSystem::pressed(int32_t pointerId) {
    Pointer* p = PointerOf(pointerId);
    return p ? p->buttons[0].press.get() : nullptr;
}

GameObject* EventSystem::dragged(int32_t pointerId) {
    Pointer* p = PointerOf(pointerId);
    return p && p->buttons[0].dragging ? p->buttons[0].drag.get() : nullptr;
}

// Runs once per frame even with no events, since BeginFrame must clear what lasted for one frame.
void EventSystem::Dispatch(std::span<const InputEvent> events) {
    Input::BeginFrame();
    for (const InputEvent& e : events) {
        // Goes first so that a callback polling Input already sees this event, though not the
        // later ones of the frame.
        Input::Process(e);
        switch (e.type) {
            case InputEvent::Type::PointerDown:
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::PointerUp: {
                Pointer* p = PointerOf(e.pointerId);
                if (!p) break;
                // Fingers act as the primary button whatever the event carries. A button without a
                // slot in the array is dropped.
                const int32_t button = e.pointerId == kMousePointerId ? e.button : kPrimaryButton;
                if (button < 0 || button >= static_cast<int32_t>(p->buttons.size())) break;
                if (e.type == InputEvent::Type::PointerDown)
                    PointerDown(e, *p, button);
                else if (e.type == InputEvent::Type::PointerUp)
                    PointerUp(e, *p, button);
                else
                    PointerMove(e, *p);
                break;
            }
            case InputEvent::Type::FocusLost: CancelAll(); break;
            default: break;
        }
    }
}

} // namespace engine
