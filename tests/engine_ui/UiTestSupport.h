#pragma once

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/dispatch/Input.h"
#include "engine/scene2d/HeadlessRenderBackend.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheets.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace uitest {

// The first object of that name under a root, depth first (inactive ones too); null when none.
inline engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    engine::Transform* t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindNamed(t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

// A headless application that lays out and records every frame, with the event system as its input handler,
// so pointer events travel the same road as on a device. Frames last 1/64 s.
class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    virtual int width() const { return 1280; }
    virtual int height() const { return 720; }

    void SetUp() override {
        engine::Debug::SetEcho(false);
        auto b = std::make_unique<engine::HeadlessRenderBackend>(width(), height(), kFrame);
        backend = b.get();
        app = std::make_unique<engine::Application>(std::move(b));
        engine::EventSystem::Install();
        engine::Screen::SetSize(width(), height());
    }
    void TearDown() override {
        app.reset();
        engine::EventSystem::Uninstall();
        engine::ui::SpriteSheets::Clear();
        engine::SpriteLibrary::Clear();
        engine::Screen::Reset();
        engine::ui::Canvas::ClearWorldCamera();
        engine::ui::Text::SetMeasurer(nullptr);
        engine::ui::Text::UseRendererMeasurer(nullptr);
        engine::Debug::SetEcho(true);
    }

    void frames(int n = 1) { app->RunFrames(n, kFrame); }

    // A screen canvas with a pinned scale of 1, so canvas units are render pixels.
    engine::GameObject* makeCanvas(std::string name = "Canvas", float scale = 1.0f) {
        engine::GameObject* go = engine::ui::CreateUIObject(std::move(name));
        auto* c = go->AddComponent<engine::ui::Canvas>();
        if (scale > 0.0f) c->setScaleFactor(scale);
        return go;
    }
    // A UI object at an anchor point of its parent, its pivot at `position` from it.
    engine::GameObject* node(std::string name, engine::GameObject* parent, engine::Vector2 position,
                             engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f},
                             engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* go = engine::ui::CreateUIObject(std::move(name), parent ? parent->transform() : nullptr);
        engine::ui::RectOf(*go)->Place(anchor, position, size, pivot);
        return go;
    }

    void event(engine::InputEvent::Type type, engine::Vector2 at, int32_t id = engine::kMousePointerId) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        e.pointerId = id;
        backend->PushEvent(e);
    }
    void keyDown(engine::KeyCode code) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = static_cast<int32_t>(code);
        backend->PushEvent(e);
        e.type = engine::InputEvent::Type::KeyUp;
        backend->PushEvent(e);
    }
    void type(std::u32string_view chars) {
        for (char32_t c : chars) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::Text;
            e.character = c;
            backend->PushEvent(e);
        }
    }

    // The centre of a widget on screen, found by name over every canvas, as laid out now.
    engine::Vector2 centreOf(std::string_view name) {
        engine::ui::Canvas::UpdateAllLayouts();
        engine::GameObject* go = nullptr;
        for (engine::ui::Canvas* c : engine::ui::Canvas::All())
            if (!go) go = FindNamed(c->gameObject(), name);
        EXPECT_NE(go, nullptr) << "no widget named " << name;
        if (!go) return {};
        return engine::ui::RectOf(*go)->screenRect().center();
    }
    // A press and release on a widget, by name, through the event system (a move first, as a mouse does).
    void click(std::string_view name) {
        const engine::Vector2 at = centreOf(name);
        event(engine::InputEvent::Type::PointerMove, at);
        event(engine::InputEvent::Type::PointerDown, at);
        event(engine::InputEvent::Type::PointerUp, at);
        frames(1);
    }
    void clickAt(engine::Vector2 at) {
        event(engine::InputEvent::Type::PointerMove, at);
        event(engine::InputEvent::Type::PointerDown, at);
        event(engine::InputEvent::Type::PointerUp, at);
        frames(1);
    }
    // Presses on a widget, moves by `by` in steps, releases.
    void drag(std::string_view name, engine::Vector2 by, int steps = 8) {
        const engine::Vector2 from = centreOf(name);
        event(engine::InputEvent::Type::PointerMove, from);
        event(engine::InputEvent::Type::PointerDown, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            event(engine::InputEvent::Type::PointerMove, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        event(engine::InputEvent::Type::PointerUp, from + by);
        frames(1);
    }

    std::unique_ptr<engine::Application> app;
    engine::HeadlessRenderBackend* backend = nullptr;
    engine::LogCapture log;
};

// A UiTest with one screen canvas (scale 1) made at SetUp.
class CanvasTest : public UiTest {
protected:
    engine::GameObject* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = makeCanvas();
    }
};

} // namespace uitest
