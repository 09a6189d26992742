/*
 * Renders one fixed scene of widgets in software and compares the pixels with a stored image, once
 * for each screen size in the list at the end. The fixture starts a headless application and loads
 * the sprites, which the scene builder then looks up by name and index. The test body runs one
 * frame over that scene, records it into a draw list, draws the list on a software canvas and
 * hands the canvas to the comparison. Sprites, sheets, screen and text measurer are shared global
 * state, so teardown puts them back for the next case.
 */
#if TERRAMUND_UI_SCREENSHOTS

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/scene2d/RenderPass.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSheets.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/StoredImage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

// The widget scene drawn by the software renderer at a phone's and a desktop's size, compared with stored
// images. Set TERRAMUND_UPDATE_IMAGES=1 to write the stored images again after a deliberate change to how
// the widgets look; the test never rewrites them on its own.

namespace {

// Anchors the object to a single point of its parent, with the position measured from there to the
// pivot. With anchor {0.5, 1}, pivot {0.5, 1} and y of -24, the top edge sits 24 below the
// parent's top. The parent is dereferenced, so it may not be null.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = CreateUIObject(name, parent->transform());
    RectOf(*go)->Place(anchor, position, size, pivot);
    return go;
}

// The label stretches with its parent, so the parent's size decides how much room the text has to
// wrap in.
Text* Label(GameObject* parent, const std::string& text, float size, TextAnchor align = TextAnchor::MiddleLeft) {
    GameObject* go = CreateUIObject("Label", parent->transform());
    RectOf(*go)->Stretch({12, 4}, {12, 4});
    auto* t = go->AddComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(align);
    return t;
}

// Sliced drawing keeps the frame's corners at their own size while the middle stretches, so one
// sprite serves boxes of different shapes.
Image* Framed(GameObject* go, const char* sprite, Color tint = Color::white()) {
    auto* img = go->AddComponent<Image>();
    img->setSprite(sprite);
    img->type = Image::Type::Sliced;
    img->setColor(tint);
    return img;
}

// Every kind of widget on one panel that fits a portrait phone and a landscape desktop alike.
void BuildScene() {
    GameObject* root = CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* backdrop = Node("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectOf(*backdrop)->Stretch();
    backdrop->AddComponent<Image>()->setColor({0.05f, 0.07f, 0.12f, 1});

    // The blocks are placed by hand at fixed distances from the panel's edges, so a taller one can
    // run into its neighbour. The grid ends 1170 below the top and the chart begins at 1400 - 224
    // = 1176, which leaves 6 between them.
    GameObject* panel = Node("Panel", root, {0.5f, 0.5f}, {0, 0}, {780, 1400});
    Framed(panel, "ui/panel_dark");

    GameObject* title = Node("Title", panel, {0.5f, 1}, {0, -24}, {740, 110}, {0.5f, 1});
    Text* t = Label(title, "<b>Terramund</b>  Мир  世界  <color=#55CC55>惑星</color>\n<size=26><i>rich text</i>, "
                           "<color=#FF0000>red</color> and <color=#FFFFFF80>faded</color></size>",
                    40, TextAnchor::MiddleCenter);
    t->setColor({1, 0.95f, 0.8f, 1});

    // Resource rows: linked amounts with their icons, wrapped in a column.
    GameObject* rows = Node("Rows", panel, {0.5f, 1}, {0, -140}, {740, 240}, {0.5f, 1});
    auto* v = rows->AddComponent<VerticalLayoutGroup>();
    v->spacing = 6;
    const char* texts[] = {
        "<link=ENCYCLOPEDIA-RESOURCES-WOOD>120<sprite=\"icons_ressources\" index=0></link> "
        "<link=ENCYCLOPEDIA-RESOURCES-STONE>45<sprite=\"icons_ressources\" index=1></link> "
        "<color=#FF0000><link=ENCYCLOPEDIA-RESOURCES-IRON>3k<sprite=\"icons_ressources\" index=2></link></color>",
        "<align=center>Le gisement de <b>fer</b> s'épuise : il reste <size=34>12</size> jours</align>",
        "我们的星球很美丽，资源丰富。惑星の資源は豊かです。 <sprite=\"icons_ressources\" index=4>",
    };
    for (const char* text : texts) {
        GameObject* row = CreateUIObject("Row", rows->transform());
        Framed(row, "ui/panel_inset", {0.45f, 0.5f, 0.62f, 1});
        // This compares pointers, not characters: text is a copy of the array's own entry, so it
        // matches for the third row alone. The heights with two gaps come to 60 + 60 + 96 + 12 =
        // 228 of the 240 available. The third text has 25 full-width characters, about 700 wide at
        // size 28, and the extra height leaves room for a second line.
        row->AddComponent<LayoutElement>()->preferredHeight = text == texts[2] ? 96 : 60;
        Label(row, text, 28);
    }

    // Buttons: normal, pressed and disabled.
    const char* looks[] = {"ui/button_normal", "ui/button_pressed", "ui/button_disabled"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -250, 0 and 250, so buttons 220 wide stand 30 apart.
        GameObject* b = Node("Button" + std::to_string(i), panel, {0.5f, 1}, {-250.0f + 250.0f * i, -430}, {220, 70});
        Framed(b, looks[i]);
        // The looks come from the sprites alone, as no pointer event is sent: the middle button is
        // drawn pressed but stays interactable.
        b->AddComponent<Button>()->setInteractable(i != 2);
        Label(b, i == 0 ? "Build" : i == 1 ? "Строить" : "建造", 30, TextAnchor::MiddleCenter);
    }

    // A toggle on and off, a slider, and gauges: ring, pie and bar.
    for (int i = 0; i < 2; ++i) {
        GameObject* tg = Node("Toggle" + std::to_string(i), panel, {0.5f, 1}, {-300.0f + 120.0f * i, -530}, {96, 52});
        tg->AddComponent<Image>()->setSprite(i == 0 ? "ui/toggle_on" : "ui/toggle_off");
        // The state is set to agree with the sprite picked by hand on the line above.
        tg->AddComponent<Toggle>()->setIsOnWithoutNotify(i == 0);
    }
    GameObject* slider = Node("Slider", panel, {0.5f, 1}, {150, -530}, {380, 24});
    Framed(slider, "ui/slider_track");
    auto* s = slider->AddComponent<Slider>();
    GameObject* fill = Node("Fill", slider, {0, 0}, {0, 0}, {0, 0});
    Framed(fill, "ui/slider_fill");
    GameObject* handle = Node("Handle", slider, {0, 0}, {0, 0}, {48, 48});
    handle->AddComponent<Image>()->setSprite("ui/slider_handle");
    // Both rects are handed over before the value is set, so 0.65 is applied with the fill and the
    // handle in place.
    s->setFillRect(RectOf(*fill));
    s->setHandleRect(RectOf(*handle));
    s->setValueWithoutNotify(0.65f);

    GameObject* ringFrame = Node("Ring", panel, {0.5f, 1}, {-290, -650}, {128, 128});
    ringFrame->AddComponent<Image>()->setSprite("ui/xp_ring_frame");
    GameObject* ring = Node("RingFill", ringFrame, {0.5f, 0.5f}, {0, 0}, {128, 128});
    auto* ringImg = ring->AddComponent<Image>();
    ringImg->setSprite("ui/xp_ring_fill");
    ringImg->type = Image::Type::Filled;
    ringImg->setFillAmount(0.7f);
    GameObject* pie = Node("Pie", panel, {0.5f, 1}, {-130, -650}, {110, 110});
    auto* pieImg = pie->AddComponent<Image>();
    pieImg->setSprite("ui/hold_gauge");
    pieImg->setColor({0.9f, 0.6f, 0.2f, 1});
    pieImg->type = Image::Type::Filled;
    pieImg->setFillAmount(0.35f);
    GameObject* bar = Node("Bar", panel, {0.5f, 1}, {160, -650}, {380, 30});
    bar->AddComponent<Image>()->setColor({0.2f, 0.2f, 0.25f, 1});
    GameObject* barFill = Node("BarFill", bar, {0.5f, 0.5f}, {0, 0}, {380, 30});
    auto* barImg = barFill->AddComponent<Image>();
    barImg->setColor({0.3f, 0.8f, 0.4f, 1});
    barImg->type = Image::Type::Filled;
    barImg->fillMethod = FillMethod::Horizontal;
    // Filled horizontally, 0.4 covers 152 of the bar's 380.
    barImg->setFillAmount(0.4f);

    // A drop-down's caption, a text box holding a player's markup (shown as typed).
    GameObject* dd = Node("Dropdown", panel, {0.5f, 1}, {-190, -760}, {360, 60});
    Framed(dd, "ui/panel_inset", {0.45f, 0.5f, 0.62f, 1});
    auto* dropdown = dd->AddComponent<Dropdown>();
    // The caption label starts empty and is attached first; adding the options then writes option
    // 0 into it, markup included. The list is never opened here.
    dropdown->setCaptionText(Label(dd, "", 28));
    dropdown->AddOptions(std::vector<std::string>{"<color=#55CC55>Bois</color> + 2<sprite=\"icons_ressources\" index=0>"});
    GameObject* box = Node("Sign", panel, {0.5f, 1}, {190, -760}, {360, 60});
    Framed(box, "ui/panel_inset", {0.45f, 0.5f, 0.62f, 1});
    auto* field = box->AddComponent<InputField>();
    field->setTextComponent(Label(box, "", 28));
    field->setText("<b>Pirate</b> base");

    // A scroll view part way down a list, clipped by its viewport.
    GameObject* view = Node("Scroll", panel, {0.5f, 1}, {-190, -1000}, {360, 340});
    Framed(view, "ui/panel_dark");
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Node("Content", view, {0, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // The content spans the view's width along its top edge, and its height comes from the layout
    // group and the fitter: 12 x 56 + 11 x 4 = 716.
    RectOf(*content)->setAnchors({0, 1}, {1, 1});
    content->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    content->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 12; ++i) {
        GameObject* row = CreateUIObject("Entry", content->transform());
        row->AddComponent<Image>()->setColor(i % 2 ? Color{0.25f, 0.3f, 0.4f, 1} : Color{0.3f, 0.36f, 0.48f, 1});
        row->AddComponent<LayoutElement>()->preferredHeight = 56;
        Label(row, "Entry " + std::to_string(i + 1), 26);
    }
    scroll->setContent(RectOf(*content));
    // 1 is the top and 0 the bottom. Of 716 - 340 = 376 to scroll, 0.4 lies above the view, about
    // 150, so the view's top edge cuts through Entry 3. The request is made before any layout and
    // waits for the sizes.
    scroll->setVerticalNormalizedPositionWithoutNotify(0.6f);

    // A grid of icons.
    GameObject* grid = Node("Grid", panel, {0.5f, 1}, {190, -1000}, {360, 340});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Twelve icons fit as three rows of four: 4 x 80 + 3 x 12 = 356 of 360 wide, and 264 of 340
    // high.
    g->setCellSize({80, 80});
    g->spacing = {12, 12};
    g->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 12; ++i) {
        GameObject* cell = CreateUIObject("Icon", grid->transform());
        // The remainder keeps the index within the five pictures registered in SetUp, so the sixth
        // icon is the first picture again.
        cell->AddComponent<Image>()->setSprite(SpriteSheets::Get("icons_ressources", i % 5));
    }

    // A chart of two series.
    GameObject* chartObject = Node("Chart", panel, {0.5f, 0}, {0, 24}, {740, 200}, {0.5f, 0});
    auto* chart = chartObject->AddComponent<LineChart>();
    chart->xMax = 30;
    chart->yMax = 100;
    chart->labelSize = 20;
    chart->AddSeries("Population", {0.4f, 0.9f, 0.4f, 1}).points = {{0, 5}, {8, 30}, {16, 45}, {24, 80}, {30, 95}};
    // The reference matters: the legend and points set through it must reach the chart's own
    // series, not a copy.
    auto& level = chart->AddSeries("Level", {1, 0.7f, 0.2f, 1});
    level.legend = "Niveau";
    level.points = {{0, 10}, {15, 20}, {30, 60}};
}

struct ScreenshotCase {
    // Both numbers also go into the stored image's name, so a changed size is compared with a
    // different image.
    int width, height;
};

class UiScreenshot : public ::testing::TestWithParam<ScreenshotCase> {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        app = std::make_unique<Application>(std::make_unique<HeadlessBackend>());
        // A failed load ends SetUp here and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(SpriteLibrary::LoadManifest(std::string(TERRAMUND_CONTENT_DIR) + "/art/manifest.json",
                                                TERRAMUND_CONTENT_DIR));
        // The order gives each picture its index in the rich text and the grid: index=0 is wood,
        // index=2 iron. Reordering the names changes the image.
        SpriteSheets::RegisterNames("icons_ressources",
                                    {"resource/WOOD", "resource/STONE", "resource/IRON", "resource/GOLD", "resource/DIAMOND"});
    }
    void TearDown() override {
        // The application goes first, while the sprites and sheets its scene used are still
        // registered.
        app.reset();
        SpriteSheets::Clear();
        SpriteLibrary::ForgetTextures();
        SpriteLibrary::Clear();
        Screen::Reset();
        // The measurer in use came from a renderer owned by the test's local canvas, which is
        // already destroyed at this point.
        Text::UseRendererMeasurer(nullptr);
        Debug::SetEcho(true);
    }
    std::unique_ptr<Application> app;
};

} // namespace

TEST_P(UiScreenshot, TheWidgetSceneMatchesTheStoredImage) {
    const ScreenshotCase c = GetParam();
    SoftwareCanvas canvas(c.width, c.height);
    ASSERT_TRUE(canvas.ok());
    ASSERT_TRUE(canvas.renderer().text().ok());
    BuildScene();
    // Recording reads the scene as it stands, so a frame has to run first to lay it out.
    app->RunFrame(1.0f / 60.0f);
    DrawList list;
    // Twice: the first records with the renderer's measurer in place, so the second is what a steady frame draws.
    for (int i = 0; i < 2; ++i) {
        // Without this the list would hold the scene twice, and half-transparent parts such as the
        // faded text would be blended over themselves.
        list.clear();
        RenderPass::Record(list, &canvas.renderer());
    }
    canvas.render(list);
    // The textures belong to this canvas's renderer, so they are dropped while it still exists;
    // the next case draws with another one.
    SpriteLibrary::ForgetTextures();

    const std::string name = "ui_widgets_" + std::to_string(c.width) + "x" + std::to_string(c.height);
    imagetest::ExpectMatchesStoredImage(canvas, name, "the widget scene");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, UiScreenshot, ::testing::Values(ScreenshotCase{540, 960}, ScreenshotCase{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             // Names the cases by size, such as 540x960, where the default would
                             // be a bare index. Test names must be unique, so no size may be
                             // listed twice.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

#endif
