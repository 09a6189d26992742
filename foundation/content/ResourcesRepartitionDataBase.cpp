/*
 * Parses a tab-separated text into resource weights per structure and looks them up. The
 * constructor works in two passes: the first splits the text and keeps one entry per key, the
 * second checks each entry and stores its weights. A bad line is logged and skipped without
 * stopping the load. Instance builds the shared table on its first call and returns that same
 * object afterwards.
 */
#include "foundation/content/ResourcesRepartitionDataBase.h"

#include "engine/Debug.h"
#include "engine/platform/TextResources.h"
#include "foundation/content/ContentTable.h"

#include <memory>
#include <vector>

namespace {

std::string where(size_t line) {
    return "Data/" + std::string(ResourcesRepartitionDataBase::kResourceName) + ", line " + std::to_string(line);
}

} // namespace

ResourcesRepartitionDataBase& ResourcesRepartitionDataBase::Instance() {
    static ResourcesRepartitionDataBase instance(engine::TextResources::Load("Data/" + std::string(kResourceName)));
    return instance;
}

int32_t ResourcesRepartitionDataBase::getIntValue(std::string_view cell) {
    if (cell.empty()) return 0;
    return ContentTable::parseInt(cell);
}

ResourcesRepartitionDataBase::ResourcesRepartitionDataBase(const std::optional<std::string>& table) {
    if (!table) {
        engine::Debug::LogError("Pas de fichier :( ");
        return;
    }
    // As the table loader does: one entry per first field, a later line replacing an earlier one in place.
    std::vector<std::pair<std::string, std::pair<size_t, std::vector<std::string_view>>>> lines;
    std::map<std::string, size_t, std::less<>> indexOfKey;
    // Blank lines count too, so the logged numbers match the text, starting at 1.
    size_t lineNumber = 0;
    for (std::string_view line : ContentTable::splitFields(*table, '\n')) {
        ++lineNumber;
        // With CRLF line ends the carriage return would otherwise stick to the last field and
        // spoil its number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> fields = ContentTable::splitFields(line, '\t');
        std::string key(fields[0]);
        const auto found = indexOfKey.find(key);
        if (found == indexOfKey.end()) {
            // The size before the push is the index the new entry will get. The map copies the key
            // here, before the next line moves it away.
            indexOfKey.emplace(key, lines.size());
            lines.push_back({std::move(key), {lineNumber, std::move(fields)}});
        } else {
            lines[found->second].second = {lineNumber, std::move(fields)};
        }
    }

    std::map<Constants::STRUCTURE_NAMES, size_t> lineOfStructure;
    for (const auto& [key, entry] : lines) {
        const auto& [number, fields] = entry;
        if (key.empty()) continue;
        // The minimum is the key plus one field per type: with 3 types kWeights is 4 and k runs
        // from 0 to 2, reading fields 1 to 3. Further fields are ignored.
        if (fields.size() < kWeights) {
            engine::Debug::LogError(where(number) + ": " + std::to_string(fields.size()) + " fields, " +
                                    std::to_string(kWeights) + " expected; the line is skipped");
            continue;
        }
        Weights weights{};
        bool readable = true;
        for (size_t k = 0; k + 1 < kWeights; ++k) {
            try {
                weights[k] = getIntValue(fields[k + 1]);
            } catch (const ContentError& e) {
                engine::Debug::LogError(where(number) + ", field " + std::to_string(k + 1) + ": " + e.detail() +
                                        "; the line is skipped");
                readable = false;
                // The break ends only the field loop; the flag carries the failure out so that the
                // whole line is skipped.
                break;
            }
        }
        if (!readable) continue;
        const Constants::STRUCTURE_NAMES structure = Constants::getStructureName(key);
        // Two different keys can name the same structure, which the first pass cannot see. Here
        // the earlier line wins, whereas for identical keys the later one does.
        if (const auto earlier = lineOfStructure.find(structure); earlier != lineOfStructure.end()) {
            engine::Debug::LogError(where(number) + ": \"" + key + "\" gives a structure that line " +
                                    std::to_string(earlier->second) + " gave already; the line is skipped");
            continue;
        }
        lineOfStructure.emplace(structure, number);
        listOfRessourceForStructureNat[structure] = weights;
    }
}

int32_t ResourcesRepartitionDataBase::getWeightForResource(Constants::STRUCTURE_NAMES structure,
                                                           Constants::RESOURCE_TYPES type) const {
    const int32_t index = static_cast<int32_t>(type);
    // Checked before indexing; the bound also keeps the array's extra last element out of reach.
    if (index < 0 || index >= Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES) return 0;
    const auto it = listOfRessourceForStructureNat.find(structure);
    return it == listOfRessourceForStructureNat.end() ? 0 : it->second[static_cast<size_t>(index)];
}
