/*
 * Checks that LogCapture keeps each line's text and level, and that a sink hears nothing after its
 * removal.
 */
#include "engine/Debug.h"

#include <gtest/gtest.h>

using engine::Debug;
using engine::LogCapture;
using engine::LogLevel;

TEST(Debug, CaptureRecordsLinesExactlyWithTheirLevel) {
    LogCapture capture;
    Debug::Log(" Le nom de structure est inconnue X");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.texts(LogLevel::Error), std::vector<std::string>{"broken"});
    EXPECT_TRUE(capture.contains(" Le nom de structure est inconnue X"));
    // Whole lines are compared, so the text without its leading space does not match.
    EXPECT_FALSE(capture.contains("Le nom de structure est inconnue X"));
}

TEST(Debug, CaptureStopsRecordingWhenDestroyed) {
    std::vector<std::string> seen;
    int token = Debug::AddSink([&](LogLevel, std::string_view t) { seen.emplace_back(t); });
    {
        LogCapture inner;
        Debug::Log("a");
        EXPECT_EQ(inner.texts().size(), 1u);
    }
    Debug::Log("b");
    // The sink writes to a local vector, so it must be gone before that vector is.
    Debug::RemoveSink(token);
    Debug::Log("c");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}
