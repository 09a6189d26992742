/*
 * Checks the life of the tasks that factions propose: how a contact becomes a quest or a batch of
 * offers, when these are announced, and what accepting, completing, refusing or outliving them
 * does to the stock, the faction and the screens. The first contact fills pendingQuest; with a
 * quest pending, later contacts fill listOfTaskToDisplayToThePlayer, from which offers go to the
 * dialog. Accepted tasks move to listOfTasks and follow the stock. Tests steer chance by seeding
 * the shared random generator right before the call, so they depend on the order of the manager's
 * draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Debug.h"
#include "tests/game_flow/factions/TaskFlowFixture.h"
#include "world/DelegatesAndEvents.h"

using namespace taskflow;

namespace {

using Type = Constants::TASK_TYPES;
using Event = EventFeed::EVENT_TYPE;

class TaskManagerTest : public TaskFlowTest {
protected:
    void SetUp() override {
        TaskFlowTest::SetUp();
        give(Res::WOOD, 500);
        give(Res::STONE, 500);
        give(Res::IRON, 500);
        give(Res::GOLD, 500);
        give(Res::FOOD, 500);
        // Drops anything posted while the stock was filled, so that event counts start from zero.
        bridge.events.clear();
    }
    // A pending quest, so that later contacts make offers.
    void pendAQuest() {
        auto quest = std::make_shared<Task>(Type::SHIPPING, "task_faction_description", 30, 0, list(Res::WOOD, 1),
                                            list(Res::GOLD, 1));
        // The mark is what makes isQuest recognise it; the text alone would not.
        quest->isFactionQuest = true;
        manager->pendingQuest = quest;
    }
};

TEST_F(TaskManagerTest, AContactWithoutAPendingQuestMakesTheQuestWhateverTheAiType) {
    for (Ai ai : {Ai::NORMAL, Ai::AGRESSIVE, Ai::MERCHANT, Ai::TECHNO, Ai::ECOLO}) {
        SCOPED_TRACE(Constants::getName(ai));
        // A fresh manager has no pending quest, so the next contact is again a first one. The
        // assignment builds the new manager before it destroys the old one, so both exist for a
        // moment.
        manager = std::make_unique<TaskManager>();
        game().nbDaysElapsed = 5;
        Faction* f = faction(ai);
        manager->generateCommerceTaskFromFaction(f);
        const auto& quest = manager->pendingQuest;
        ASSERT_TRUE(quest);
        EXPECT_TRUE(manager->isQuest(quest.get()));
        EXPECT_TRUE(manager->listOfTaskToDisplayToThePlayer.empty());
        EXPECT_EQ(quest->taskType, Type::SHIPPING);
        EXPECT_EQ(quest->textId, "task_faction_description");
        EXPECT_EQ(quest->startCycle, 5);
        // Day 5 plus the thirty days that a quest lasts.
        EXPECT_EQ(quest->endCycle, 35);
        EXPECT_EQ(quest->nbDaysToAdd, 0);
        EXPECT_EQ(quest->getFaction(), f);
        ASSERT_EQ(quest->rewardResources->size(), 1u);
        ASSERT_EQ(quest->resourcesThresholdValues->size(), 1u);
        const Res asked = typeOf(quest->resourcesThresholdValues);
        // Trading a kind for itself would be pointless, so the asked kind and the reward differ.
        EXPECT_NE(asked, typeOf(quest->rewardResources));
        EXPECT_GT(stock().getResourceQuantity(asked), 0) << "the player is asked for what it holds";
        EXPECT_GE(quest->resourcesThresholdValues->front()->quantity, 1);
    }
}

TEST_F(TaskManagerTest, WithAQuestPendingOffersComeByAiType) {
    pendAQuest();
    struct Case {
        Ai ai;
        int gate;  // the draw in [0, gate) that picks the special batch when 0; 0: always trade
        const char* special;
    } cases[] = {{Ai::NORMAL, 0, ""},
                 {Ai::MERCHANT, 0, ""},
                 {Ai::ECOLO, 0, ""},
                 {Ai::AGRESSIVE, 2, "task_faction_prepare"},
                 {Ai::TECHNO, 3, "task_need_material"}};
    for (const Case& c : cases) {
        Faction* f = faction(c.ai);
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            // Seeds, looks at the first draw to learn which batch it selects, then seeds again so
            // that the manager repeats that same draw. With a gate of 0 the && stops early and the
            // batch is ordinary trade.
            engine::Random::InitState(seed);
            const bool special = c.gate && engine::Random::Range(0, c.gate) == 0;
            engine::Random::InitState(seed);
            manager->listOfTaskToDisplayToThePlayer.clear();
            manager->generateCommerceTaskFromFaction(f);
            const auto& offers = manager->listOfTaskToDisplayToThePlayer;
            ASSERT_EQ(offers.size(), 3u) << Constants::getName(c.ai);
            for (const auto& o : offers) {
                EXPECT_EQ(o->textId, special ? c.special : "task_faction_description") << Constants::getName(c.ai);
                // Compares the shared pointers, not the contents: the offers of a batch point to
                // one and the same list.
                EXPECT_EQ(o->rewardResources, offers[0]->rewardResources) << "one reward list per batch";
                EXPECT_EQ(o->getFaction(), f);
                EXPECT_EQ(o->endCycle - o->startCycle, 30);
                EXPECT_FALSE(manager->isQuest(o.get()));
            }
        }
    }
}

// Three offers and a set of three kinds mean that no kind is asked for twice.
TEST_F(TaskManagerTest, TradeOffersAskForThreeDifferentKindsThePlayerHolds) {
    pendAQuest();
    Faction* f = faction(Ai::MERCHANT);
    manager->generateCommerceTaskFromFaction(f);
    const auto& offers = manager->listOfTaskToDisplayToThePlayer;
    ASSERT_EQ(offers.size(), 3u);
    std::set<Res> asked;
    for (const auto& o : offers) {
        const Res t = typeOf(o->resourcesThresholdValues);
        asked.insert(t);
        EXPECT_NE(t, typeOf(o->rewardResources));
        EXPECT_GT(stock().getResourceQuantity(t), 0);
        EXPECT_NE(t, Res::ASCENSION) << "abstract kinds other than food are never asked for";
    }
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(TaskManagerTest, APlayerHoldingFewKindsGetsFewerOffersAndNoEmptyOne) {
    // Replaces the world that SetUp stocked, so that the 10 WOOD added next are what the player
    // has to trade.
    world = std::make_unique<FactionWorld>();
    give(Res::WOOD, 10);
    pendAQuest();
    Faction* f = faction(Ai::NORMAL);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        manager->listOfTaskToDisplayToThePlayer.clear();
        manager->generateCommerceTaskFromFaction(f);
        for (const auto& o : manager->listOfTaskToDisplayToThePlayer) ASSERT_EQ(o->resourcesThresholdValues->size(), 1u);
        // No offer at all is fine too: if the reward is WOOD, there is no other held kind left to
        // ask for.
        EXPECT_LE(manager->listOfTaskToDisplayToThePlayer.size(), 1u);
    }

    // Holding nothing at all, there is nothing to ask for: no quest.
    world = std::make_unique<FactionWorld>();
    // The earlier manager still had its pending quest, which would have turned this contact into
    // offers.
    manager = std::make_unique<TaskManager>();
    manager->generateCommerceTaskFromFaction(faction());
    EXPECT_FALSE(manager->pendingQuest);
}

TEST_F(TaskManagerTest, ARequirementWorthLessThanOneUnitAsksForOne) {
    // With no score to scale by, the reward is a single unit of a kind worth at most 100, less than one unit
    // of the only kind the player holds (worth 330).
    world = std::make_unique<FactionWorld>();
    world->tables.holder.resourceSo->maxScoreValue = 1;
    give(Res::TREE_SEED, 10);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        manager = std::make_unique<TaskManager>();
        manager->generateCommerceTaskFromFaction(faction());
        ASSERT_TRUE(manager->pendingQuest);
        EXPECT_EQ(manager->pendingQuest->rewardResources->front()->quantity, 1);
        EXPECT_EQ(typeOf(manager->pendingQuest->resourcesThresholdValues), Res::TREE_SEED);
        EXPECT_EQ(manager->pendingQuest->resourcesThresholdValues->front()->quantity, 1);
    }
}

// The seen kinds must equal the table exactly, so both a missing kind and a foreign one fail.
// Levels 1 and 7 stand for the low and the high table; the level at which one gives way to the
// other is not pinned down here.
TEST_F(TaskManagerTest, WarPreparationAndResearchAskForTheKindsOfTheirTablesByLevel) {
    pendAQuest();
    const std::set<Res> warLow{Res::EXPLOSIVE, Res::RARE_GAS, Res::STEEL, Res::COAL, Res::PAPER};
    const std::set<Res> warHigh{Res::EXPLOSIVE, Res::MISSILE, Res::PROB,     Res::RARE_GAS, Res::STEEL,
                                Res::DIAMOND,   Res::PAPER,   Res::URANIUM, Res::COMPUTER, Res::NETHERIUM};
    const std::set<Res> researchLow{Res::PAPER, Res::BOOK, Res::TECH, Res::GLASS, Res::COPPER,
                                    Res::RUBY,  Res::EMERALD, Res::DIAMOND};
    const std::set<Res> researchHigh{Res::PAPER, Res::TECH, Res::COMPUTER, Res::BOOK, Res::GLASS,
                                     Res::COPPER, Res::RUBY, Res::EMERALD, Res::DIAMOND};
    struct Case {
        Ai ai;
        int32_t level;
        const std::set<Res>* kinds;
        const char* text;
    } cases[] = {{Ai::AGRESSIVE, 1, &warLow, "task_faction_prepare"},
                 {Ai::AGRESSIVE, 7, &warHigh, "task_faction_prepare"},
                 {Ai::TECHNO, 1, &researchLow, "task_need_material"},
                 {Ai::TECHNO, 7, &researchHigh, "task_need_material"}};
    for (const Case& c : cases) {
        Faction* f = faction(c.ai);
        f->level = c.level;
        std::set<Res> seen;
        // Many seeds, because one batch shows a few kinds at most and the whole table has to turn
        // up.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            engine::Random::InitState(seed);
            manager->listOfTaskToDisplayToThePlayer.clear();
            manager->generateCommerceTaskFromFaction(f);
            for (const auto& o : manager->listOfTaskToDisplayToThePlayer) {
                // A batch shares one text, so a first offer with another text means ordinary trade
                // and the rest can be skipped.
                if (o->textId != c.text) break;
                seen.insert(typeOf(o->resourcesThresholdValues));
                if (c.ai == Ai::TECHNO) {
                    const auto& reward = *o->rewardResources->front();
                    EXPECT_EQ(reward.primaryType, Res::SCIENCE_UNIT);
                    EXPECT_EQ(reward.quantity % 100, 0);
                    // The reward comes in whole hundreds from level to level + 4: 100 to 500
                    // science at level 1, 700 to 1100 at level 7.
                    EXPECT_GE(reward.quantity, c.level * 100);
                    EXPECT_LE(reward.quantity, (c.level + 4) * 100);
                }
            }
        }
        EXPECT_EQ(seen, *c.kinds) << Constants::getName(c.ai) << " " << c.level;
    }
}

TEST_F(TaskManagerTest, ResearchOffersAskForTwentyTimesTheEquivalentOfTheScience) {
    pendAQuest();
    Faction* f = faction(Ai::TECHNO);
    // A draw of 0 out of three selects the research batch instead of trade.
    seedWhere([] { return engine::Random::Range(0, 3) == 0; });
    manager->generateCommerceTaskFromFaction(f);
    ASSERT_EQ(manager->listOfTaskToDisplayToThePlayer.size(), 3u);
    for (const auto& o : manager->listOfTaskToDisplayToThePlayer) {
        const Resource& reward = *o->rewardResources->front();
        const Resource& asked = *o->resourcesThresholdValues->front();
        const int32_t science = world->tables.holder.resourceSo->getResourcesScoreValue(Res::SCIENCE_UNIT);
        const int32_t price = world->tables.holder.resourceSo->getResourcesScoreValue(asked.primaryType);
        // The division comes before the factor and drops its remainder. A reward worth 1000
        // against a price of 300 gives 3, then 60; multiplying first would give 66. If the price
        // exceeds the worth of the reward the result is 0, which max lifts to 1.
        EXPECT_EQ(asked.quantity, std::max(1, 20 * (science * reward.quantity / price)));
    }
}

// The days left are the end cycle minus the current day: 35 - 5 = 30, then 35 - 34 = 1. At 0 the
// quest is dropped.
TEST_F(TaskManagerTest, AQuestMadeOnDayFiveCountsDownAndRunsOutOnDayThirtyFive) {
    game().nbDaysElapsed = 5;
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    ASSERT_TRUE(manager->pendingQuest);

    manager->UpdateQuest();
    EXPECT_EQ(screens.bar.daysLeft, std::vector<int32_t>{30});
    EXPECT_EQ(screens.bar.shown.back(), true);

    game().nbDaysElapsed = 34;
    manager->UpdateQuest();
    EXPECT_EQ(screens.bar.daysLeft.back(), 1);
    EXPECT_EQ(f->satisfaction, 0);

    game().nbDaysElapsed = 35;
    manager->UpdateQuest();
    EXPECT_FALSE(manager->pendingQuest);
    EXPECT_EQ(screens.bar.shown.back(), false);
    EXPECT_EQ(f->satisfaction, -5) << "the faction takes it as a refusal";

    // A second update after the end must not charge the faction's displeasure again.
    manager->UpdateQuest();
    EXPECT_EQ(screens.bar.shown.back(), false) << "no quest: the button stays hidden";
    EXPECT_EQ(f->satisfaction, -5);
}

TEST_F(TaskManagerTest, AQuestWhoseFactionHasGoneRunsOutQuietly) {
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    // Emptying the list and flushing the deferred frees makes the faction really go while the
    // quest still refers to it.
    world->system->factions.clear();
    DeferredFree::Flush();
    game().nbDaysElapsed = 40;
    manager->UpdateQuest();
    EXPECT_FALSE(manager->pendingQuest);
}

// The first two rows meet the conditions. The others start from the first row and break a single
// condition: the screen, the control state, the open dialog, or a faction without a planet to
// point the notice at.
TEST_F(TaskManagerTest, OffersAreAnnouncedOnlyOnThePlanetOrMapScreenInNormalPlayWithNoDialog) {
    pendAQuest();
    Faction* f = faction();
    struct Case {
        Constants::SCREEN_TYPES screen;
        ControlStates::CONTROL_STATE state;
        bool dialogOpen, planets, announced;
    } cases[] = {
        {Constants::SCREEN_TYPES::PLANET_SCREEN, ControlStates::CONTROL_STATE::NORMAL, false, true, true},
        {Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN, ControlStates::CONTROL_STATE::NORMAL, false, true, true},
        {Constants::SCREEN_TYPES::TASK_SCREEN, ControlStates::CONTROL_STATE::NORMAL, false, true, false},
        {Constants::SCREEN_TYPES::PLANET_SCREEN, ControlStates::CONTROL_STATE::DURING_POPUP, false, true, false},
        {Constants::SCREEN_TYPES::PLANET_SCREEN, ControlStates::CONTROL_STATE::NORMAL, true, true, false},
        {Constants::SCREEN_TYPES::PLANET_SCREEN, ControlStates::CONTROL_STATE::NORMAL, false, false, false},
    };
    Planet* home = f->listOfPlanets.front();
    for (const Case& c : cases) {
        bridge.events.clear();
        manager->listOfTaskToDisplayToThePlayer.clear();
        screens.screen = c.screen;
        bridge.state = c.state;
        dialog.open = c.dialogOpen;
        // Without planets there is nothing for the event's planet field to refer to, and the
        // notice is held back.
        f->listOfPlanets = c.planets ? std::vector<Planet*>{home} : std::vector<Planet*>{};
        manager->generateCommerceTaskFromFaction(f);
        ASSERT_EQ(bridge.events.size(), c.announced ? 1u : 0u) << Constants::getName(c.screen);
        if (c.announced) {
            EXPECT_EQ(bridge.events[0].kind, Event::EVENT_FACTION_WANT_TO_COMMUNICATE);
            EXPECT_EQ(bridge.events[0].planet, home);
            EXPECT_FALSE(bridge.events[0].alert);
            EXPECT_EQ(bridge.events[0].parameters, std::vector<std::string>{"FACTION_5"});
        }
    }
    // Waiting offers are announced again on the next change to a screen that shows them.
    bridge.events.clear();
    screens.screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    bridge.state = ControlStates::CONTROL_STATE::NORMAL;
    dialog.open = false;
    f->listOfPlanets = {home};
    // The offers waiting here come from the last row, which could not announce them. With the
    // planet back and the screen showing offers, the change of screen sends the notice once.
    DelegatesAndEvents::ScreenChanged(Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN);
    EXPECT_EQ(bridge.count(Event::EVENT_FACTION_WANT_TO_COMMUNICATE), 1);
}

// The callback raises a screen change from inside AddEvent, and a screen change announces waiting
// offers. Without a guard in the manager that would lead back into AddEvent over and over, so the
// count has to stay at 1.
TEST_F(TaskManagerTest, ABannerThatChangesTheScreenCannotMakeAnAnnouncementRepeatItself) {
    pendAQuest();
    bridge.onEvent = [] { DelegatesAndEvents::ScreenChanged(Constants::SCREEN_TYPES::PLANET_SCREEN); };
    manager->generateCommerceTaskFromFaction(faction());
    EXPECT_EQ(bridge.count(Event::EVENT_FACTION_WANT_TO_COMMUNICATE), 1);
    bridge.onEvent = nullptr;
}

TEST_F(TaskManagerTest, TheQuestIsAnnouncedWhenItIsMadeOnAScreenThatShowsIt) {
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    // The quest causes one notice, of its own kind, and not the one used for offers.
    ASSERT_EQ(bridge.events.size(), 1u);
    EXPECT_EQ(bridge.events[0].kind, Event::EVENT_QUEST);
    EXPECT_EQ(bridge.events[0].planet, f->listOfPlanets.front());
}

// An offer from the dialog is completed without being accepted first, so it does not pass through
// listOfTasks.
TEST_F(TaskManagerTest, ShowingTheOffersHandsThemToTheDialogAndTakingOneCompletesItAtOnce) {
    pendAQuest();
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    ASSERT_EQ(manager->listOfTaskToDisplayToThePlayer.size(), 3u);
    manager->DisplayNextTask();
    // Showing takes the whole batch off the waiting list, not just the first offer.
    EXPECT_FALSE(manager->hasATaskToDisplayed());
    EXPECT_EQ(dialog.message, "task_faction_commerce");
    ASSERT_EQ(dialog.offers.size(), 3u);

    DeferredFree::Flush();  // the dialog's offers live on past the end of the frame
    Task* taken = dialog.offers[2];
    // Copied by value, since the amounts are needed after the task has been completed and may be
    // gone.
    const Resource asked = *taken->resourcesThresholdValues->front();
    const Resource reward = *taken->rewardResources->front();
    const int32_t askedBefore = stock().getResourceQuantity(asked.primaryType);
    const int32_t rewardBefore = stock().getResourceQuantity(reward.primaryType);
    manager->ReclaimTask(taken);
    EXPECT_EQ(stock().getResourceQuantity(asked.primaryType), askedBefore - asked.quantity);
    EXPECT_EQ(stock().getResourceQuantity(reward.primaryType), rewardBefore + reward.quantity);
    EXPECT_TRUE(manager->listOfTasks.empty());
    EXPECT_TRUE(manager->pendingQuest) << "the pending quest is untouched";
}

TEST_F(TaskManagerTest, DecliningFromTheBannerDropsTheFirstOfferAndDiscardsTheOthers) {
    pendAQuest();
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    // The returned shared pointer keeps the offer alive once it has left the waiting list;
    // fetching it also discards the other two.
    auto first = manager->getNextTaskToDisplayed();
    ASSERT_TRUE(first);
    EXPECT_FALSE(manager->hasATaskToDisplayed());
    manager->AbordTask(first.get());
    // One refusal for the batch: -5, not -15 for its three offers.
    EXPECT_EQ(f->satisfaction, -5);
    manager->AbordTask(manager->getNextTaskToDisplayed().get());  // nothing waits: nothing happens
    EXPECT_EQ(f->satisfaction, -5);
}

TEST_F(TaskManagerTest, OpeningTheQuestGivesItItsTextButTheQuestIsKnownByItsMark) {
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    manager->displayPendingQuest();
    // Opening replaces the text the quest was made with, so the text cannot serve to identify it.
    EXPECT_EQ(manager->pendingQuest->textId, "QUEST_DESCRIPTION");
    EXPECT_TRUE(manager->isDisplayingQuest);
    EXPECT_EQ(dialog.quest, manager->pendingQuest.get());
    EXPECT_EQ(screens.bar.shown.back(), true);

    // Same type and same text as the opened quest, but without the mark.
    Task lookalike(Type::SHIPPING, "QUEST_DESCRIPTION", 0, list(Res::WOOD, 1), list(Res::GOLD, 1));
    EXPECT_FALSE(manager->isQuest(&lookalike));
    EXPECT_TRUE(manager->isQuest(manager->pendingQuest.get()));
}

TEST_F(TaskManagerTest, AcceptingAGiftCompletesItAndAnyOtherTaskJoinsTheAcceptedOnce) {
    std::vector<Task*> accepted;
    Subscription s = DelegatesAndEvents::onTaskAccepted.Add([&](Task* t) { accepted.push_back(t); });
    // Requires 0 WOOD, so the stock covers it at once. A gift is paid out on acceptance, without
    // joining the list or raising the accepted event.
    auto gift = std::make_shared<Task>(Type::GIFT, "gift", 0, list(Res::WOOD, 0), list(Res::GOLD, 7));
    const int32_t gold = stock().getResourceQuantity(Res::GOLD);
    manager->AcceptTask(gift.get());
    EXPECT_EQ(stock().getResourceQuantity(Res::GOLD), gold + 7);
    EXPECT_TRUE(manager->listOfTasks.empty());
    EXPECT_TRUE(accepted.empty());

    auto shipping = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::WOOD, 5), list(Res::GOLD, 1));
    manager->AcceptTask(shipping.get());
    // The second call finds the task already in the list, so there is neither a duplicate entry
    // nor a second event.
    manager->AcceptTask(shipping.get());
    EXPECT_EQ(manager->listOfTasks.size(), 1u);
    EXPECT_EQ(accepted, std::vector<Task*>{shipping.get()});
}

TEST_F(TaskManagerTest, CompletingATaskPaysRewardsPleasesTheFactionAndAddsItsDays) {
    Faction* f = faction();
    auto task = std::make_shared<Task>(Type::SHIPPING, "t", 10, 4, list(Res::STONE, 50), list(Res::GOLD, 3), f);
    manager->AcceptTask(task.get());
    const int32_t days = game().initDays;
    // Starts after the acceptance, so the text checked below comes from the completion.
    engine::LogCapture log;
    manager->ReclaimTask(task.get());
    // 500 minus the 50 asked for; the GOLD goes from 500 to 503.
    EXPECT_EQ(stock().getResourceQuantity(Res::STONE), 450);
    EXPECT_EQ(stock().getResourceQuantity(Res::GOLD), 503);
    EXPECT_EQ(game().initDays, days + 4);
    // STONE is worth 20: 20 x 50 / (level 1 x 50) = 20 satisfaction, which STONE turns into 100 xp each.
    EXPECT_EQ(f->xp, 2000);
    EXPECT_EQ(f->satisfaction, 2);
    EXPECT_NE(SaveServices::Get().GameEventsLog().find("0;FACTION_5_NORMAL;_TRADE_STONE50\r\n"), std::string::npos);
    EXPECT_TRUE(manager->listOfTasks.empty());
    EXPECT_TRUE(log.contains("remove a normal task"));
}

// The quest is completed straight from pendingQuest without being accepted. The plain pointer is
// not used after the call, because clearing pendingQuest may have freed the task.
TEST_F(TaskManagerTest, CompletingTheQuestClearsItAndHidesItsButton) {
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    Task* quest = manager->pendingQuest.get();
    engine::LogCapture log;
    manager->ReclaimTask(quest);
    EXPECT_FALSE(manager->pendingQuest);
    EXPECT_EQ(screens.bar.shown.back(), false);
    EXPECT_TRUE(log.contains("nullify quest"));
    EXPECT_EQ(f->satisfaction, 2);
}

TEST_F(TaskManagerTest, ATaskTheStockNoLongerCoversExchangesNothing) {
    Faction* f = faction();
    // Asks for ten times the 500 in stock. The exchange is all or nothing: no STONE is taken, no
    // GOLD is paid, and the task stays accepted.
    auto task = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::STONE, 5000), list(Res::GOLD, 3), f);
    manager->AcceptTask(task.get());
    engine::LogCapture log;
    manager->ReclaimTask(task.get());
    EXPECT_EQ(stock().getResourceQuantity(Res::STONE), 500);
    EXPECT_EQ(stock().getResourceQuantity(Res::GOLD), 500);
    EXPECT_EQ(f->satisfaction, 0);
    EXPECT_EQ(manager->listOfTasks.size(), 1u);
}

// Low satisfaction, canon power and high hostility have to come together. The second row has all
// three; the others lack one each and stay peaceful.
TEST_F(TaskManagerTest, DroppingATaskDispleasesItsFactionWhichMayAttack) {
    struct Case {
        int32_t satisfaction, canon, hostility;
        bool attacks;
    } cases[] = {{0, 20, 101, false}, {-50, 20, 101, true}, {-50, 0, 101, false}, {-50, 20, 1, false}};
    // On the planet screen in normal play an attack is first announced by the dialog.
    std::size_t attacks = 0;
    for (const Case& c : cases) {
        Faction* f = faction();
        f->satisfaction = c.satisfaction;
        f->canonPower = c.canon;
        // The species table is shared by the factions of that species, so each row writes its own
        // value.
        world->tables.species(Civ_::PIG).hostility = c.hostility;
        auto task = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::STONE, 5), list(Res::GOLD, 3), f);
        manager->AcceptTask(task.get());
        // Dropped through the task itself, which has to reach the manager for the list to be
        // emptied.
        task->Abord();
        EXPECT_TRUE(manager->listOfTasks.empty());
        // Satisfaction stops at -50: 0 falls to -5, but -50 stays where it is instead of falling
        // to -55.
        EXPECT_EQ(f->satisfaction, std::max(-50, c.satisfaction - 5));
        // The dialog keeps its attacks across the rows, so the count is compared with the one
        // after the previous row.
        EXPECT_EQ(dialog.attacks.size(), attacks + (c.attacks ? 1 : 0)) << c.satisfaction << " " << c.canon;
        attacks = dialog.attacks.size();
    }
    // The quest cannot be dropped this way.
    manager->generateCommerceTaskFromFaction(faction());
    manager->AbordTask(manager->pendingQuest.get());
    EXPECT_TRUE(manager->pendingQuest);
    manager->AbordTask(nullptr);
}

TEST_F(TaskManagerTest, RefusingTellsTheFaction) {
    Faction* f = faction();
    manager->CancelTask(f);
    EXPECT_EQ(f->satisfaction, -5);
    // No faction to tell, and the call must simply return.
    manager->CancelTask(nullptr);
}

TEST_F(TaskManagerTest, AcceptedTasksFollowTheStockWhileThePlanetViewExists) {
    PlanetViewService view;
    std::vector<Task*> validated;
    Subscription s = DelegatesAndEvents::onTaskValided.Add([&](Task* t) { validated.push_back(t); });
    auto task = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::COPPER, 50), list(Res::GOLD, 3));
    manager->AcceptTask(task.get());

    give(Res::COPPER, 25);
    EXPECT_EQ(task->Percent(), 0.0f) << "no planet view, no progress";

    PlanetViewService::Instance = &view;
    // WOOD plays no part in this task. The change in stock alone makes the manager measure again
    // and find 25 of 50 COPPER, which is 50 percent.
    give(Res::WOOD, 1);
    EXPECT_FLOAT_EQ(task->Percent(), 50.0f);
    give(Res::COPPER, 25);
    EXPECT_FLOAT_EQ(task->Percent(), 100.0f);
    EXPECT_TRUE(task->isValid);
    EXPECT_EQ(validated.size(), 1u);

    // Spending 40 of the 50 leaves 10, or 20 percent. A task that was valid loses that state
    // again, so validity follows the current stock and not the best it has been.
    stock().buyWithPrimaryResource(Resource::make(Res::COPPER, 40).get());
    EXPECT_FLOAT_EQ(task->Percent(), 20.0f);
    EXPECT_FALSE(task->isValid);
    task->Reclaim();
    EXPECT_EQ(manager->listOfTasks.size(), 1u) << "no longer valid: cannot be completed";
}

TEST_F(TaskManagerTest, AFactionsTasksAndOffersGoWhenThePlayerAttacksItButTheQuestStays) {
    Faction* f = faction();
    manager->generateCommerceTaskFromFaction(f);
    // The quest from the first contact is pending, so this second contact produces offers. The
    // faction now has a quest, offers and, below, an accepted task.
    manager->generateCommerceTaskFromFaction(f);
    auto task = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::STONE, 5), list(Res::GOLD, 3), f);
    manager->AcceptTask(task.get());
    Faction* other = faction();
    auto kept = std::make_shared<Task>(Type::SHIPPING, "t", 10, 0, list(Res::STONE, 5), list(Res::GOLD, 3), other);
    manager->AcceptTask(kept.get());
    EXPECT_TRUE(manager->hasATaskForThisFaction(f));
    EXPECT_TRUE(manager->hasATaskToDisplayed());

    // The attack clears the offers and the accepted task of this faction. The pending quest and
    // the other faction's task stay.
    f->isAttackByPlayer(3, f->listOfPlanets.front());
    EXPECT_FALSE(manager->hasATaskForThisFaction(f));
    EXPECT_FALSE(manager->hasATaskToDisplayed());
    EXPECT_TRUE(manager->pendingQuest);
    EXPECT_TRUE(manager->hasATaskForThisFaction(other));
}

TEST_F(TaskManagerTest, ARandomResourceIsNeverAbstractNorForbiddenNorTooDear) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        ResourcePtr r = manager->getRandomResource(4, Res::WOOD, 100);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->quantity, 4);
        EXPECT_NE(r->primaryType, Res::WOOD);
        // The ceiling is inclusive: further down STONE, worth 20, passes a ceiling of 20.
        EXPECT_LE(world->tables.holder.resourceSo->getResourcesScoreValue(r->primaryType), 100);
        EXPECT_NE(world->tables.holder.resourceSo->getResourcesState(r->primaryType), Constants::RESOURCE_STATES::ABSTRACT);
    }
    // Only WOOD is cheap enough and it is forbidden: the draw gives up instead of looping for ever.
    engine::LogCapture log;
    // Null is the answer when no kind qualifies, so callers have to expect it; the error in the
    // log goes with it.
    EXPECT_EQ(manager->getRandomResource(1, Res::WOOD, 10), nullptr);
    EXPECT_FALSE(log.texts(engine::LogLevel::Error).empty());
    // Only STONE passes: found by the scan if the draws miss it.
    ResourcePtr only = manager->getRandomResource(1, Res::WOOD, 20);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->primaryType, Res::STONE);
}

// The result is the top worth of 330 divided by that of the kind, with fractions taken up to a
// whole: 330 / 10 = 33, 330 / 20 = 16.5 gives 17, and 330 / 200 = 1.65 gives 2. It does not fall
// below 1, and a worth of 0 gives 1 as well instead of a division by zero.
TEST_F(TaskManagerTest, TheMinimumQuantityScalesTheDearestKindDownToThisOne) {
    struct Case {
        Res type;
        int32_t score, expected;
    } cases[] = {{Res::WOOD, 10, 33}, {Res::STONE, 20, 17}, {Res::TREE_SEED, 330, 1}, {Res::IRON, 200, 2},
                 {Res::GOLD, 400, 1}, {Res::OIL, 0, 1}};
    for (const Case& c : cases) {
        // The table is indexed by the value of the enum. Changes stay in place for the following
        // rows.
        world->tables.holder.resourceSo->listOfResourceStruct[static_cast<size_t>(c.type)].scoreValue = c.score;
        EXPECT_EQ(manager->getMinimumInResourceQuantity(c.type), c.expected) << Constants::getName(c.type);
    }
}

TEST_F(TaskManagerTest, TheManagerIsReachedFromTheWorldWhileItLives) {
    EXPECT_EQ(TaskManager::Instance, manager.get());
    EXPECT_TRUE(bridge.hasTaskManager());
    // Destroying the manager must clear the static pointer, which the bridge's answer then
    // reflects.
    manager.reset();
    EXPECT_EQ(TaskManager::Instance, nullptr);
    EXPECT_FALSE(bridge.hasTaskManager());
    give(Res::WOOD, 1);  // the resource event reaches no freed manager
}

} // namespace
