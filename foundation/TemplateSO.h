#pragma once

#include "engine/Color.h"
#include "engine/Prefab.h"
#include "engine/scene2d/SpriteLibrary.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The presentation material the code picks by index or by name: view templates, pictures, colours, materials
// and particle effects. The pictures and colours come from the art manifest; the templates and effects are
// set by the views that build them. An array indexed by an enumeration has one entry per member, in member
// order: a picture the manifest does not give is the visible placeholder, reported once when loading, and an
// index outside an array gives the placeholder too (reported once per array).
class TemplateSO {
public:
    // The pictures of one kind of ground's natural features.
    struct NaturalStructure {
        std::string name;
        std::vector<engine::Sprite> treeSprite;
        std::vector<engine::Sprite> mountainSprite;
        std::vector<engine::Sprite> foodSprite;
        std::vector<engine::Sprite> bgSlotSprite;
        engine::Sprite SlotSprite;
        engine::Sprite EmptySlotSprite;
    };

    // View templates.
    engine::Prefab slotsView;
    std::vector<engine::Prefab> structureViews; // by STRUCTURE_NAMES
    engine::Prefab miniPlanetView;
    std::vector<engine::Prefab> cloudView; // by the planet's cycle - 1
    engine::Prefab windView;
    engine::Prefab miniSunView;
    engine::Prefab civView;
    engine::Prefab missileTemplate;
    engine::Prefab canonBallTemplate;
    engine::Prefab laserTemplate;
    engine::Prefab interestPoint;
    engine::Prefab civMenuButton;
    engine::Prefab feedBackResource;
    engine::Prefab BonusResource;
    engine::Prefab bubbleText;
    engine::Prefab resourceBloc;
    engine::Prefab civViewBackToMenuView;
    engine::Prefab solarSystemElement;
    std::vector<engine::Prefab> templateTool;     // by tool
    std::vector<engine::Prefab> AnimalsTemplate;  // by GROUND_TYPE

    // Pictures.
    engine::Sprite menuBackSprite;
    engine::Sprite civColorEmpty;
    engine::Sprite civColorFilled;
    engine::Sprite structureDuringBuildSprite;
    std::vector<engine::Sprite> menuSlotSprites; // by CIRCLE_MENU_BUTTON_TYPES
    std::vector<engine::Sprite> slotResourceIcons;
    std::vector<engine::Sprite> atmosphere;
    std::vector<engine::Sprite> npcHandSprites; // by CIV_TYPES
    std::vector<engine::Sprite> npcBodySprites; // by CIV_TYPES
    std::vector<engine::Sprite> spriteTool;     // by tool
    std::vector<engine::Sprite> recipeSpriteForStructure;
    std::vector<engine::Sprite> bigSpriteFaction; // by CIV_TYPES
    std::vector<engine::Sprite> bigIconFaction;   // by CIV_TYPES
    std::vector<engine::Sprite> bigSlotSprite;    // by GROUND_TYPE
    std::vector<engine::Sprite> concretionSprites;
    std::vector<engine::Sprite> resourcesIcons;   // by RESOURCE_TYPES
    std::vector<engine::Sprite> miniPlanet;       // by PLANET_MATRICE_TYPE
    std::vector<engine::Sprite> miniPlanetShadow; // by PLANET_MATRICE_TYPE
    std::vector<engine::Sprite> researchBackground;
    std::vector<engine::Sprite> researchIcon; // by RESEARCH_TYPES
    std::vector<engine::Sprite> menuHomeResourceIcon;
    std::vector<engine::Sprite> solarSystemElementSprites; // by SOLAR_SYSTEM_BACKRGOUND_ELEMENT
    std::vector<engine::Sprite> spaceSuit;
    std::vector<engine::Sprite> tutoSprite; // by TUTO_TYPES
    std::vector<engine::Sprite> scenarioObjectiveSprite; // by VICTORY_OPTION bit index
    std::vector<engine::Sprite> tagSprite;               // by PLANET_TAGS bit index
    std::vector<engine::Sprite> scenarioIcon;            // by SCENARIO_NAME
    std::vector<engine::Sprite> scenarioIconCompleted;   // by SCENARIO_NAME
    std::vector<engine::Sprite> rankIcon;                // by RANK
    std::vector<engine::Sprite> achievementIcons;        // by ACHIEVEMENTS

    // Colours.
    std::vector<engine::Color> primaryResourceColor; // by RESOURCE_TYPES
    std::vector<engine::Color> secondaryResourceColor;
    std::vector<engine::Color> atmosphereColor; // by PLANET_GRAPHICAL_PRESET

    // Materials: how a sprite is painted.
    engine::SpriteMaterial defaultSpriteMaterial;
    engine::SpriteMaterial whiteSpriteMaterial;
    engine::SpriteMaterial redSpriteMaterial;
    engine::SpriteMaterial orangeSpriteMaterial;
    engine::SpriteMaterial greenSpriteMaterial;
    engine::SpriteMaterial greenSoftSpriteMaterial;
    engine::SpriteMaterial yellowSpriteMaterial;
    engine::SpriteMaterial blueSpriteMaterial;
    engine::SpriteMaterial lineMaterial;

    // Particle effects.
    std::vector<engine::Prefab> missileExplodEffect; // by PROJECTILE_TYPES
    engine::Prefab planetExplodEffect;
    std::vector<engine::Prefab> asteroidExplodEffect; // by ASTEROID_TYPES
    std::vector<engine::Prefab> GfxParticuleSystem;   // by GFX_TYPE

    std::vector<NaturalStructure> naturalStructures; // by GROUND_TYPE

    // Every array at its size, filled with placeholders; the materials set.
    TemplateSO();

    // Loads the manifest's pictures into the sprite library, then fills the pictures and colours. False (and
    // an error) when the manifest cannot be read; everything then stays a placeholder.
    bool LoadFromManifest(const std::string& manifestPath, const std::string& contentRoot);
    // The shipped manifest: the content folder's "art/manifest.json".
    bool LoadDefault();

    // The entry of an array at an index; the placeholder outside it (reported once per array).
    engine::Sprite sprite(const std::vector<engine::Sprite>& array, int32_t index) const;
    engine::Color color(const std::vector<engine::Color>& array, int32_t index) const;
    // A picture array of the manifest that is not one of the fields above (views look theirs up by name).
    const std::vector<engine::Sprite>& pictures(std::string_view arrayName) const;

private:
    void report(const void* array, const std::string& what) const;
    std::map<std::string, std::vector<engine::Sprite>, std::less<>> extra_;
    std::vector<engine::Sprite> none_;
    mutable std::set<const void*> reported_;
};
