/*
 * Runs small presentation components one at a time against expected numbers: a title fitted to the
 * screen, a typewriter text, a pull on bodies, a counting label, a sorting layer, a turnable
 * object and a box that hides its target. A test builds its objects, sets fields, then calls the
 * component directly or runs frames and reads the result back. Since a frame lasts 1/64 s, waits
 * can be counted in frames, and a time scale of 0 shows that the typewriter follows game time.
 */
#include "PresentationTestSupport.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/RevealableText.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GravityObject.h"
#include "foundation/HideShowBox.h"
#include "foundation/IncrementalText.h"
#include "foundation/Rotate.h"
#include "foundation/TextConsoleSimulatorBK.h"
#include "foundation/TitleWidthAdjuster.h"
#include "foundation/TransformSortingLayer.h"

#include <vector>

using namespace engine;
using presentationtest::PresentationTest;

namespace {

class ComponentsTest : public PresentationTest {
protected:
    // Looks at the origin, which puts world (0, 0) at pixel (400, 300). The size is half the
    // visible height, so 600 pixels cover 10 units.
    scene2d::Camera* camera() {
        auto* go = GameObject::Create("Main Camera");
        go->transform()->setPosition({0.0f, 0.0f, -10.0f});
        auto* cam = go->AddComponent<scene2d::Camera>();
        cam->orthographicSize = 5.0f; // 60 pixels a unit on 800 x 600
        return cam;
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------

TEST_F(ComponentsTest, ATitleShrinksToTheSafeAreaButNotBelowItsMinimumNorAboveItsSize) {
    camera();
    // The usable width: 800 pixels less 5 on each side, at 60 pixels a unit.
    const float usable = 790.0f / 60.0f;
    // Half the usable width would allow growing, but the factor stops at 1. Twice the width asks
    // for 0.5 and is held at the minimum of 0.6. The last case lies between and gets just what it
    // needs, 0.8.
    struct Case {
        float contentWidth;
        float factor;
    } cases[] = {{usable / 2.0f, 1.0f}, {usable * 2.0f, 0.6f}, {usable / 0.8f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentWidth);
        GameObject* title = GameObject::Create("title");
        // Kept inactive until its parts are in the list, because the fit on enabling measures
        // them.
        title->SetActive(false);
        title->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
        auto* fit = title->AddComponent<TitleWidthAdjuster>();
        std::vector<SpriteRenderer*> parts;
        for (int i = 0; i < 2; ++i) {
            auto* part = GameObject::Create("letter", title->transform())->AddComponent<SpriteRenderer>("title/letter");
            // Two halves side by side, each half the content wide at the base scale of 2.
            part->size = {c.contentWidth / 4.0f, 1.0f};
            // Centres an eighth of the content either side of the middle make the halves meet
            // there: together half the content wide locally, all of it once the parent's scale of
            // 2 is applied.
            part->transform()->setLocalPosition({(i == 0 ? -1.0f : 1.0f) * c.contentWidth / 8.0f, 0.0f, 0.0f});
            fit->parts.emplace_back(part);
        }
        title->SetActive(true); // fits when enabled
        EXPECT_NEAR(fit->baseContentWidth, c.contentWidth, 1e-3f);
        EXPECT_NEAR(title->transform()->localScale().x, 2.0f * c.factor, 1e-4f);
        EXPECT_NEAR(title->transform()->localScale().y, 2.0f * c.factor, 1e-4f);
        EXPECT_EQ(title->transform()->localScale().z, 1.0f);
        frames(1); // and again each frame: the same
        // Each fit must start from the base scale. Were it to start from the scale it last set, a
        // factor of 0.8 would become 0.64 on the second frame.
        EXPECT_NEAR(title->transform()->localScale().x, 2.0f * c.factor, 1e-4f);
        Object::Destroy(title);
        frames(1);
    }
}

TEST_F(ComponentsTest, ATitleFollowsANarrowerSafeAreaAndWaitsForACameraAndParts) {
    GameObject* title = GameObject::Create("title");
    auto* fit = title->AddComponent<TitleWidthAdjuster>();
    fit->FitNow(); // no camera, no parts: nothing
    EXPECT_EQ(fit->baseContentWidth, -1.0f);
    camera();
    auto* part = GameObject::Create("letter", title->transform())->AddComponent<SpriteRenderer>("title/letter");
    part->size = {10.0f, 1.0f};
    fit->parts.emplace_back(part);
    Screen::SetSafeArea(Rect(100.0f, 0.0f, 610.0f, 600.0f)); // 600 usable pixels: 10 units
    fit->FitNow();
    EXPECT_NEAR(title->transform()->localScale().x, 1.0f, 1e-4f);
    Screen::SetSafeArea(Rect(100.0f, 0.0f, 490.0f, 600.0f)); // 8 units
    fit->FitNow();
    EXPECT_NEAR(title->transform()->localScale().x, 0.8f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------------------

namespace {

// A label with a fixed laid-out length that records what it was told to show.
class FakeLabel : public Component, public RevealableText {
public:
    // A count of 0 stands for a text that has not been laid out yet.
    FakeLabel(int32_t characters, bool world) : characters_(characters), world_(world) {}
    int32_t revealCharacterCount() override { return characters_; }
    void setMaxVisibleCharacters(int32_t count) override { shown.push_back(count); }
    bool isWorldLabel() const override { return world_; }
    std::vector<int32_t> shown;

private:
    int32_t characters_;
    bool world_;
};

} // namespace

TEST_F(ComponentsTest, TheTypewriterRevealsOneCharacterPerDelayInGameTime) {
    GameObject* go = GameObject::Create("intro");
    go->SetActive(false);
    auto* canvasLabel = go->AddComponent<FakeLabel>(4, false);
    auto* worldLabel = go->AddComponent<FakeLabel>(4, true);
    auto* typer = go->AddComponent<TextConsoleSimulatorBK>();
    typer->delayBetweenCarac = 0.125f;
    typer->activeAtOnEnable = true;
    go->SetActive(true);
    EXPECT_EQ(typer->m_textObjectType, 1); // the world label first
    // The canvas label was added first, so the kind of label decides and not the order.
    EXPECT_EQ(typer->m_TextComponent, worldLabel);
    EXPECT_TRUE(canvasLabel->shown.empty());
    EXPECT_EQ(worldLabel->shown, (std::vector<int32_t>{0}));
    Time::setTimeScale(0.0f);
    frames(16);
    EXPECT_EQ(worldLabel->shown.size(), 1u);
    Time::setTimeScale(1.0f);
    // A delay of 0.125 s is 8 frames, four characters take 32, and one more frame lets the limit
    // be lifted at the end.
    frames(8 * 4 + 1);
    EXPECT_EQ(worldLabel->shown, (std::vector<int32_t>{0, 1, 2, 3, -1}));
}

TEST_F(ComponentsTest, TheTypewriterLeavesAnUnshapedTextWholeAndNeedsALabel) {
    GameObject* go = GameObject::Create("intro");
    auto* label = go->AddComponent<FakeLabel>(0, false);
    auto* typer = go->AddComponent<TextConsoleSimulatorBK>();
    EXPECT_EQ(typer->m_textObjectType, 2);
    typer->Reveal();
    // A limit of 0 would leave the text invisible, so it is shown whole instead.
    EXPECT_EQ(label->shown, (std::vector<int32_t>{-1}));
    auto* bare = GameObject::Create("bare")->AddComponent<TextConsoleSimulatorBK>();
    EXPECT_EQ(bare->m_textObjectType, 0);
    bare->Reveal(); // nothing to reveal
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(ComponentsTest, GravityPullsBodiesTowardTheObjectEveryTenthOfASecond) {
    // With the world's own gravity off, the velocities below come from the planet alone.
    Physics2D::setGravity({});
    auto* planet = GameObject::Create("planet")->AddComponent<GravityObject>();
    auto makeBody = [](Vector2 at) {
        auto* go = GameObject::Create("block");
        go->transform()->setPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->setMass(2.0f);
        go->AddComponent<CircleCollider2D>()->setRadius(0.1f);
        return rb;
    };
    // A 3-4-5 triangle: the distance is 5 and the direction to the planet (-0.6, -0.8).
    Rigidbody2D* far = makeBody({3.0f, 4.0f});
    Rigidbody2D* onTop = makeBody({0.0f, 0.0f});
    planet->addObjectToAttraction(far);
    planet->addObjectToAttraction(far);
    planet->addObjectToAttraction(onTop);
    planet->addObjectToAttraction(nullptr);
    EXPECT_EQ(planet->listOfTransforms.size(), 2u);
    frames(7); // 0.1 s of steps counted down
    // Seven frames make about 0.109 s, which uses up the 0.1 s, yet the pull comes only on the
    // step after.
    EXPECT_EQ(far->velocity(), Vector2{});
    frames(1);
    // strength 10 / distance 5 x mass 2 = 4 towards the planet, for one step of 1/64 s on 2 kg.
    const Vector2 v = far->velocity();
    EXPECT_NEAR(v.x, -0.6f * 4.0f / 2.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(v.y, -0.8f * 4.0f / 2.0f / 64.0f, 1e-5f);
    EXPECT_EQ(onTop->velocity(), Vector2{}); // no pull on the spot
    EXPECT_EQ(planet->updateFrequencyTime, GravityObject::updateFrequencyInit);
    planet->removeObjectFromAttraction(far);
    const Vector2 before = far->velocity();
    // Sixteen frames are 0.25 s, long enough for two more pulls if the body were still listed.
    frames(16);
    EXPECT_EQ(far->velocity(), before);
    // A body destroyed while in the set leaves it.
    Object::Destroy(onTop->gameObject());
    frames(2);
    EXPECT_TRUE(planet->listOfTransforms.empty());
    // Set back by hand, as gravity is not tied to this test's objects.
    Physics2D::setGravity({0.0f, -9.81f});
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(ComponentsTest, ACountingLabelStepsByATenthOfTheGap) {
    GameObject* go = GameObject::Create("score");
    auto* label = go->AddComponent<ui::Text>();
    auto* counter = go->AddComponent<IncrementalText>();
    counter->delay = 0.0f; // one step a frame
    counter->setText(100);
    // The value reads as the target at once, while currentValue climbs towards it.
    EXPECT_EQ(counter->getValue(), 100);
    std::vector<int32_t> steps;
    for (int i = 0; i < 60 && counter->currentValue != 100; ++i) {
        const int32_t before = counter->currentValue;
        frames(1);
        steps.push_back(counter->currentValue - before);
    }
    ASSERT_GE(steps.size(), 4u);
    // The gaps are 100, 90, 81 and 73; a tenth of each, without the fraction, gives these steps.
    EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 4), (std::vector<int32_t>{10, 9, 8, 7}));
    // Below a gap of 10 a tenth is less than 1, so the step is held at 1 or the target would never
    // be reached.
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(counter->currentValue, 100);
    EXPECT_EQ(label->text(), "100");
    // Down, with a plus sign for values of 0 and more.
    counter->displayPlus = true;
    counter->setTextDirect(-5);
    EXPECT_EQ(label->text(), "-5");
    EXPECT_FALSE(counter->isSuperiorToZero());
    counter->setText(3);
    frames(20);
    EXPECT_EQ(label->text(), "+ 3");
    EXPECT_TRUE(counter->isSuperiorToZero());
}

TEST_F(ComponentsTest, ACountingLabelWaitsItsDelayInGameTime) {
    auto* counter = GameObject::Create("score")->AddComponent<IncrementalText>();
    counter->delay = 0.25f;
    counter->setText(3);
    frames(1);
    // The first step does not wait for the delay.
    EXPECT_EQ(counter->currentValue, 1);
    frames(8);
    EXPECT_EQ(counter->currentValue, 1);
    // Seventeen frames after the first step is about 0.266 s, just past the delay of 0.25 s, so
    // one more step has been made.
    frames(9);
    EXPECT_EQ(counter->currentValue, 2);
    EXPECT_EQ(counter->displayedText(), "2");
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(ComponentsTest, ASortingLayerIsSetWhenTheObjectStartsAndOnRequest) {
    GameObject* go = GameObject::Create("halo");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* layer = go->AddComponent<TransformSortingLayer>();
    layer->sortingLayer = "FX";
    layer->order = 3;
    // The fields are set after the component is added and still count, because they are read at
    // the start, on the first frame.
    frames(1);
    EXPECT_EQ(sprite->sortingLayer(), SortingLayer::FX);
    EXPECT_EQ(sprite->sortingOrder(), 3);
    layer->setSortingLayerName("UI");
    EXPECT_EQ(sprite->sortingLayerName(), "UI");
    EXPECT_EQ(layer->sortingLayer, "UI");
}

TEST_F(ComponentsTest, DraggingAroundAnObjectTurnsIt) {
    camera();
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform()->setEulerAngles({0.0f, 0.0f, 30.0f});
    auto* rotate = wheel->AddComponent<Rotate>();
    PointerEventData e;
    e.position = {500.0f, 300.0f}; // right of the centre: 0 degrees
    rotate->OnPointerDown(e);
    // The offset kept for the drag is the pointer's angle less the object's: 0 - 30.
    EXPECT_NEAR(rotate->baseAngle, -30.0f, 1e-3f);
    e.position = {400.0f, 400.0f}; // above: 90 degrees
    rotate->OnDrag(e);
    // The offset is taken off the new pointer angle, 90 - (-30), so the object turns with the
    // pointer and does not jump to it.
    EXPECT_NEAR(wheel->transform()->eulerAngles().z, 120.0f, 1e-3f);
}

TEST_F(ComponentsTest, ABoxShowsHidesAndSwitchesItsToggleOff) {
    GameObject* panel = GameObject::Create("panel");
    auto* box = GameObject::Create("box")->AddComponent<HideShowBox>();
    box->onlyTriggerAToggle(); // nothing set: nothing happens
    box->whatToHide = panel;
    auto* toggle = GameObject::Create("toggle")->AddComponent<ui::Toggle>();
    toggle->setIsOn(true);
    box->toggle = toggle;
    box->onlyTriggerAToggle();
    EXPECT_FALSE(toggle->isOn());
    // The argument is the state to give the target, so false hides it.
    box->hideGameObject(false);
    EXPECT_FALSE(panel->activeSelf());
    toggle->setIsOn(true);
    box->onlyTriggerAToggle(); // the target is hidden: the toggle stays
    EXPECT_TRUE(toggle->isOn());
    box->hideGameObject(true);
    EXPECT_TRUE(panel->activeSelf());
    box->onlyHide();
    EXPECT_FALSE(panel->activeSelf());
    box->onlyHide();
    EXPECT_FALSE(panel->activeSelf());
}
