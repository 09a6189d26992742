// A building's recipe step when its recipe pays but makes nothing: the inputs stay paid and the default recipe
// runs in the same step, as when the recipe cannot be paid at all.
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

class RecipeFallbackTest : public SurfaceTest {
protected:
    ResourceList produce(Structure* s) {
        ResourceList made;
        s->ProductionUpdate(made, *game->allResources, s->getQuantityForProduction());
        return made;
    }
};

TEST_F(RecipeFallbackTest, ARecipeThatPaysButMakesNothingFallsBackToTheDefault) {
    ArtificialStructure* farm = build(0, SN::BASIC_FARM);
    farm->selectRecipe(1);  // 3 WATER + 2 FERTILIZER -> 7 FOOD
    worker(0);
    RecipesSO::RecipeStruct barren = farm->CurrentRecipe()->RecipeStruct();
    barren.outResources.clear();
    farm->CurrentRecipe()->setRecipeStruct(barren);
    give(RT::WATER, 3);
    give(RT::FERTILIZER, 2);
    showPlanet();
    ResourceList made = produce(farm);
    EXPECT_EQ(stock(RT::WATER), 0);
    EXPECT_EQ(stock(RT::FERTILIZER), 0);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->primaryType, RT::FOOD);
    EXPECT_EQ(made[0]->quantity, 2);
    ASSERT_EQ(view.slots[0].structure.recipesShown.size(), 1u);
    EXPECT_EQ(view.slots[0].structure.recipesShown[0]->getName(), Constants::RECIPE_NAMES::REC_CULTURE_1);
}

} // namespace
} // namespace surfacetest
