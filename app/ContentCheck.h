#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// One fault of the shipped content: where it is (a file, with its row and column when known) and what is wrong.
struct ContentFinding {
    std::string where;
    std::string what;
};

// The authoritative check of a content folder (content/ as shipped): it reads everything through the game's own
// readers and fails on any reader error or log line they write, then walks every registry (table rows, the
// enumerations that the tables and the text families are keyed by, the art and sound manifests) for the rules
// the game relies on. Needs no window and no data folder.
class ContentCheck {
public:
    // How much was walked, for the report's last line.
    struct Totals {
        int32_t tableRows = 0;
        int32_t texts = 0;
        int32_t pictures = 0;
        int32_t sounds = 0;
    };

    explicit ContentCheck(std::filesystem::path contentFolder);

    // Runs every check and returns the findings in a stable order (empty: the content is clean). Uses the
    // running engine::Application when there is one, otherwise a headless one of its own.
    std::vector<ContentFinding> run();
    const Totals& totals() const { return totals_; }

    // One line per finding, then a summary line.
    void writeReport(const std::vector<ContentFinding>& findings, std::ostream& out) const;

private:
    std::filesystem::path folder_;
    Totals totals_;
};

// `terramund --check-content`: the report on `out`; 0 when the content is clean, 1 otherwise.
int runContentCheck(const std::filesystem::path& contentFolder, std::ostream& out);
