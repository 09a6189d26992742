// Structure base and its virtual operations. Stubs: neutral results, no side effects.
#include "world/Structure.h"

#include "world/FlowServices.h"
#include "world/GameInfo.h"

// A freed structure must leave the production schedule, whatever freed it.
Structure::~Structure() { FlowServices::Get().ForgetStructure(this); }

void Structure::setNbAffectedWorker(int32_t value) { nbAffectedWorker = value < 0 ? 0 : value; }
uint32_t Structure::oldProductionTime() const {
    return lastProductionTime != 0 ? lastProductionTime : FlowServices::Get().getGameTime();
}
void Structure::UpdateCivDataModifier(bool) {}
ResourcePtr Structure::CollectResources(ResourceList&, int32_t) { return nullptr; }
Resource* Structure::getResourceWithCivBonusPrefResource(Resource* resource) { return resource; }
void Structure::UpdateResourceToHistory(const Resource*) {}
void Structure::DropCrateRessource(Constants::RESOURCE_TYPES, int32_t) {}
void Structure::DisplayBubble(Constants::BUBBLE_INFO_STATES, Resource*) {}
void Structure::ReAffectCivs() {}
int32_t Structure::getTimeForConstruction() const { return 0; }
void Structure::Appear() {}
void Structure::Destroy() {}
