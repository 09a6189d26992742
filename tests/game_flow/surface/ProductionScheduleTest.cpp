// The production schedule with the real game controller: cadences, construction, staging, late workers, a load's
// catch-up, a bucket changed under the walk, the energy shortage and the order of work.
#include "game_flow/GameManager.h"
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Counts the save points (each one writes the player file).
class CountingSaves : public SaveServices {
public:
    int playerFileWrites = 0;
    void SavePlayerInfo(const std::string&) override { ++playerFileWrites; }
};

// Drives the real controller by hand, one tick at a time. A structure is first staged in
// dictionnaryOfStructuresToAdd under its due tick, and the next tick merges it into
// dictionnaryOfStructuresByProductionTime. The helpers look into these two maps directly, so a
// test can tell staged from merged.
class ProductionScheduleTest : public SurfaceTest {
protected:
    GameManager* manager = nullptr;
    CountingSaves saves;

    void installFlow() override {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->gameState = GameManager::GAME_STATE::PLAY;
        // Only the schedule is under test: no day boundary comes.
        manager->periodTime = 0;
        SaveServices::Set(&saves);
    }
    // The base class is torn down first, while the save counter is still installed. The counter is
    // a member, so the global must let go of it before the fixture is destroyed.
    void TearDown() override {
        SurfaceTest::TearDown();
        SaveServices::Set(nullptr);
    }

    void tick() { manager->AddTime(); }
    // Ticks until the given time, noting each time at which `changed` reports a change.
    template <typename F>
    std::vector<uint32_t> runUntil(uint32_t until, F changed) {
        std::vector<uint32_t> at;
        // The condition is read before each tick, so the loop stops with the clock exactly at
        // `until`, and does nothing if the clock is already there. Times are noted after the tick
        // has advanced the clock.
        while (game->time < until) {
            tick();
            if (changed()) at.push_back(game->time);
        }
        return at;
    }
    std::vector<uint32_t> foodTimes(uint32_t until) {
        int32_t last = stock(RT::FOOD);
        return runUntil(until, [&] {
            const int32_t now = stock(RT::FOOD);
            // Any difference counts as growth, so this suits tests in which nothing consumes food.
            const bool grew = now != last;
            last = now;
            return grew;
        });
    }
    // The farm of the fixture (50 ticks, 2 FOOD per worker) on a ground no species prefers.
    ArtificialStructure* farmOn(int i) {
        slot(i).ground_type = Ground::ROCK;
        return build(i, SN::BASIC_FARM);
    }
    // Looks only at merged buckets: a structure that is merely staged gives null until the next
    // tick. The pointer goes into the map, so it is good only while that bucket exists.
    const ProductionBucket* bucket(uint32_t key) const {
        auto it = manager->dictionnaryOfStructuresByProductionTime.find(key);
        return it == manager->dictionnaryOfStructuresByProductionTime.end() ? nullptr : &it->second;
    }
    // Due at that tick, in the schedule or staged for it.
    bool dueAt(uint32_t key, const Structure* s) const {
        // The cast is needed because contains takes a non-const pointer; nothing is modified
        // through it.
        for (const auto* map : {&manager->dictionnaryOfStructuresByProductionTime, &manager->dictionnaryOfStructuresToAdd}) {
            auto it = map->find(key);
            if (it != map->end() && it->second.contains(const_cast<Structure*>(s))) return true;
        }
        return false;
    }
    bool scheduled(const Structure* s) const {
        for (const auto& [key, b] : manager->dictionnaryOfStructuresByProductionTime)
            if (b.contains(const_cast<Structure*>(s))) return true;
        for (const auto& [key, b] : manager->dictionnaryOfStructuresToAdd)
            if (b.contains(const_cast<Structure*>(s))) return true;
        return false;
    }
};

// The extra tick comes from the walk: the tick that brings the clock to t works bucket t - 1.
// Staged at 950 the farm is due at 1000 and worked at 1001; restaged from there it is due at 1051
// and worked at 1052, and so on.
TEST_F(ProductionScheduleTest, AStructureWithProductionTimePProducesEveryPPlusOneTicks) {
    game->time = 950;
    ArtificialStructure* farm = farmOn(0);
    worker(0);
    EXPECT_EQ(farm->getProductionTime(), 50u);
    EXPECT_EQ(foodTimes(1160), (std::vector<uint32_t>{1001, 1052, 1103, 1154}));
    EXPECT_EQ(stock(RT::FOOD), 4 * 2);
    EXPECT_EQ(farm->lastProductionTime, 1154u);
}

TEST_F(ProductionScheduleTest, AConstructionLosesHitsEveryFortyOneTicksAndCompletesInThatTurn) {
    game->time = 100;
    ArtificialStructure* site = place(0, SN::BASIC_MINE);
    site->Appear();
    EXPECT_EQ(site->NbHitBeforeBuildDone(), 3);
    // Each builder removes one hit per turn, so two of them take the count from 3 to 1 and then to
    // -1. It is not clamped at zero, and completion has to accept a negative count.
    worker(0);
    worker(0);
    saves.playerFileWrites = 0;  // a new resident is a save point too
    // A site is due 40 ticks after it is staged: 100 + 40.
    const uint32_t due = 140;
    ASSERT_TRUE(bucket(due) == nullptr);  // staged, not yet merged
    // At time 140 the last bucket worked is 139, so the site still has all its hits.
    runUntil(due, [] { return false; });
    EXPECT_EQ(site->NbHitBeforeBuildDone(), 3);
    tick();  // time 141 works bucket 140
    EXPECT_EQ(site->NbHitBeforeBuildDone(), 1);
    EXPECT_FALSE(site->IsConstruct());
    EXPECT_EQ(saves.playerFileWrites, 0);
    // The site was restaged at 141 and is due at 181, so stopping at 181 leaves it one tick short
    // of completion.
    runUntil(due + 41, [] { return false; });
    EXPECT_FALSE(site->IsConstruct());
    tick();  // time 182 works bucket 181
    EXPECT_TRUE(site->IsConstruct());
    EXPECT_EQ(site->NbHitBeforeBuildDone(), -1);
    // The builders stay on as the workers of the finished mine, without being assigned again.
    EXPECT_EQ(site->NbAffectedWorker(), 2);
    EXPECT_EQ(saves.playerFileWrites, 1);
    // Built and staffed, it is now due one production time later.
    tick();
    // Completion restaged the mine from time 182. The extra tick was needed because this helper
    // sees only merged buckets.
    EXPECT_NE(bucket(182 + site->getProductionTime()), nullptr);
}

// Assigning the builder staged the site, and its departure leaves it with nobody. Once its due
// tick has passed it must not be staged again, or an abandoned site would come round forever.
TEST_F(ProductionScheduleTest, ASiteWhoseBuildersLeftKeepsItsHitsAndLeavesTheSchedule) {
    ArtificialStructure* site = place(0, SN::BASIC_MINE);
    site->Appear();
    Civ* builder = worker(0);
    builder->desaffect();
    runUntil(100, [] { return false; });
    EXPECT_EQ(site->NbHitBeforeBuildDone(), 3);
    EXPECT_FALSE(scheduled(site));
    // Stronger than the site being absent: no emptied bucket may stay behind in the map either.
    EXPECT_TRUE(manager->dictionnaryOfStructuresByProductionTime.empty());
}

TEST_F(ProductionScheduleTest, ABuiltStructureWhoseLastWorkerLeftNeitherProducesNorReturns) {
    ArtificialStructure* farm = farmOn(0);
    Civ* civ = worker(0);
    tick();
    EXPECT_TRUE(scheduled(farm));
    civ->desaffect();
    // Runs well past the due tick at 50, so a farm wrongly put back would have had time to
    // produce.
    runUntil(200, [] { return false; });
    EXPECT_EQ(stock(RT::FOOD), 0);
    EXPECT_FALSE(scheduled(farm));
}

TEST_F(ProductionScheduleTest, StagingTwiceKeepsOneEntryAndARestagedRemovalEndsInTheNewBucket) {
    ArtificialStructure* farm = farmOn(0);
    worker(0);
    // Assigning the worker has already staged the farm, so this is the second staging under the
    // same tick. The bucket must ignore the duplicate, or the farm would produce twice in one
    // turn.
    manager->AddStructureForProduction(farm);
    tick();
    ASSERT_NE(bucket(50), nullptr);
    EXPECT_EQ(bucket(50)->size(), 1u);

    game->time = 20;
    manager->RemoveStructureForProduction(farm);
    // Removal and restaging both happen before the next tick. The removal may only hit the old
    // bucket at 50; the new entry, due at 30 + 50 = 80, has to survive it.
    manager->UpdateStructureByTime(farm, 30);
    tick();
    // The farm was alone in this bucket, so the bucket itself goes once it is empty.
    EXPECT_EQ(bucket(50), nullptr);
    ASSERT_NE(bucket(80), nullptr);
    EXPECT_TRUE(bucket(80)->contains(farm));
}

// Staffing a farm whose due tick is long past moves the walk back to that tick, here 100 + 50 =
// 150, so that the overdue bucket is found at all. The farm then produces once at 5001 and is
// restaged from the current clock, not from 150, which makes it due at 5051.
TEST_F(ProductionScheduleTest, ALateWorkerProducesOnceAtOnceAndThenFollowsTheClock) {
    ArtificialStructure* farm = farmOn(0);
    game->time = 5000;
    manager->lastTimeProd = 5000;
    farm->lastProductionTime = 100;
    worker(0);
    EXPECT_EQ(manager->lastTimeProd, 150u);
    tick();
    // One harvest of 2, not one for each period missed while the farm stood empty.
    EXPECT_EQ(stock(RT::FOOD), 2);
    EXPECT_TRUE(dueAt(5051, farm));
    EXPECT_EQ(foodTimes(5200), (std::vector<uint32_t>{5052, 5103, 5154}));
}

TEST_F(ProductionScheduleTest, AfterALoadTheFirstPassCatchesUpOnceAndReschedules) {
    ArtificialStructure* farm = farmOn(0);
    ArtificialStructure* site = place(1, SN::BASIC_MINE);
    site->Appear();
    worker(0);
    worker(1);
    // A new controller starts from tick 0 with the game's clock far ahead.
    manager->dictionnaryOfStructuresByProductionTime.clear();
    // Both maps, the pending removals and the walk's position are reset together; an entry left
    // over from staffing would hide what the first pass does by itself.
    manager->dictionnaryOfStructuresToAdd.clear();
    manager->ListOfStructuresToRemove.clear();
    manager->lastTimeProd = 0;
    game->time = 36000;
    // These put the farm's due tick at 30050 and the site's at 35040, both behind the clock at
    // 36000 but ahead of the walk at 0.
    farm->lastProductionTime = 30000;
    site->lastProductionTime = 35000;
    manager->AddStructureForProduction(farm);
    manager->AddStructureForProduction(site);
    tick();
    EXPECT_EQ(stock(RT::FOOD), 2);
    EXPECT_EQ(site->NbHitBeforeBuildDone(), 2);
    // Both were worked at 36001, so the next due ticks are 36001 + 50 and 36001 + 40. Lateness is
    // not carried over.
    EXPECT_TRUE(dueAt(36051, farm));
    EXPECT_TRUE(dueAt(36041, site));
}

TEST_F(ProductionScheduleTest, ABucketChangedUnderTheWalkEndsItsFirstPass) {
    ArtificialStructure* first = farmOn(0);
    ArtificialStructure* second = farmOn(1);
    ArtificialStructure* third = farmOn(2);
    worker(0);
    worker(1);
    worker(2);
    tick();
    const ProductionBucket* due = bucket(50);
    ASSERT_NE(due, nullptr);
    // The members come in staging order, which the rest of the test relies on: the first farm must
    // be worked before the other two.
    ASSERT_EQ(due->members(), (std::vector<Structure*>{first, second, third}));
    // The first farm's food takes the third farm out of the bucket being worked.
    bool once = false;
    // The callback runs inside the production pass, when the first farm's food reaches the stock.
    // The flag limits it to one removal, since later stock changes would fire it again.
    Subscription token = DelegatesAndEvents::onResourceUpdated.Add([&](Resource*) {
        if (!once) {
            once = true;
            manager->RemoveStructureForProductionAt(third, 50);
        }
    });
    runUntil(51, [] { return false; });
    // Only the first farm's 2 FOOD arrived. Changing a bucket stops the walk over it, so its
    // remaining members are not worked.
    EXPECT_EQ(stock(RT::FOOD), 2);
    EXPECT_TRUE(scheduled(first));
    // The second was never reached: it left with its bucket; the third was taken out.
    EXPECT_FALSE(scheduled(second));
    EXPECT_FALSE(scheduled(third));
    // Only a later staging puts it back.
    manager->AddStructureForProduction(second);
    EXPECT_TRUE(scheduled(second));
}

TEST_F(ProductionScheduleTest, StructuresDueTogetherWorkInTheOrderTheyWereStaged) {
    const RT types[] = {RT::IRON, RT::GOLD, RT::COPPER};
    // Deliberately not the slot order, so a schedule sorted by slot would fail. With these indices
    // the expected cycle is COPPER, IRON, GOLD.
    const int order[] = {2, 0, 1};
    for (int i : order) {
        build(i, SN::BASIC_MINE);
        slot(i).ground_type = Ground::ROCK;
        slot(i).listOfMinableRessources = resources({{types[i], 1000}});
    }
    for (int i : order) worker(i);
    std::vector<RT> produced;
    Subscription token = DelegatesAndEvents::onResourceUpdated.Add([&](Resource* r) {
        // The same event also reports ASCENSION, which is no mine's product and would break the
        // cycle of three.
        if (r->primaryType != RT::ASCENSION) produced.push_back(r->primaryType);
    });
    runUntil(100, [] { return false; });
    // At least two full rounds are needed to show that restaging keeps the order as well.
    ASSERT_GE(produced.size(), 6u);
    for (std::size_t k = 0; k < produced.size(); ++k) EXPECT_EQ(produced[k], types[order[k % 3]]) << k;
}

// A completion runs the game's reactions, which may throw away every staged bucket (as a reset does): a structure
// worked after it in the same pass is staged anew, not into the bucket the one before it went to.
TEST_F(ProductionScheduleTest, ACompletionThatDropsTheStagedBucketsLeavesTheNextStructureStagedAnew) {
    game->time = 100;
    ArtificialStructure* before = build(0, SN::BASIC_MINE);
    ArtificialStructure* site = place(1, SN::BASIC_MINE);
    site->Appear();
    ArtificialStructure* after = build(2, SN::BASIC_MINE);
    for (int i : {0, 1, 2}) worker(i);
    // One hit left and one worker: the site completes on its next turn.
    site->setNbHitBeforeBuildDone(1);
    // Merges what staffing staged, so that the removals below start from a settled schedule.
    tick();
    // All three due together, in this order.
    for (Structure* s : {static_cast<Structure*>(before), static_cast<Structure*>(site), static_cast<Structure*>(after)})
        manager->RemoveStructureFromProductionList(s);
    manager->dictionnaryOfStructuresToAdd.clear();
    const uint32_t due = game->time + 1;
    // Inserting by hand fixes the order the test depends on: one structure worked before the
    // completion, the completing site, and one worked after it.
    for (Structure* s : {static_cast<Structure*>(before), static_cast<Structure*>(site), static_cast<Structure*>(after)})
        manager->dictionnaryOfStructuresToAdd[due].insert(s);
    // Fires in the middle of the pass, when `before` has already been restaged. Clearing the map
    // also destroys the bucket it went into, so a reference to that bucket kept across the
    // completion would dangle.
    Subscription reset = DelegatesAndEvents::onBuildStructure.Add([&](Structure* built) {
        if (built == site) manager->dictionnaryOfStructuresToAdd.clear();
    });
    runUntil(due + 1, [] { return false; });
    ASSERT_TRUE(site->IsConstruct());
    // The bucket at `due` is worked at due + 1, and a restaged mine is due one production time
    // after that.
    const uint32_t next = due + 1 + after->getProductionTime();
    EXPECT_FALSE(dueAt(next, before)) << "its staging went with the reset";
    EXPECT_TRUE(dueAt(next, after));
    // dueAt accepts staged entries too; one more tick merges the entry and shows that it is not
    // lost on the way.
    tick();
    EXPECT_TRUE(dueAt(next, after)) << "and it reaches the schedule";
}

TEST_F(ProductionScheduleTest, AShortageIdlesTheWorkersUntilTheEnergyComesBack) {
    auto hungry = press(1);
    // Two presses need 12 together, which one energy building does not cover and two do.
    hungry.energieNeeded = 6;
    content->structureSo->listOfStuctures[3] = hungry;
    reindex();
    showPlanet();
    build(10, SN::BASIC_ENERGY);
    ArtificialStructure* a = build(0, SN::PRESS);
    ArtificialStructure* b = build(1, SN::PRESS);
    ASSERT_TRUE(planet->isShutDown);
    slot(0).ground_type = slot(1).ground_type = Ground::ROCK;
    worker(0);
    worker(1);
    give(RT::WOOD, 1000);
    runUntil(45, [] { return false; });
    EXPECT_EQ(stock(RT::PAPER), 0);
    // An idle press must not consume its input either.
    EXPECT_EQ(stock(RT::WOOD), 1000);
    EXPECT_EQ(view.slots[0].count(Bubble::NO_MORE_ENERGY), 2);  // switched off, then its due tick
    build(11, SN::BASIC_ENERGY);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    // Nobody is reassigned in between, so the presses must come back to work with the workers they
    // had. Each produces once by 90: 2 PAPER for 5 WOOD.
    runUntil(90, [] { return false; });
    EXPECT_EQ(stock(RT::PAPER), 2 * 2);
    EXPECT_EQ(stock(RT::WOOD), 1000 - 2 * 5);
    EXPECT_GT(view.productionPeriods, 0);
}

TEST_F(ProductionScheduleTest, AFeatureThatDiesInItsTurnIsForgottenWhenFreed) {
    NaturalStructure* forest = slot(0).addNaturalStructure(SN::NAT_FOREST, true);
    slot(0).ground_type = Ground::ROCK;
    worker(0);
    // A single WOOD left, so the first harvest exhausts the forest and removes it during its own
    // turn.
    forest->listOfExternalResources = resources({{RT::WOOD, 1}});
    runUntil(30, [] { return false; });
    EXPECT_EQ(stock(RT::WOOD), 1);
    EXPECT_FALSE(slot(0).hasStructure());
    // The forest is freed only here, after the pass that still had it in hand. From now on a
    // pointer left in either map would dangle.
    DeferredFree::Flush();
    EXPECT_TRUE(manager->dictionnaryOfStructuresByProductionTime.empty());
    EXPECT_TRUE(manager->dictionnaryOfStructuresToAdd.empty());
    // Keeps the clock running past the next due ticks, where a leftover entry would be used.
    runUntil(60, [] { return false; });
}

TEST_F(ProductionScheduleTest, DueTicksThatWrapAreLoggedAndATimeOfZeroStagesNothing) {
    ArtificialStructure* farm = farmOn(0);
    farm->UpdateProductionTime();
    log.clear();
    // The sum wraps in 32 bits: UINT32_MAX - 10 + 50 is 39. The wrap is logged, but the farm is
    // still staged under 39.
    manager->UpdateStructureByTime(farm, UINT32_MAX - 10);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"ALERT Le nouveau temps est inférieur ce n'est pas possib ca monsieur"});
    EXPECT_EQ(manager->dictionnaryOfStructuresToAdd.count(39u), 1u);
    manager->dictionnaryOfStructuresToAdd.clear();
    farm->productionTime = 0;
    manager->lastTimeProd = 500;
    manager->UpdateStructureByTime(farm, 300);
    EXPECT_TRUE(manager->dictionnaryOfStructuresToAdd.empty());
    // Although nothing is staged, the walk still moves back from 500 to 300, the due tick worked
    // out with a production time of 0.
    EXPECT_EQ(manager->lastTimeProd, 300u);
}

// Calls the production directly, without the clock. Each call adds 2 FOOD, but the view is told of
// a new period only when the planet is shown, so the first call counts for the stock and not for
// the view.
TEST_F(ProductionScheduleTest, AForcedProductionShowsTheNewPeriodOnScreen) {
    ArtificialStructure* farm = farmOn(0);
    worker(0);
    ResourceList made;
    manager->ProductFromStructure(farm, planet.get(), farm->getQuantityForProduction(), made);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(view.productionPeriods, 0);
    showPlanet();
    made.clear();
    manager->ProductFromStructure(farm, planet.get(), farm->getQuantityForProduction(), made);
    EXPECT_EQ(view.productionPeriods, 1);
    EXPECT_EQ(stock(RT::FOOD), 4);
}

} // namespace
} // namespace surfacetest
