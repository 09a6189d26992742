/*
 * Checks how the device language and the settings are worked out from their sources. The language
 * comes from a provider, by default or by installation, and is reduced to a short code; settings
 * come from a shipped file, a user file and the environment, each overriding the one before. Both
 * are static state, so tests replace the environment with a map and take their replacements out
 * again. The last test reads the real shipped settings file and not a made-up one.
 */
#include "engine/Debug.h"
#include "engine/platform/Config.h"
#include "engine/platform/DeviceLanguage.h"
#include "tests/engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

using engine::Config;
using engine::DeviceLanguage;

namespace {

using Environment = std::map<std::string, std::string>;

// The lambda keeps its own copy of the map, and the pointers it returns point into that copy, so
// they hold as long as the getter does. A missing name gives null, as getenv does, which keeps it
// apart from a variable set to an empty text.
engine::EnvironmentLanguageProvider::Getter fakeEnvironment(const Environment& values) {
    return [values](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(DeviceLanguageTest, TheEnvironmentGivesTheFirstKnownLanguage) {
    struct Case {
        Environment env;
        std::string expected;
    };
    // LANGUAGE and LC_ALL are each preferred to LANG. An empty value, C or POSIX names no language
    // and the search goes on; when nothing is left the answer is "en". LANGUAGE may hold a list,
    // so "ru:en" gives "ru".
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}, {"LC_ALL", "C"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "ru:en"}}, "ru"},
        {{{"LANGUAGE", ""}, {"LANG", "zh_CN.GB2312"}}, "zh"},
        {{{"LANGUAGE", "C"}, {"LC_ALL", "es_ES@euro"}}, "es"},
        {{{"LANG", "pt-BR"}}, "pt"},
    };
    for (const Case& c : cases) {
        DeviceLanguage::SetProvider(std::make_shared<engine::EnvironmentLanguageProvider>(fakeEnvironment(c.env)));
        EXPECT_EQ(DeviceLanguage::Get(), c.expected) << ::testing::PrintToString(c.env);
    }
    // Takes the fake provider out, so that its made-up environment does not reach later tests.
    DeviceLanguage::SetProvider(nullptr);
}

TEST(DeviceLanguageTest, NormalisesLocalesAndKeepsLanguageNames) {
    // The cut comes at the underscore, dot or at sign, not after two letters, since "ast" has
    // three. Codes become lower case and lose outer blanks, while a full name such as "Spanish"
    // keeps its capital.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"EN", "en"}, {"ja", "ja"}, {"sr@latin", "sr"}, {"ast_ES", "ast"},
        {"Spanish", "Spanish"}, {" de ", "de"}, {"", ""}, {"C", ""}, {"POSIX", ""},
    };
    for (const auto& [platform, expected] : cases) EXPECT_EQ(DeviceLanguage::Normalise(platform), expected) << platform;
}

TEST(DeviceLanguageTest, AnInstalledProviderIsUsedAndUnknownMeansEnglish) {
    struct Fixed : engine::LanguageProvider {
        std::string value;
        std::string preferredLanguage() override { return value; }
    };
    auto provider = std::make_shared<Fixed>();
    DeviceLanguage::SetProvider(provider);
    // The value changes after the provider was installed, and again below, so Get has to ask the
    // provider each time instead of keeping the first answer.
    provider->value = "Japanese";
    EXPECT_EQ(DeviceLanguage::Get(), "Japanese");
    provider->value = "";
    EXPECT_EQ(DeviceLanguage::Get(), "en");
    DeviceLanguage::SetProvider(nullptr);
}

// Starts each test with no settings and an empty environment, so that variables set on the machine
// cannot change a result.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Reset();
        Config::SetEnvironment(fakeEnvironment(env));
    }
    void TearDown() override { Config::Reset(); }
    void useEnvironment(Environment values) {
        env = std::move(values);
        // The getter copies the map, so changing env alone would have no effect; it has to be
        // installed again.
        Config::SetEnvironment(fakeEnvironment(env));
    }

    Environment env;
    testfs::TempFolder temp;
    engine::LogCapture log;
};

TEST_F(ConfigTest, UserFileOverridesShippedAndEnvironmentOverridesBoth) {
    const auto shipped = temp.write("shipped.json", R"({"sheetServiceUrl": "", "sheetPassword": "", "probe": "https://a",
        "sheetMaxWaitTime": 10, "sheetDebugMode": false})");
    const auto user = temp.write("user.json", R"({"sheetServiceUrl": "https://sheet.example/exec", "probe": "https://b"})");
    Config::Load(shipped, user);
    useEnvironment({{"TERRAMUND_SHEET_PASSWORD", "hunter2"}, {"TERRAMUND_PROBE", "https://c"}});

    EXPECT_EQ(Config::Get("sheetServiceUrl"), "https://sheet.example/exec");
    EXPECT_EQ(Config::Get("sheetPassword"), "hunter2");
    EXPECT_EQ(Config::Get("probe"), "https://c");
    // The file holds a number, yet it can be read as text as well as a float.
    EXPECT_EQ(Config::Get("sheetMaxWaitTime"), "10");
    EXPECT_FLOAT_EQ(Config::GetFloat("sheetMaxWaitTime", 1.0f), 10.0f);
    // The default is the opposite of the stored value, so the check fails if the setting was not
    // read.
    EXPECT_FALSE(Config::GetBool("sheetDebugMode", true));
    EXPECT_FALSE(Config::Has("absent"));
    EXPECT_EQ(Config::Get("absent", "fallback"), "fallback");
    EXPECT_TRUE(log.empty()) << "settings are never logged";
}

TEST_F(ConfigTest, ABrokenUserFileIsReportedAndTheShippedValuesStay) {
    const auto shipped = temp.write("shipped.json", R"({"probe": "https://a"})");
    // Three kinds of damage: text that is not JSON, JSON that is not an object, and an object
    // whose value is itself an object. The last one would otherwise override the shipped probe.
    for (const char* broken : {"{not json", "[1, 2]", R"({"probe": {"nested": 1}})"}) {
        // Each round counts its own errors, so those of the round before must go.
        log.clear();
        const auto user = temp.write("user.json", broken);
        Config::Load(shipped, user);
        EXPECT_EQ(Config::Get("probe"), "https://a") << broken;
        ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << broken;
        EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("user.json"), std::string::npos);
    }
    // A missing user file is normal.
    log.clear();
    Config::Load(shipped, temp / "absent.json");
    EXPECT_EQ(Config::Get("probe"), "https://a");
    EXPECT_TRUE(log.empty());
}

TEST_F(ConfigTest, ReadsSwitchesAndNumbersLeniently) {
    // 1 and 0 are the expected values; -1 marks a text that is neither, for which the caller's
    // default is returned.
    const std::pair<const char*, int> bools[] = {{"true", 1}, {"TRUE", 1}, {"1", 1}, {"on", 1}, {"yes", 1},
                                                 {"false", 0}, {"0", 0}, {"Off", 0}, {"maybe", -1}, {"", -1}};
    for (const auto& [text, expected] : bools) {
        Config::Set("flag", text);
        if (expected < 0) {
            // Both defaults are tried, since with one alone a fixed answer could pass.
            EXPECT_TRUE(Config::GetBool("flag", true)) << text;
            EXPECT_FALSE(Config::GetBool("flag", false)) << text;
        } else {
            // Passes the wrong answer as the default: for "on" it is false and the result must be
            // true.
            EXPECT_EQ(Config::GetBool("flag", expected == 0), expected == 1) << text;
        }
    }
    // 7 is the default and marks a refused text. "2,5" is refused as a whole and not read as 2,
    // and "inf" is refused although it is a valid float in C++.
    const std::pair<const char*, float> floats[] = {{"2.5", 2.5f}, {"-1", -1.0f}, {"1e1", 10.0f},
                                                    {"2,5", 7.0f}, {"ten", 7.0f}, {"", 7.0f}, {"inf", 7.0f}};
    for (const auto& [text, expected] : floats) {
        Config::Set("number", text);
        EXPECT_FLOAT_EQ(Config::GetFloat("number", 7.0f), expected) << text;
    }
}

TEST_F(ConfigTest, EnvironmentNamesAreUpperSnakeCase) {
    // A capital letter starts a new word and a dot becomes an underscore; the prefix is the same
    // for every name here.
    EXPECT_EQ(Config::EnvironmentName("sheetPassword"), "TERRAMUND_SHEET_PASSWORD");
    EXPECT_EQ(Config::EnvironmentName("reachabilityProbeUrl"), "TERRAMUND_REACHABILITY_PROBE_URL");
    EXPECT_EQ(Config::EnvironmentName("otherGamesHost"), "TERRAMUND_OTHER_GAMES_HOST");
    EXPECT_EQ(Config::EnvironmentName("privacy.policy"), "TERRAMUND_PRIVACY_POLICY");
}

// The shipped settings may name secrets but never hold one.
TEST_F(ConfigTest, TheShippedSettingsHoldNoSecret) {
    std::ifstream in(std::filesystem::path(TERRAMUND_CONTENT_DIR) / "settings.json");
    ASSERT_TRUE(in) << "content/settings.json is shipped";
    const nlohmann::json json = nlohmann::json::parse(in);
    ASSERT_TRUE(json.is_object());
    for (const auto& [key, value] : json.items()) {
        std::string lower = key;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char may have.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* secret : {"password", "pass", "secret", "token", "apikey"}) {
            if (lower.find(secret) != std::string::npos) {
                // Only an empty string passes, so a null or a number under such a key fails as
                // well.
                EXPECT_TRUE(value.is_string() && value.get<std::string>().empty()) << key << " is shipped with a value";
            }
        }
    }
}

} // namespace
