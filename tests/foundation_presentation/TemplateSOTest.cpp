/*
 * Checks the template asset that hands pictures, colours and materials to the views by enum index.
 * The tests look at its array sizes straight after construction, then load either the shipped art
 * manifest or small ones written to a temporary folder, and compare the arrays with the JSON and
 * the captured log. Whatever a manifest does not supply must come out as the placeholder picture
 * or as magenta, with a message in the log, so that a view can draw without checking first.
 */
#include "PresentationTestSupport.h"

#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "foundation/Constants.h"
#include "foundation/TemplateSO.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace engine;
using presentationtest::PresentationTest;

namespace {

const std::string kShipped = std::string(TERRAMUND_CONTENT_DIR) + "/art/manifest.json";

// Counts only the members whose value is not negative, since these alone can serve as an array
// index. An enum with the values -1, 0 and 1 therefore gives 2.
template <class E>
size_t Members() {
    size_t n = 0;
    for (const auto& [name, value] : Constants::members<E>()) n += static_cast<int32_t>(value) >= 0 ? 1 : 0;
    return n;
}

class TemplateSOTest : public PresentationTest {
protected:
    // Returns the full path for the loader. The temporary stream closes at the end of its
    // statement, so the text is on disk by then; a second call with the same name replaces the
    // file.
    std::string write(const char* name, const std::string& text) {
        const std::string dir = ::testing::TempDir() + "/template_so";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + name) << text;
        return dir + "/" + name;
    }
};

} // namespace

TEST_F(TemplateSOTest, EveryEnumeratedArrayHasOneEntryPerMember) {
    // No manifest is loaded here: the sizes have to be right from construction on, so that an
    // index taken from an enum is valid even if loading fails later.
    const TemplateSO t;
    // Most expected sizes are counted from an enum, so adding a member without growing its array
    // fails here. Literal sizes belong to arrays that this table ties to no enum, and
    // slotResourceIcons holds one entry fewer than there are resource types.
    struct Case {
        const char* name;
        size_t size;
        size_t expected;
    } cases[] = {
        {"npcBodySprites", t.npcBodySprites.size(), Members<Constants::CIV_TYPES>()},
        {"npcHandSprites", t.npcHandSprites.size(), Members<Constants::CIV_TYPES>()},
        {"bigSpriteFaction", t.bigSpriteFaction.size(), Members<Constants::CIV_TYPES>()},
        {"bigIconFaction", t.bigIconFaction.size(), Members<Constants::CIV_TYPES>()},
        {"bigSlotSprite", t.bigSlotSprite.size(), Members<Constants::GROUND_TYPE>()},
        {"resourcesIcons", t.resourcesIcons.size(), Members<Constants::RESOURCE_TYPES>()},
        {"slotResourceIcons", t.slotResourceIcons.size(), Members<Constants::RESOURCE_TYPES>() - 1},
        {"miniPlanet", t.miniPlanet.size(), Members<Constants::PLANET_MATRICE_TYPE>()},
        {"miniPlanetShadow", t.miniPlanetShadow.size(), Members<Constants::PLANET_MATRICE_TYPE>()},
        {"researchIcon", t.researchIcon.size(), Members<Constants::RESEARCH_TYPES>()},
        {"solarSystemElementSprites", t.solarSystemElementSprites.size(),
         Members<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>()},
        {"tutoSprite", t.tutoSprite.size(), Members<Constants::TUTO_TYPES>()},
        {"scenarioIcon", t.scenarioIcon.size(), Members<Constants::SCENARIO_NAME>()},
        {"scenarioIconCompleted", t.scenarioIconCompleted.size(), Members<Constants::SCENARIO_NAME>()},
        {"rankIcon", t.rankIcon.size(), Members<Constants::RANK>()},
        {"achievementIcons", t.achievementIcons.size(), Members<Constants::ACHIEVEMENTS>()},
        {"tagSprite", t.tagSprite.size(), Members<Constants::PLANET_TAGS>()},
        {"scenarioObjectiveSprite", t.scenarioObjectiveSprite.size(), Members<Constants::VICTORY_OPTION>()},
        {"menuSlotSprites", t.menuSlotSprites.size(), Members<Constants::CIRCLE_MENU_BUTTON_TYPES>()},
        {"atmosphere", t.atmosphere.size(), Members<Constants::PLANET_GRAPHICAL_PRESET>()},
        {"spriteTool", t.spriteTool.size(), 13},
        {"spaceSuit", t.spaceSuit.size(), 2},
        {"recipeSpriteForStructure", t.recipeSpriteForStructure.size(), 8},
        {"menuHomeResourceIcon", t.menuHomeResourceIcon.size(), 12},
        {"primaryResourceColor", t.primaryResourceColor.size(), Members<Constants::RESOURCE_TYPES>()},
        {"atmosphereColor", t.atmosphereColor.size(), Members<Constants::PLANET_GRAPHICAL_PRESET>()},
        {"naturalStructures", t.naturalStructures.size(), Members<Constants::GROUND_TYPE>()},
        {"structureViews", t.structureViews.size(), Members<Constants::STRUCTURE_NAMES>()},
        {"GfxParticuleSystem", t.GfxParticuleSystem.size(), Members<Constants::GFX_TYPE>()},
        {"missileExplodEffect", t.missileExplodEffect.size(), Members<Constants::PROJECTILE_TYPES>()},
        {"asteroidExplodEffect", t.asteroidExplodEffect.size(), Members<Constants::ASTEROID_TYPES>()},
        {"templateTool", t.templateTool.size(), 6},
    };
    // The array's name is added to the message because all the cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
    EXPECT_EQ(t.naturalStructures[0].name, "FERTILE");
    EXPECT_EQ(t.whiteSpriteMaterial.look, Look::WhiteSilhouette);
    EXPECT_EQ(t.redSpriteMaterial.look, Look::ColorSilhouette);
    EXPECT_EQ(t.defaultSpriteMaterial, SpriteMaterial{});
}

TEST_F(TemplateSOTest, TheShippedManifestFillsThePicturesInMemberOrder) {
    TemplateSO t;
    ASSERT_TRUE(t.LoadFromManifest(kShipped, TERRAMUND_CONTENT_DIR));
    // Every picture the manifest lists for an array lands at its member's index, and names a real file.
    std::ifstream in(kShipped);
    // The file is parsed a second time, independently of the loader, so its contents can serve as
    // the expected values.
    const nlohmann::json doc = nlohmann::json::parse(in);
    // Pairs a key under "arrays" with the member it must fill. Pointers into t are enough, since t
    // outlives the table.
    struct Field {
        const char* name;
        const std::vector<Sprite>* field;
    } fields[] = {
        {"resourcesIcons", &t.resourcesIcons},     {"researchIcon", &t.researchIcon},
        {"tagSprite", &t.tagSprite},               {"scenarioIcon", &t.scenarioIcon},
        {"scenarioIconCompleted", &t.scenarioIconCompleted}, {"rankIcon", &t.rankIcon},
        {"achievementIcons", &t.achievementIcons}, {"tutoSprite", &t.tutoSprite},
        {"menuSlotSprites", &t.menuSlotSprites},   {"menuHomeResourceIcon", &t.menuHomeResourceIcon},
        {"recipeSpriteForStructure", &t.recipeSpriteForStructure},
        {"scenarioObjectiveSprite", &t.scenarioObjectiveSprite},
        {"npcBodySprites", &t.npcBodySprites},     {"npcHandSprites", &t.npcHandSprites},
        {"bigSpriteFaction", &t.bigSpriteFaction}, {"bigIconFaction", &t.bigIconFaction},
        {"spaceSuit", &t.spaceSuit},               {"spriteTool", &t.spriteTool},
        {"researchBackground", &t.researchBackground},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        // This has to be an ASSERT: doc is const, and reading an absent key from a const json
        // object is undefined. The size check below likewise protects the indexing in the loop.
        ASSERT_TRUE(doc["arrays"].contains(f.name));
        const auto& items = doc["arrays"][f.name]["items"];
        ASSERT_EQ(items.size(), f.field->size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(SpriteLibrary::Name((*f.field)[i]), items[i].get<std::string>());
            EXPECT_FALSE(SpriteLibrary::IsMissing((*f.field)[i]));
            EXPECT_TRUE(std::filesystem::exists(SpriteLibrary::Path((*f.field)[i])));
        }
    }
    // The loop compares positions only. These two look up a known enum member by its value, so a
    // manifest whose items were listed in a different order than the enum would fail here.
    EXPECT_EQ(SpriteLibrary::Name(t.resourcesIcons[static_cast<size_t>(Constants::RESOURCE_TYPES::GOLD)]), "resource/GOLD");
    EXPECT_EQ(SpriteLibrary::Name(t.npcBodySprites[static_cast<size_t>(Constants::CIV_TYPES::PENGUIN)]),
              "species/PENGUIN/body");
    // Colours are plain lists under "colors", without the "items" level that the picture arrays
    // have.
    EXPECT_EQ(t.primaryResourceColor[0], *Color::FromHex(doc["colors"]["primaryResourceColor"][0].get<std::string>()));
    // The manifest's own extra arrays stay reachable by name.
    EXPECT_EQ(t.pictures("toolTemplates").size(), doc["arrays"]["toolTemplates"]["items"].size());
    EXPECT_TRUE(t.pictures("no such array").empty());
}

TEST_F(TemplateSOTest, WhatTheManifestLacksIsAPlaceholderReportedOnce) {
    const std::string path = write("partial.json", R"({
        "images": {"resource/WOOD": {"path": "art/wood.svg", "size": [96, 96]}},
        "arrays": {"resourcesIcons": {"items": ["resource/WOOD", "", "resource/NOT_DRAWN"]},
                   "menuBackSprite": {"items": ["resource/WOOD"]}},
        "colors": {"atmosphereColor": ["#102030", "not a colour"]},
        "naturalStructures": {"FERTILE": {"treeSprite": ["resource/WOOD"], "SlotSprite": "resource/WOOD"}}})");
    TemplateSO t;
    log.clear();
    // An incomplete manifest still loads successfully; its gaps show up only in the log and as
    // placeholders.
    ASSERT_TRUE(t.LoadFromManifest(path, "/content"));
    const Sprite placeholder = SpriteLibrary::Placeholder();
    EXPECT_EQ(SpriteLibrary::Name(t.resourcesIcons[0]), "resource/WOOD");
    EXPECT_EQ(t.resourcesIcons[1], placeholder);
    // This name is listed in the array but has no entry under "images", so the sprite counts as
    // missing and the log names it.
    EXPECT_TRUE(SpriteLibrary::IsMissing(t.resourcesIcons[2]));
    for (size_t i = 3; i < t.resourcesIcons.size(); ++i) EXPECT_EQ(t.resourcesIcons[i], placeholder);
    // A field for a single picture is also written under "arrays" in the manifest, as a list with
    // one item.
    EXPECT_EQ(SpriteLibrary::Name(t.menuBackSprite), "resource/WOOD");
    EXPECT_EQ(t.civColorEmpty, placeholder);
    // The hex digits become fractions of 255: 10, 20 and 30 are 16, 32 and 48, and alpha is 1 when
    // none is given. Text that is no colour turns into magenta, as the next line shows.
    EXPECT_EQ(t.atmosphereColor[0], (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f}));
    EXPECT_EQ(t.atmosphereColor[1], (Color{1.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(SpriteLibrary::Name(t.naturalStructures[0].SlotSprite), "resource/WOOD");
    // Gaps are filled one field at a time: FERTILE has an entry without this picture, while the
    // second kind of ground has no entry at all.
    EXPECT_EQ(t.naturalStructures[0].EmptySlotSprite, placeholder);
    EXPECT_EQ(t.naturalStructures[1].SlotSprite, placeholder);
    const auto errors = log.texts(LogLevel::Error);
    const std::string where = "The art manifest \"" + path + "\"";
    // Requires the whole line to match and to occur exactly once, so a repeated report fails just
    // as a missing one does.
    auto has = [&](const std::string& line) { return std::count(errors.begin(), errors.end(), line) == 1; };
    // Three is the number of items in the list, and it includes resource/NOT_DRAWN, which has no
    // image. For the colours below, the unreadable text is not counted: two are listed but only 1
    // of the 5 is given.
    EXPECT_TRUE(has(where + " gives 3 of the 33 pictures of TemplateSO.resourcesIcons: the others are placeholders"));
    EXPECT_TRUE(has(where + " gives 0 of the 16 pictures of TemplateSO.npcBodySprites: the others are placeholders"));
    EXPECT_TRUE(has(where + " gives no picture for TemplateSO.civColorEmpty: it is a placeholder"));
    EXPECT_TRUE(has(where + " gives 1 of the 5 colours of TemplateSO.atmosphereColor: the others are magenta"));
    // Only FERTILE has an entry, and the other 13 kinds of ground share one message instead of
    // getting a line each.
    EXPECT_TRUE(has(where + " gives no natural-feature pictures for 13 kinds of ground: they are placeholders"));
    EXPECT_TRUE(has("Missing picture \"resource/NOT_DRAWN\": drawn as a placeholder"));
    // Loading again reports nothing new.
    log.clear();
    ASSERT_TRUE(t.LoadFromManifest(path, "/content"));
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(TemplateSOTest, AnIndexOutsideAnArrayGivesThePlaceholderNeverACrash) {
    TemplateSO t;
    log.clear();
    // Both 99 and -1 are refused: sprite() checks the two ends of the range. color() does the same
    // for colours, where index 7 lies beyond the five entries.
    EXPECT_EQ(t.sprite(t.rankIcon, 99), SpriteLibrary::Placeholder());
    EXPECT_EQ(t.sprite(t.rankIcon, -1), SpriteLibrary::Placeholder());
    EXPECT_EQ(t.color(t.atmosphereColor, 7), (Color{1.0f, 0.0f, 1.0f, 1.0f}));
    // Three bad reads leave two messages, since 99 and -1 concern the same array.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u); // once per array
    EXPECT_EQ(t.sprite(t.rankIcon, 2), t.rankIcon[2]);
}

TEST_F(TemplateSOTest, AnUnreadableManifestLeavesPlaceholdersThatStillDraw) {
    TemplateSO t;
    // A syntax error has to come back as false and not as an exception; the absent file on the
    // next line is handled in the same way.
    EXPECT_FALSE(t.LoadFromManifest(write("broken.json", "{ broken"), "/content"));
    EXPECT_FALSE(t.LoadFromManifest(::testing::TempDir() + "/nowhere.json", "/content"));
    EXPECT_EQ(t.resourcesIcons[5], SpriteLibrary::Placeholder());
    // A placeholder draws as a visible picture.
    auto* cam = GameObject::Create("cam")->AddComponent<scene2d::Camera>();
    // The icon is given no position of its own, so the camera is moved back along z to have it in
    // view.
    cam->transform()->setPosition({0.0f, 0.0f, -10.0f});
    GameObject::Create("icon")->AddComponent<SpriteRenderer>()->setSprite(t.resourcesIcons[5]);
    frames(1);
    // Nothing else in the scene draws, so a single command means that the placeholder was
    // submitted. Its texture must be set, or the command would show no picture.
    ASSERT_EQ(backend->drawList().size(), 1u);
    EXPECT_TRUE(backend->drawList().commands()[0].texture);
}

// The shipped art covers every picture the views reach through the template asset: loading it reports nothing.
TEST_F(TemplateSOTest, TheShippedManifestLeavesNoPlaceholder) {
    // This local capture hides the fixture's member of the same name. It exists before the load,
    // so it catches whatever the load reports.
    LogCapture log;
    TemplateSO t;
    ASSERT_TRUE(t.LoadFromManifest(kShipped, TERRAMUND_CONTENT_DIR));
    // Comparing with an empty list, instead of asking for empty(), makes a failure print the
    // messages themselves.
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{});
    // Every kind of ground needs at least one tree picture and a slot picture of its own. The name
    // in the trace tells which kind fell short.
    for (const TemplateSO::NaturalStructure& n : t.naturalStructures) {
        SCOPED_TRACE(n.name);
        EXPECT_FALSE(n.treeSprite.empty());
        EXPECT_FALSE(SpriteLibrary::IsMissing(n.SlotSprite));
    }
}
