// The records a production step hands out may be rewritten for a later step once nobody holds them; one that a
// caller still holds must keep what it said, however many steps follow.
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

class ProduceRecordsTest : public SurfaceTest {
protected:
    ResourceList produce(Structure* s) {
        ResourceList made;
        s->ProductionUpdate(made, *game->allResources, s->getQuantityForProduction());
        return made;
    }
};

TEST_F(ProduceRecordsTest, HeldRecordsOfDugAndTransformedProduceKeepTheirValues) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    ArtificialStructure* press = build(1, SN::PRESS);
    worker(0);
    worker(1);
    give(RT::WOOD, 100000);
    std::vector<ResourceList> held;
    std::vector<std::vector<std::pair<RT, int32_t>>> seen;
    for (int step = 0; step < 40; ++step) {
        // A larger amount each time, so a rewritten record would show.
        slot(0).listOfMinableRessources = resources({{step % 2 ? RT::STONE : RT::IRON, 100000}});
        mine->setNbAffectedWorker(1 + step);
        press->setNbAffectedWorker(1 + step);
        for (Structure* s : {static_cast<Structure*>(mine), static_cast<Structure*>(press)}) {
            held.push_back(produce(s));
            std::vector<std::pair<RT, int32_t>> values;
            for (const ResourcePtr& r : held.back()) values.emplace_back(r->primaryType, r->quantity);
            ASSERT_FALSE(values.empty()) << "step " << step;
            seen.push_back(values);
        }
        // Steps whose records nobody keeps come in between.
        produce(mine);
        produce(press);
    }
    for (std::size_t i = 0; i < held.size(); ++i)
        for (std::size_t j = 0; j < held[i].size(); ++j) {
            EXPECT_EQ(held[i][j]->primaryType, seen[i][j].first) << "list " << i;
            EXPECT_EQ(held[i][j]->quantity, seen[i][j].second) << "list " << i;
        }
}

} // namespace
} // namespace surfacetest
