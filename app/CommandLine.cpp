/*
 * Turns the argument list into a ParsedCommandLine holding either usable options or one error
 * message. parseCommandLine walks the list once, letting an option that needs a value consume the
 * following argument, and stops at the first bad one; rules that combine several options run after
 * the loop, when the order of the arguments no longer matters. Numbers go through parseNumber and
 * scenario names through Constants. A caller has to look at the error text before using the
 * options, since on failure they hold whatever was read up to then.
 */
#include "app/CommandLine.h"

#include "foundation/Constants.h"

#include <charconv>
#include <limits>

namespace {

// A whole decimal number from `min` up, with nothing around it.
template <class T>
std::optional<T> parseNumber(const std::string& text, T min) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and
    // is refused. "4294967296" read as uint32_t sets ec to out of range instead of wrapping to 0.
    if (text.empty() || ec != std::errc() || ptr != end || value < min) return std::nullopt;
    return value;
}

std::string scenarioNames() {
    std::string names;
    for (const auto& [name, value] : Constants::members<Constants::SCENARIO_NAME>())
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace

std::string usageText() {
    return "Usage: terramund [options]\n"
           "\n"
           "  --data-dir DIR     persistent data folder (saves, player file, settings.json);\n"
           "                     default: SDL's preference path\n"
           "  --content-dir DIR  content folder to read (default: the shipped content)\n"
           "  --check-content    check the content folder, print a report and exit (0 clean, 1 not)\n"
           "  --headless         run with no window and no sound\n"
           "  --frames N         quit after N frames (headless without a scenario: default 1)\n"
           "  --seed S           seed the game's random generator (whole number 0..4294967295)\n"
           "  --scenario NAME    with --headless: start a new game of that scenario with no view and\n"
           "                     play it with no player input\n"
           "  --days N           with --scenario: play N days, then quit\n"
           "  --daily-log        with --scenario: print one line a day (day, stock, inhabitants,\n"
           "                     planets, factions, score)\n"
           "  --help             show this text\n"
           "\n"
           "Exit status: 0 on success, 1 on a content or start-up error, 2 on a bad command line.\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultContentDir) {
    ParsedCommandLine result;
    LaunchOptions& o = result.options;
    o.contentDir = defaultContentDir;
    bool framesGiven = false;

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first "=", so "--data-dir=a=b" becomes the option "--data-dir" with the
        // value "a=b". "--seed=" still counts as having a value, an empty one.
        if (const size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option.resize(eq);
        }
        // Without an inline value this advances the loop's own i, so the argument taken as a value
        // is not read again as an option. A branch must therefore call it once and keep the
        // result.
        const auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        const auto fail = [&](std::string message) {
            result.error = std::move(message);
            return result;
        };
        // A flag refuses an inline value: "--headless=1" leaves the target untouched and returns
        // false, which the branches turn into an error.
        const auto flag = [&](bool& target) {
            if (inlineValue) return false;
            target = true;
            return true;
        };

        if (option == "--help" || option == "-h") {
            if (!flag(o.help)) return fail(option + " takes no value");
        } else if (option == "--check-content") {
            if (!flag(o.checkContent)) return fail(option + " takes no value");
        } else if (option == "--headless") {
            if (!flag(o.headless)) return fail(option + " takes no value");
        } else if (option == "--daily-log") {
            if (!flag(o.dailyLog)) return fail(option + " takes no value");
        } else if (option == "--data-dir" || option == "--content-dir") {
            const auto dir = value();
            if (!dir || dir->empty()) return fail(option + " needs a folder");
            (option == "--data-dir" ? o.dataDir : o.contentDir) = *dir;
        } else if (option == "--frames" || option == "--days") {
            const auto text = value();
            if (!text) return fail(option + " needs a number");
            // The minimum of 1 keeps 0 free to mean no limit for frames and, in the checks after
            // the loop, no days asked for.
            const auto n = parseNumber<int32_t>(*text, 1);
            if (!n) return fail(option + " needs a whole number of at least 1, not \"" + *text + "\"");
            if (option == "--frames") {
                o.frames = *n;
                framesGiven = true;
            } else {
                o.days = *n;
            }
        } else if (option == "--seed") {
            const auto text = value();
            if (!text) return fail("--seed needs a number");
            const auto n = parseNumber<uint32_t>(*text, 0);
            if (!n) return fail("--seed needs a whole number from 0 to 4294967295, not \"" + *text + "\"");
            o.seed = *n;
        } else if (option == "--scenario") {
            const auto name = value();
            if (!name) return fail("--scenario needs a scenario name");
            if (!Constants::tryParse<Constants::SCENARIO_NAME>(*name))
                return fail("unknown scenario \"" + *name + "\"; the scenarios are " + scenarioNames());
            o.scenario = *name;
        } else {
            return fail("unknown option \"" + arguments[i] + "\"");
        }
    }

    // Both modes skip the rules on combinations below, so "--help --days 5" passes without a
    // scenario.
    if (o.help || o.checkContent) return result;
    // The first rule that applies wins, so one message is reported. The last branch is no error: a
    // plain "--headless" gets one frame, while "--headless --frames 20" keeps 20.
    if (!o.scenario.empty() && !o.headless)
        result.error = "--scenario needs --headless (the game has no view to show it in yet)";
    else if (!o.scenario.empty() && o.days == 0 && !framesGiven)
        result.error = "--scenario needs --days N (or --frames N) to know when to stop";
    else if (o.scenario.empty() && o.days > 0)
        result.error = "--days needs --scenario";
    else if (o.scenario.empty() && o.dailyLog)
        result.error = "--daily-log needs --scenario";
    else if (o.headless && o.scenario.empty() && !framesGiven)
        o.frames = 1;
    return result;
}
