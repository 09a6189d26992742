#pragma once

#include <cstdint>
#include <string>

// The run-time record of one achievement: its identity, its games-service identifier, its threshold, whether it
// is secret and the player's progress, which it reads from the profile when made.
class Achievements {
public:
    int32_t currentValue_ = 0;
    int32_t thresholdValue_ = 0;
    int32_t id = 0;
    std::string googlePlayId_;
    bool isSecret = false;

    Achievements(int32_t id, std::string googlePlayId, int32_t threshold, bool secret);

    bool isAchieved() const { return currentValue_ >= thresholdValue_; }
    int32_t getId() const { return id; }
    int32_t getName() const { return id; }

    int32_t currentValue() const { return currentValue_; }
    void setCurrentValue(int32_t value) { currentValue_ = value; }
    int32_t thresholdValue() const { return thresholdValue_; }
    void setThresholdValue(int32_t value) { thresholdValue_ = value; }
    const std::string& googlePlayId() const { return googlePlayId_; }
    void setGooglePlayId(std::string value) { googlePlayId_ = std::move(value); }
};
