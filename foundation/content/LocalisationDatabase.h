#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class TextDataSO;

// The key-to-text table in the language chosen for the device. Every text the player reads comes from here.
class LocalisationDatabase {
public:
#define TERRAMUND_LOCAL(X) X(FR, 0) X(EN, 1) X(RU, 2) X(ES, 3) X(JP, 4) X(CH, 5)
#define TERRAMUND_LOCAL_MEMBER(name, value) name = value,
    enum class LOCAL : int32_t { TERRAMUND_LOCAL(TERRAMUND_LOCAL_MEMBER) };
#undef TERRAMUND_LOCAL_MEMBER

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Dictionary = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    // Made on first use and filled from the content holder's text table (empty, with an error in the log, when
    // no content holder exists yet).
    static LocalisationDatabase& Instance();
    static bool HasInstance();
    // Rebuilds the instance from this table; makes the instance (filled from this table) when there is none.
    static void updateFrom(const TextDataSO& table);
    // Drops the instance (tests).
    static void ResetInstance();

    Dictionary locationDictionnary;
    LOCAL local = LOCAL::EN;

    // Chooses the language again and rebuilds the table from the rows.
    void updateDictionnary(const TextDataSO& table);
    // Rebuilds the table for that language. The first row of a key wins; a repeated key is logged.
    void updateDictionnary(LOCAL language, const TextDataSO& table);

    // The text of the key; a missing key is logged and the key itself returned.
    std::string getString(std::string_view key) const;
    // The text with every "@" replaced by the parameter, unless the parameter is empty.
    std::string getString(std::string_view key, std::string_view param) const;

    // The developer switches first, then the device's language.
    static LOCAL chooseLanguage();
    // The device's language ("fr" or "French" ...) to a table language; anything unknown gives EN.
    static LOCAL languageForDevice(std::string_view device);
    static std::string_view name(LOCAL language);

private:
    LocalisationDatabase() = default;
    static std::unique_ptr<LocalisationDatabase>& slot();
};
