/*
 * Reads a tab-separated table, keeps the column of one language in stringDictionary and answers
 * lookups from that map. Instance builds the shared object on first use; its constructor picks the
 * column through columnFor and fills the map, which getString then only reads. After
 * ResetInstance, references obtained earlier dangle and the next Instance call loads everything
 * again.
 */
#include "foundation/content/LanguageManager.h"

#include "engine/Debug.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/TextResources.h"
#include "foundation/content/ContentTable.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<LanguageManager>& slot() {
    static std::unique_ptr<LanguageManager> instance;
    return instance;
}

} // namespace

LanguageManager& LanguageManager::Instance() {
    engine::Debug::Log("LANGUAGE INSTANCE MANAGER ");
    std::unique_ptr<LanguageManager>& instance = slot();
    if (!instance) instance = std::make_unique<LanguageManager>(engine::DeviceLanguage::Get(),
                                                                engine::TextResources::Load(kResourceName));
    return *instance;
}

void LanguageManager::ResetInstance() { slot().reset(); }

int32_t LanguageManager::columnFor(std::string_view code) {
    if (code == "English" || code == "en") return 1;
    if (code == "French" || code == "fr") return 2;
    if (code == "Chinese" || code == "zh") return 3;
    return 1;
}

LanguageManager::LanguageManager(std::string languageCode, const std::optional<std::string>& table)
    : language(std::move(languageCode)) {
    engine::Debug::Log("language + " + language);
    if (!table) {
        engine::Debug::LogError("Pas de fichier :( ");
        return;
    }
    const size_t column = static_cast<size_t>(columnFor(language));
    std::string lastNumberedKey;
    int32_t lastNumber = -1;
    bool first = true;
    for (std::string_view line : ContentTable::splitFields(*table, '\n')) {
        // Tolerates files saved with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = ContentTable::splitFields(line, '\t');
        // Field 0 is the key, so French (column 2) needs at least three fields. A first line that
        // is too short means the table lacks this language and leaves the map empty; a later short
        // line is just skipped.
        if (fields.size() <= column) {
            if (first) {
                engine::Debug::LogError("l'Index de cette langue est non géré ");
                return;
            }
            continue;
        }
        first = false;
        std::string key(fields[0]);
        // Keys holding "[]" form numbered lists: two "TIP[]" lines become "TIP[]_0" and "TIP[]_1".
        // Plain keys in between keep the count, but another "[]" key restarts it, so the lines of
        // two lists must not be interleaved.
        if (key.find("[]") != std::string::npos) {
            const int32_t number = key == lastNumberedKey ? lastNumber + 1 : 0;
            lastNumberedKey = key;
            lastNumber = number;
            key += '_';
            key += std::to_string(number);
        }
        // Assignment lets the last line of a repeated key win.
        stringDictionary[key] = std::string(fields[column]);
    }
}

std::string LanguageManager::getString(std::string_view key) const {
    const auto it = stringDictionary.find(key);
    if (it == stringDictionary.end()) {
        engine::Debug::Log("KeyNotFoundException : " + std::string(key) +
                           " The given key was not present in the dictionary.");
        return std::string(key);
    }
    std::string text = it->second;
    for (char& c : text)
        if (c == '#') c = '\n';
    return text;
}
