/*
 * Holds one map from key to text for a single language and serves lookups from it. Instance and
 * updateFrom share one slot: whichever runs first creates the object, and updateFrom refills it in
 * place, so references from Instance stay valid across a refresh. Each fill takes one language's
 * text from every row through textOf and then replaces the old map.
 */
#include "foundation/content/LocalisationDatabase.h"

#include "engine/Debug.h"
#include "engine/platform/DeviceLanguage.h"
#include "foundation/Constants.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/TextDataSO.h"

#include <array>

namespace {

// Expands the LOCAL list into its names in order, so an index equals the enum value only while the
// values run from 0 without gaps. Adding a language also means raising the array size and adding a
// case to textOf.
#define TERRAMUND_LOCAL_NAME(name, value) std::string_view{#name},
constexpr std::array<std::string_view, 6> kLocalNames{TERRAMUND_LOCAL(TERRAMUND_LOCAL_NAME)};
#undef TERRAMUND_LOCAL_NAME

// The result refers into the row, so it is valid only as long as the row is.
const std::string& textOf(const TextDataSO::LanguageStruct& row, LocalisationDatabase::LOCAL language) {
    using L = LocalisationDatabase::LOCAL;
    switch (language) {
    case L::FR: return row.fr;
    case L::RU: return row.ru;
    case L::ES: return row.es;
    case L::JP: return row.jp;
    case L::CH: return row.ch;
    default: return row.en;
    }
}

} // namespace

std::unique_ptr<LocalisationDatabase>& LocalisationDatabase::slot() {
    static std::unique_ptr<LocalisationDatabase> instance;
    return instance;
}

LocalisationDatabase& LocalisationDatabase::Instance() {
    std::unique_ptr<LocalisationDatabase>& instance = slot();
    if (!instance) {
        // The instance is stored before it is filled. If no holder exists yet, it stays empty and
        // later Instance calls do not try again; updateFrom can still fill it.
        instance.reset(new LocalisationDatabase());
        const ContentTableManager* holder = ContentTableManager::Instance;
        if (holder && holder->textDataSo) {
            instance->updateDictionnary(*holder->textDataSo);
        } else {
            engine::Debug::LogError("LocalisationDatabase: texts were asked for before the content holder exists");
        }
    }
    return *instance;
}

bool LocalisationDatabase::HasInstance() { return slot() != nullptr; }

void LocalisationDatabase::updateFrom(const TextDataSO& table) {
    std::unique_ptr<LocalisationDatabase>& instance = slot();
    // Created directly, because going through Instance would first fill it from the holder or log
    // an error.
    if (!instance) instance.reset(new LocalisationDatabase());
    instance->updateDictionnary(table);
}

void LocalisationDatabase::ResetInstance() { slot().reset(); }

void LocalisationDatabase::updateDictionnary(const TextDataSO& table) { updateDictionnary(chooseLanguage(), table); }

void LocalisationDatabase::updateDictionnary(LOCAL language, const TextDataSO& table) {
    local = language;
    Dictionary fresh;
    fresh.reserve(table.listOfLanguageStruct.size());
    for (const TextDataSO::LanguageStruct& row : table.listOfLanguageStruct) {
        // emplace leaves an existing key untouched, which is what makes the first row win.
        if (!fresh.emplace(row.name, textOf(row, language)).second)
            engine::Debug::Log("Probleme avec la clé " + row.name);
    }
    // The old map is replaced only once the new one is complete.
    locationDictionnary = std::move(fresh);
}

std::string LocalisationDatabase::getString(std::string_view key) const {
    const auto it = locationDictionnary.find(key);
    if (it == locationDictionnary.end()) {
        engine::Debug::Log("La clé " + std::string(key) + "n'existe pas");
        return std::string(key);
    }
    return it->second;
}

// Each "@" takes the same parameter: "Level @ of @" with "2" gives "Level 2 of 2". Inserted text
// is not scanned again, so an "@" inside the parameter stays.
std::string LocalisationDatabase::getString(std::string_view key, std::string_view param) const {
    std::string text = getString(key);
    if (param.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '@') {
            out += param;
        } else {
            out += c;
        }
    }
    return out;
}

LocalisationDatabase::LOCAL LocalisationDatabase::chooseLanguage() {
    // The order matters when several switches are on: English beats Russian, which beats Spanish.
    if (Constants::DEBUG_IS_ENGLISH) return LOCAL::EN;
    if (Constants::DEBUG_IS_RUSSIAN) return LOCAL::RU;
    if (Constants::DEBUG_IS_SPANISH) return LOCAL::ES;
    return languageForDevice(engine::DeviceLanguage::Get());
}

// Matches are exact and case-sensitive, so a regional code such as "fr-FR" gives EN.
LocalisationDatabase::LOCAL LocalisationDatabase::languageForDevice(std::string_view device) {
    if (device == "English" || device == "en") return LOCAL::EN;
    if (device == "French" || device == "fr") return LOCAL::FR;
    if (device == "Russian" || device == "ru") return LOCAL::RU;
    if (device == "Spanish" || device == "es") return LOCAL::ES;
    if (device == "Japanese" || device == "ja") return LOCAL::JP;
    if (device == "Chinese" || device == "zh") return LOCAL::CH;
    return LOCAL::EN;
}

std::string_view LocalisationDatabase::name(LOCAL language) {
    const auto index = static_cast<size_t>(language);
    // A negative value becomes a huge index in the cast, so this one check covers both ends.
    return index < kLocalNames.size() ? kLocalNames[index] : std::string_view{};
}
