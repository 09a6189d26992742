/*
 * Checks which addresses the Browser accepts and how it hands them to the system's opener. The
 * fixture points PATH at a temporary folder and cuts Config off from the real environment, so no
 * real browser can start. A small script named xdg-open takes its place and writes the arguments
 * it gets to a file. A test sets an address in Config, asks the Browser to open that setting, then
 * reads the file or the captured error log.
 */
#include "engine/Debug.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Config.h"
#include "tests/engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using engine::Browser;
using engine::Config;

namespace {

TEST(BrowserTest, OnlyWebAddressesAreAccepted) {
    // The scheme is matched without regard to case, a host must follow it, and a space or line
    // break anywhere refuses the address.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(Browser::IsWebAddress(url), expected) << url;
}

// Runs with PATH pointing at a folder that holds (or not) a fake xdg-open which records its arguments.
class BrowserOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        savedPath_ = path ? path : "";
        ::setenv("PATH", (temp / "bin").c_str(), 1);
        // The folder starts out empty, so no opener is found until installOpener() is called.
        std::filesystem::create_directories(temp / "bin");
        Config::Reset();
        // This lookup finds no variable, so settings come from what the test sets and not from the
        // machine it runs on.
        Config::SetEnvironment([](const char*) -> const char* { return nullptr; });
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        Config::Reset();
    }
    // The script prints the argument count and then the arguments, with a '|' after each item. It
    // writes to a .tmp file and renames it, so a reader waiting for "args" cannot see half of it.
    // It calls /bin/mv by full path because PATH holds nothing but the test folder.
    void installOpener() {
        const auto script = temp.write("bin/xdg-open",
                                       "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + (temp / "args").string() + ".tmp\"\n"
                                       "/bin/mv \"" + (temp / "args").string() + ".tmp\" \"" + (temp / "args").string() + "\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The opener runs in a process of its own, so this waits for its file, up to 500 * 10 ms = 5
    // seconds. If the file does not appear, the result is an empty string.
    std::string recordedArguments() {
        for (int i = 0; i < 500 && !std::filesystem::exists(temp / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(temp / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testfs::TempFolder temp;
    engine::LogCapture log;
    std::string savedPath_;
};

TEST_F(BrowserOpenTest, OpensTheSettingsAddressAsOneArgumentWithoutAShell) {
    installOpener();
    // Full of characters a shell would act on: &, $(), ; and quotes. They must arrive unchanged.
    const std::string url = "https://example.com/forum?a=1&b=$(touch${IFS}pwned);x='y'";
    Config::Set("forumUrl", url);
    EXPECT_EQ(Browser::FindOpener(), (temp / "bin" / "xdg-open").string());
    ASSERT_TRUE(Browser::OpenSettingUrl("forumUrl"));
    // The leading 1 proves that the address came as a single argument.
    EXPECT_EQ(recordedArguments(), "1|" + url + "|");
    // A shell would have run the touch command and left this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(BrowserOpenTest, RefusesAndReportsWhenItCannotOpen) {
    Config::Set("forumUrl", "https://example.com/forum");
    Config::Set("badUrl", "file:///etc/passwd");
    struct Case {
        const char* key;
        bool withOpener;
        const char* reason;
    };
    // The case without an opener must come first, because the script stays in the folder once
    // installed.
    const Case cases[] = {
        {"forumUrl", false, "no xdg-open on PATH"},
        {"badUrl", true, "not an http or https address"},
        {"unsetUrl", true, "no address is set"},
    };
    for (const Case& c : cases) {
        if (c.withOpener) installOpener();
        // Cleared for each case, so that exactly one error can be expected below.
        log.clear();
        EXPECT_FALSE(Browser::OpenSettingUrl(c.key)) << c.key;
        ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << c.key;
        EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(c.reason), std::string::npos)
            << log.texts(engine::LogLevel::Error)[0];
    }
    // A process started by mistake would need a moment to write its file; checking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(temp / "args")) << "nothing was opened";
}

} // namespace
