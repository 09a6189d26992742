/*
 * Keeps the game's shared pictures, colours and materials and fills them from a JSON art manifest.
 * The constructor sizes the arrays and puts placeholders in them, so they can be indexed before a
 * load. LoadFromManifest has SpriteLibrary read the manifest, parses the same file again for its
 * arrays and colours, and resolves names into fields through tables of name, field and size.
 * Arrays without a field of their own go to a map that pictures() searches. Loading and the
 * lookups by index share one set of reported array addresses, which limits the log to one message
 * per array.
 */
#include "foundation/TemplateSO.h"

#include "engine/Debug.h"
#include "engine/platform/TextResources.h"
#include "foundation/Constants.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

using engine::Sprite;
using engine::SpriteLibrary;

// Entries an array indexed by an enumeration needs: one per member from 0 up (NONE = -1 takes none).
template <class E>
int32_t IndexCount() {
    // Takes the highest value plus one, not the number of members, so a value can be used directly
    // as an index even if the enumeration has gaps: -1, 0, 1, 3 give 4 entries.
    int32_t n = 0;
    for (const auto& [name, value] : Constants::members<E>()) n = std::max(n, static_cast<int32_t>(value) + 1);
    return n;
}

// Entries of an array indexed by the bit of a flag enumeration.
template <class E>
int32_t BitCount() {
    // Counts the members above 0, so a zero flag takes no entry: 0, 1, 2, 4 give 3, for the bit
    // indices 0 to 2. A member combining several bits would add an entry too.
    int32_t n = 0;
    for (const auto& [name, value] : Constants::members<E>()) n += static_cast<int32_t>(value) > 0 ? 1 : 0;
    return n;
}

// Sizes that no enumeration supplies. The picture sizes are used by both the constructor and
// LoadFromManifest, so a change here keeps the two in step.
constexpr int32_t kToolSprites = 13;
constexpr int32_t kToolObjects = 6;
constexpr int32_t kRecipeSprites = 8;
constexpr int32_t kHomeResourceIcons = 12;
constexpr int32_t kSpaceSuits = 2;
constexpr int32_t kCloudKinds = 1; // planets with an atmosphere have cycle 1

// Ties a manifest name to the member it fills. The pointers lead into the object being loaded, so
// such a table is built inside each load and must not outlive it.
struct PictureArray {
    const char* name;
    std::vector<Sprite>* field;
    int32_t size; // -1: any size, at least one
};

struct SinglePicture {
    const char* name;
    Sprite* field;
};

struct ColorArray {
    const char* name;
    std::vector<engine::Color>* field;
    int32_t size;
};

// Opaque magenta stands for a colour that was not given or not readable, and answers a colour
// index out of range.
constexpr engine::Color kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};

} // namespace

TemplateSO::TemplateSO() {
    const Sprite placeholder = SpriteLibrary::Placeholder();
    // Makes at least one entry even for a count of 0, so the first element exists.
    auto sized = [&](std::vector<Sprite>& v, int32_t n) { v.assign(static_cast<size_t>(std::max(n, 1)), placeholder); };
    sized(menuSlotSprites, IndexCount<Constants::CIRCLE_MENU_BUTTON_TYPES>());
    // One entry fewer than the resource count. The table in LoadFromManifest repeats this - 1, and
    // the two must change together.
    sized(slotResourceIcons, IndexCount<Constants::RESOURCE_TYPES>() - 1);
    sized(atmosphere, IndexCount<Constants::PLANET_GRAPHICAL_PRESET>());
    sized(npcHandSprites, IndexCount<Constants::CIV_TYPES>());
    sized(npcBodySprites, IndexCount<Constants::CIV_TYPES>());
    sized(spriteTool, kToolSprites);
    sized(recipeSpriteForStructure, kRecipeSprites);
    sized(bigSpriteFaction, IndexCount<Constants::CIV_TYPES>());
    sized(bigIconFaction, IndexCount<Constants::CIV_TYPES>());
    sized(bigSlotSprite, IndexCount<Constants::GROUND_TYPE>());
    // An array of open length: one placeholder stands in until the manifest's list decides the
    // size.
    sized(concretionSprites, 1);
    sized(resourcesIcons, IndexCount<Constants::RESOURCE_TYPES>());
    sized(miniPlanet, IndexCount<Constants::PLANET_MATRICE_TYPE>());
    sized(miniPlanetShadow, IndexCount<Constants::PLANET_MATRICE_TYPE>());
    sized(researchBackground, 1);
    sized(researchIcon, IndexCount<Constants::RESEARCH_TYPES>());
    sized(menuHomeResourceIcon, kHomeResourceIcons);
    sized(solarSystemElementSprites, IndexCount<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>());
    sized(spaceSuit, kSpaceSuits);
    sized(tutoSprite, IndexCount<Constants::TUTO_TYPES>());
    sized(scenarioObjectiveSprite, BitCount<Constants::VICTORY_OPTION>());
    sized(tagSprite, BitCount<Constants::PLANET_TAGS>());
    sized(scenarioIcon, IndexCount<Constants::SCENARIO_NAME>());
    sized(scenarioIconCompleted, IndexCount<Constants::SCENARIO_NAME>());
    sized(rankIcon, IndexCount<Constants::RANK>());
    sized(achievementIcons, IndexCount<Constants::ACHIEVEMENTS>());
    menuBackSprite = civColorEmpty = civColorFilled = structureDuringBuildSprite = placeholder;

    primaryResourceColor.assign(static_cast<size_t>(IndexCount<Constants::RESOURCE_TYPES>()), kMissingColor);
    secondaryResourceColor.assign(static_cast<size_t>(IndexCount<Constants::RESOURCE_TYPES>()), kMissingColor);
    atmosphereColor.assign(static_cast<size_t>(IndexCount<Constants::PLANET_GRAPHICAL_PRESET>()), kMissingColor);

    // The views fill the templates and effects; each index has its slot.
    structureViews.resize(static_cast<size_t>(IndexCount<Constants::STRUCTURE_NAMES>()));
    cloudView.resize(kCloudKinds);
    templateTool.resize(kToolObjects);
    // With grounds 0 to 4 the count is 5 and the size 6, which puts the alpha animal at index 5.
    AnimalsTemplate.resize(static_cast<size_t>(IndexCount<Constants::GROUND_TYPE>()) + 1); // the alpha animal last
    missileExplodEffect.resize(static_cast<size_t>(IndexCount<Constants::PROJECTILE_TYPES>()));
    asteroidExplodEffect.resize(static_cast<size_t>(IndexCount<Constants::ASTEROID_TYPES>()));
    GfxParticuleSystem.resize(static_cast<size_t>(IndexCount<Constants::GFX_TYPE>()));

    naturalStructures.resize(static_cast<size_t>(IndexCount<Constants::GROUND_TYPE>()));
    for (size_t i = 0; i < naturalStructures.size(); ++i) {
        NaturalStructure& n = naturalStructures[i];
        // This name is the key LoadFromManifest looks up in the manifest, so it must belong to the
        // ground whose value is i.
        n.name = Constants::getName(static_cast<Constants::GROUND_TYPE>(i));
        // Each list starts with a single placeholder, so element 0 exists before any load.
        n.treeSprite = n.mountainSprite = n.foodSprite = n.bgSlotSprite = {placeholder};
        n.SlotSprite = n.EmptySlotSprite = placeholder;
    }

    // Materials: as drawn, a white hit flash, and one-colour silhouettes; lines blend by alpha.
    using engine::Look;
    defaultSpriteMaterial = {Look::Normal, engine::Color::white(), engine::BlendMode::Alpha};
    whiteSpriteMaterial = {Look::WhiteSilhouette, engine::Color::white(), engine::BlendMode::Alpha};
    redSpriteMaterial = {Look::ColorSilhouette, {1.0f, 0.25f, 0.2f, 1.0f}, engine::BlendMode::Alpha};
    orangeSpriteMaterial = {Look::ColorSilhouette, {1.0f, 0.6f, 0.15f, 1.0f}, engine::BlendMode::Alpha};
    greenSpriteMaterial = {Look::ColorSilhouette, {0.3f, 0.9f, 0.3f, 1.0f}, engine::BlendMode::Alpha};
    greenSoftSpriteMaterial = {Look::ColorSilhouette, {0.7f, 1.0f, 0.7f, 1.0f}, engine::BlendMode::Alpha};
    yellowSpriteMaterial = {Look::ColorSilhouette, {1.0f, 0.9f, 0.25f, 1.0f}, engine::BlendMode::Alpha};
    blueSpriteMaterial = {Look::ColorSilhouette, {0.35f, 0.65f, 1.0f, 1.0f}, engine::BlendMode::Alpha};
    lineMaterial = {Look::Normal, engine::Color::white(), engine::BlendMode::Alpha};
}

void TemplateSO::report(const void* array, const std::string& what) const {
    // insert() tells whether the address is new, and only then is the text logged. An array
    // already reported as short while loading therefore logs nothing when an index later misses
    // it. The address is the identity, so a copy of an array would be reported separately.
    if (reported_.insert(array).second) engine::Debug::LogError(what);
}

bool TemplateSO::LoadDefault() {
    const std::filesystem::path root = engine::TextResources::Root();
    // The content root serves twice: it locates the manifest and is handed on with it as the base
    // folder.
    return LoadFromManifest((root / "art" / "manifest.json").string(), root.string());
}

bool TemplateSO::LoadFromManifest(const std::string& manifestPath, const std::string& contentRoot) {
    // The library has to be loaded first because SpriteLibrary::Find resolves the names below. No
    // field changes until both reads have succeeded, so a false return leaves the arrays as they
    // were.
    if (!SpriteLibrary::LoadManifest(manifestPath, contentRoot)) return false;
    std::ifstream in(manifestPath, std::ios::binary);
    // The false argument turns parse exceptions off; malformed text, or nothing to read because
    // the file did not open, gives a discarded value that the next line tests.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    // One branch is an element and the other a temporary, so the result is a copy whose life the
    // reference extends. The contains() test must precede the brackets, since operator[] on a
    // const object is undefined for a missing key.
    const nlohmann::json& arrays = doc.contains("arrays") && doc["arrays"].is_object() ? doc["arrays"] : nlohmann::json::object();
    const nlohmann::json& colors = doc.contains("colors") && doc["colors"].is_object() ? doc["colors"] : nlohmann::json::object();
    const std::string where = "The art manifest \"" + manifestPath + "\"";
    const Sprite placeholder = SpriteLibrary::Placeholder();

    // The names of a manifest array, or of a plain list.
    auto itemsOf = [](const nlohmann::json& j) -> std::vector<std::string> {
        // Three shapes are accepted: {"items": [...]}, a bare list, and a single string, which
        // becomes a list of one. Anything else gives an empty list.
        const nlohmann::json& list = j.is_object() && j.contains("items") ? j["items"] : j;
        std::vector<std::string> out;
        // An item that is not a string becomes an empty name instead of being dropped, so later
        // pictures keep their index: ["a", null, "b"] gives "a", "", "b".
        if (list.is_array())
            for (const auto& item : list) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
        else if (list.is_string())
            out.push_back(list.get<std::string>());
        return out;
    };
    // Fills an array from names; an empty name or a short list leaves placeholders (reported once).
    auto fill = [&](std::vector<Sprite>& field, const std::vector<std::string>& names, int32_t size, const std::string& what) {
        // A fixed size wins over the list's length; an open one follows the list but is never 0.
        const size_t n = size > 0 ? static_cast<size_t>(size) : std::max<size_t>(names.size(), 1);
        field.assign(n, placeholder);
        // Stops at the shorter of the two. With 10 names for 13 entries, 0 to 9 are looked up and
        // 10 to 12 keep the placeholder; surplus names are ignored.
        for (size_t i = 0; i < n && i < names.size(); ++i)
            if (!names[i].empty()) field[i] = SpriteLibrary::Find(names[i]);
        // For an open size n equals the list's length unless the list is empty, so only an empty
        // list is reported there.
        if (names.size() < n)
            report(&field, where + " gives " + std::to_string(names.size()) + " of the " + std::to_string(n) +
                               " pictures of " + what + ": the others are placeholders");
        else if (size > 0 && names.size() > n)
            report(&field, where + " gives more pictures of " + what + " than it has entries");
    };

    // The sizes repeat those of the constructor, apart from the two open arrays marked -1. A new
    // picture array needs an entry in both places.
    const PictureArray pictures[] = {
        {"menuSlotSprites", &menuSlotSprites, IndexCount<Constants::CIRCLE_MENU_BUTTON_TYPES>()},
        {"slotResourceIcons", &slotResourceIcons, IndexCount<Constants::RESOURCE_TYPES>() - 1},
        {"atmosphere", &atmosphere, IndexCount<Constants::PLANET_GRAPHICAL_PRESET>()},
        {"npcHandSprites", &npcHandSprites, IndexCount<Constants::CIV_TYPES>()},
        {"npcBodySprites", &npcBodySprites, IndexCount<Constants::CIV_TYPES>()},
        {"spriteTool", &spriteTool, kToolSprites},
        {"recipeSpriteForStructure", &recipeSpriteForStructure, kRecipeSprites},
        {"bigSpriteFaction", &bigSpriteFaction, IndexCount<Constants::CIV_TYPES>()},
        {"bigIconFaction", &bigIconFaction, IndexCount<Constants::CIV_TYPES>()},
        {"bigSlotSprite", &bigSlotSprite, IndexCount<Constants::GROUND_TYPE>()},
        {"concretionSprites", &concretionSprites, -1},
        {"resourcesIcons", &resourcesIcons, IndexCount<Constants::RESOURCE_TYPES>()},
        {"miniPlanet", &miniPlanet, IndexCount<Constants::PLANET_MATRICE_TYPE>()},
        {"miniPlanetShadow", &miniPlanetShadow, IndexCount<Constants::PLANET_MATRICE_TYPE>()},
        {"researchBackground", &researchBackground, -1},
        {"researchIcon", &researchIcon, IndexCount<Constants::RESEARCH_TYPES>()},
        {"menuHomeResourceIcon", &menuHomeResourceIcon, kHomeResourceIcons},
        {"solarSystemElementSprites", &solarSystemElementSprites, IndexCount<Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT>()},
        {"spaceSuit", &spaceSuit, kSpaceSuits},
        {"tutoSprite", &tutoSprite, IndexCount<Constants::TUTO_TYPES>()},
        {"scenarioObjectiveSprite", &scenarioObjectiveSprite, BitCount<Constants::VICTORY_OPTION>()},
        {"tagSprite", &tagSprite, BitCount<Constants::PLANET_TAGS>()},
        {"scenarioIcon", &scenarioIcon, IndexCount<Constants::SCENARIO_NAME>()},
        {"scenarioIconCompleted", &scenarioIconCompleted, IndexCount<Constants::SCENARIO_NAME>()},
        {"rankIcon", &rankIcon, IndexCount<Constants::RANK>()},
        {"achievementIcons", &achievementIcons, IndexCount<Constants::ACHIEVEMENTS>()},
    };
    // Collects the names that have fields of their own, so that the last loop can leave them out
    // of extra_. "naturalStructures" is entered at once because it has its own layout and is read
    // separately.
    std::set<std::string, std::less<>> known{"naturalStructures"};
    for (const PictureArray& p : pictures) {
        known.insert(p.name);
        // A missing array is passed on as an empty list, so it still gets its full size in
        // placeholders and its report.
        fill(*p.field, arrays.contains(p.name) ? itemsOf(arrays[p.name]) : std::vector<std::string>{}, p.size,
             std::string("TemplateSO.") + p.name);
    }

    const SinglePicture singles[] = {
        {"menuBackSprite", &menuBackSprite},
        {"civColorEmpty", &civColorEmpty},
        {"civColorFilled", &civColorFilled},
        {"structureDuringBuildSprite", &structureDuringBuildSprite},
    };
    for (const SinglePicture& s : singles) {
        known.insert(s.name);
        // A single picture may be written as a string or as a list; only the first name counts.
        const std::vector<std::string> names = arrays.contains(s.name) ? itemsOf(arrays[s.name]) : std::vector<std::string>{};
        *s.field = !names.empty() && !names[0].empty() ? SpriteLibrary::Find(names[0]) : placeholder;
        if (names.empty() || names[0].empty())
            report(s.field, where + " gives no picture for TemplateSO." + s.name + ": it is a placeholder");
    }

    // Natural features, by ground: {"FERTILE": {"treeSprite": [...], ..., "SlotSprite": "...", ...}, ...}.
    // The art manifest keeps them as the records of its "naturalStructures" array; a top-level block also serves.
    const nlohmann::json empty = nlohmann::json::object();
    // All three branches are named const objects, so the reference binds to one of them without a
    // copy; this is why the empty fallback is a variable. The records inside "arrays" win over a
    // top-level block.
    const nlohmann::json& natural =
        arrays.contains("naturalStructures") && arrays["naturalStructures"].is_object() &&
                arrays["naturalStructures"].contains("records") && arrays["naturalStructures"]["records"].is_object()
            ? arrays["naturalStructures"]["records"]
        : doc.contains("naturalStructures") && doc["naturalStructures"].is_object() ? doc["naturalStructures"]
                                                                                     : empty;
    // Grounds without an entry are counted and reported together after the loop, not one by one.
    int32_t groundsWithout = 0;
    for (NaturalStructure& n : naturalStructures) {
        if (!natural.contains(n.name)) {
            ++groundsWithout;
            continue;
        }
        // If this entry is not an object, contains() is false for each key below and the ground
        // gets placeholders.
        const nlohmann::json& g = natural[n.name];
        const std::string what = "TemplateSO.naturalStructures[" + n.name + "].";
        // The -1 lets each list have its own length for each ground, with at least one entry.
        auto list = [&](const char* key, std::vector<Sprite>& field) {
            fill(field, g.contains(key) ? itemsOf(g[key]) : std::vector<std::string>{}, -1, what + key);
        };
        list("treeSprite", n.treeSprite);
        list("mountainSprite", n.mountainSprite);
        list("foodSprite", n.foodSprite);
        list("bgSlotSprite", n.bgSlotSprite);
        auto one = [&](const char* key, Sprite& field) {
            const std::vector<std::string> names = g.contains(key) ? itemsOf(g[key]) : std::vector<std::string>{};
            field = !names.empty() && !names[0].empty() ? SpriteLibrary::Find(names[0]) : placeholder;
            if (names.empty()) report(&field, where + " gives no picture for " + what + key + ": it is a placeholder");
        };
        one("SlotSprite", n.SlotSprite);
        one("EmptySlotSprite", n.EmptySlotSprite);
    }
    if (groundsWithout > 0)
        report(&naturalStructures, where + " gives no natural-feature pictures for " + std::to_string(groundsWithout) +
                                       " kinds of ground: they are placeholders");

    // Colours in "#RRGGBB" form; one that cannot be read is magenta.
    const ColorArray colorArrays[] = {
        {"primaryResourceColor", &primaryResourceColor, IndexCount<Constants::RESOURCE_TYPES>()},
        {"secondaryResourceColor", &secondaryResourceColor, IndexCount<Constants::RESOURCE_TYPES>()},
        {"atmosphereColor", &atmosphereColor, IndexCount<Constants::PLANET_GRAPHICAL_PRESET>()},
    };
    for (const ColorArray& c : colorArrays) {
        c.field->assign(static_cast<size_t>(c.size), kMissingColor);
        // Colour lists must be plain arrays: the "items" form is not unwrapped here, and any other
        // shape leaves the whole field magenta.
        const nlohmann::json list = colors.contains(c.name) ? colors[c.name] : nlohmann::json::array();
        size_t read = 0;
        for (size_t i = 0; i < static_cast<size_t>(c.size) && list.is_array() && i < list.size(); ++i) {
            const std::optional<engine::Color> k =
                list[i].is_string() ? engine::Color::FromHex(list[i].get<std::string>()) : std::nullopt;
            // A bad entry keeps its magenta and its position, and is not counted. ["#FF0000", 7,
            // "#0000FF"] for 4 entries sets indices 0 and 2 and reports 2 of the 4.
            if (k) {
                (*c.field)[i] = *k;
                ++read;
            }
        }
        if (read < static_cast<size_t>(c.size))
            report(c.field, where + " gives " + std::to_string(read) + " of the " + std::to_string(c.size) +
                                " colours of TemplateSO." + c.name + ": the others are magenta");
    }

    // The manifest's other arrays, for the views that know their names.
    extra_.clear();
    // Names are kept as the manifest spells them, because pictures() searches for the exact text.
    for (const auto& [name, value] : arrays.items()) {
        if (known.count(name)) continue;
        std::vector<Sprite>& field = extra_[name];
        // No expected size is known here, so the length follows the list, may be 0, and is not
        // reported.
        for (const std::string& item : itemsOf(value)) field.push_back(item.empty() ? placeholder : SpriteLibrary::Find(item));
    }
    // Gaps in the pictures or colours do not make the load fail; they are only logged.
    return true;
}

engine::Sprite TemplateSO::sprite(const std::vector<engine::Sprite>& array, int32_t index) const {
    // The sign is tested before the cast, since -1 (NONE) would turn into a huge unsigned index.
    if (index >= 0 && static_cast<size_t>(index) < array.size()) return array[static_cast<size_t>(index)];
    report(&array, "TemplateSO: picture " + std::to_string(index) + " asked of an array of " +
                       std::to_string(array.size()) + ": the placeholder is shown");
    return SpriteLibrary::Placeholder();
}

engine::Color TemplateSO::color(const std::vector<engine::Color>& array, int32_t index) const {
    // Same bounds rule as sprite(), with magenta as the fallback.
    if (index >= 0 && static_cast<size_t>(index) < array.size()) return array[static_cast<size_t>(index)];
    report(&array, "TemplateSO: colour " + std::to_string(index) + " asked of an array of " +
                       std::to_string(array.size()) + ": magenta is shown");
    return kMissingColor;
}

const std::vector<engine::Sprite>& TemplateSO::pictures(std::string_view arrayName) const {
    // The map's std::less<> lets a string_view be searched without building a string. Unknown
    // names share the empty none_, so sprite() on such a result gives the placeholder and logs
    // once for all of them. A new load clears extra_, so a reference obtained earlier must not be
    // kept across it.
    auto it = extra_.find(arrayName);
    return it != extra_.end() ? it->second : none_;
}
