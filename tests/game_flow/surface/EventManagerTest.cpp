// The event feed: what the banner receives for each notice.
#include <gtest/gtest.h>

#include <memory>

#include "game_flow/EventManager.h"
#include "world/GameInfo.h"
#include "world/Planet.h"

namespace {

// Stands in for the on-screen banner and stores copies, because displayEvent only receives
// references and the tests read the notices after AddEvent has returned.
class RecordingBanner : public LogUIService {
public:
    std::vector<std::pair<EventFeed::STRUCT_EVENT, std::vector<std::string>>> shown;
    void displayEvent(const EventFeed::STRUCT_EVENT& e, const std::vector<std::string>& p) override {
        shown.push_back({e, p});
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Declared before the feed, so it is built first and destroyed last. AddEvent is never handed
    // a day, yet the notice carries this object's nbDaysElapsed.
    std::unique_ptr<GameInfo> game = std::make_unique<GameInfo>();
    RecordingBanner banner;
    EventManager feed;
    Planet planet;
    Resource crate{Constants::RESOURCE_TYPES::GOLD, 5};

    void SetUp() override {
        planet.name = "Gaia";
        // The global points at a fixture member, so TearDown has to clear it before the fixture
        // dies, or it would dangle into the next test.
        LogUIService::Instance = &banner;
    }
    void TearDown() override { LogUIService::Instance = nullptr; }
};

TEST_F(EventManagerTest, TheBannerGetsTheDayThePlanetAndTheParameters) {
    game->nbDaysElapsed = 4;
    feed.AddEvent(EventFeed::EVENT_TYPE::EVENT_STRUCTURE_BUILT, &planet, &crate, Constants::CIV_TYPES::BEAR, false,
                  {"Maison"});
    ASSERT_EQ(banner.shown.size(), 1u);
    const auto& [event, parameters] = banner.shown[0];
    EXPECT_EQ(event.eventType, EventFeed::EVENT_TYPE::EVENT_STRUCTURE_BUILT);
    EXPECT_EQ(event.nbDays, 4);
    EXPECT_EQ(event.planetName, "Gaia");
    EXPECT_EQ(event.resource, nullptr);  // kept only for a collection notice
    EXPECT_FALSE(event.isAnAlert);
    EXPECT_EQ(event.civType, Constants::CIV_TYPES::BEAR);
    EXPECT_EQ(parameters, std::vector<std::string>{"Maison"});
}

TEST_F(EventManagerTest, ACollectionKeepsItsResourceAndNoPlanetGivesAnEmptyName) {
    feed.AddEvent(EventFeed::EVENT_TYPE::EVENT_COLLECT_RESOURCES, nullptr, &crate, Constants::CIV_TYPES::CHICKEN, true,
                  {});
    ASSERT_EQ(banner.shown.size(), 1u);
    // Compares addresses: the notice refers to the caller's own crate, not to a copy, so the crate
    // must outlive the notice.
    EXPECT_EQ(banner.shown[0].first.resource, &crate);
    EXPECT_EQ(banner.shown[0].first.planetName, "");
    EXPECT_TRUE(banner.shown[0].first.isAnAlert);
}

TEST_F(EventManagerTest, TheShortFormsCarryOneEmptyParameter) {
    feed.AddEvent(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED, &planet, Constants::CIV_TYPES::PIG, true);
    // The form without an alert argument gives a notice that is not an alert.
    feed.AddEvent(EventFeed::EVENT_TYPE::EVENT_HELLO, &planet, Constants::CIV_TYPES::PIG);
    ASSERT_EQ(banner.shown.size(), 2u);
    EXPECT_EQ(banner.shown[0].second, std::vector<std::string>{""});
    EXPECT_TRUE(banner.shown[0].first.isAnAlert);
    EXPECT_EQ(banner.shown[1].second, std::vector<std::string>{""});
    EXPECT_FALSE(banner.shown[1].first.isAnAlert);
}

TEST_F(EventManagerTest, WithoutABannerANoticeIsDroppedAndTheFeedIsTheInstance) {
    // The fixture never assigns Instance, so constructing the feed is enough to register it.
    EXPECT_EQ(EventManager::Instance, &feed);
    LogUIService::Instance = nullptr;
    feed.AddEvent(EventFeed::EVENT_TYPE::EVENT_VICTORY, &planet, Constants::CIV_TYPES::PIG, true);
    // The recorder still exists after being unplugged, so an empty list shows that the notice went
    // nowhere.
    EXPECT_TRUE(banner.shown.empty());
}

} // namespace
