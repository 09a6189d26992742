/*
 * Keeps a stock as a table whose index is the resource type's number, and carries out gains,
 * payments and queries on it. Gains and purchases all end in the two-argument addPrimaryResource,
 * a purchase being a negative amount, so they share its clamping and its event.
 * getAndSpendResource is the exception and writes the record directly. A purchase checks its whole
 * list before it takes anything.
 */
#include "world/AllResources.h"

#include <algorithm>

#include "foundation/content/ContentLinks.h"
#include "foundation/content/ResourceSO.h"
#include "world/DelegatesAndEvents.h"
#include "world/PlayerInfo.h"
#include "world/Tuning.h"

namespace {
constexpr int32_t kTypes = Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES;
constexpr int32_t kDiscoveryGain = 75;
} // namespace

AllResources::AllResources() {
    primaryResources.reserve(kTypes);
    for (int32_t i = 0; i < kTypes; ++i)
        primaryResources.push_back(Resource::make(static_cast<Constants::RESOURCE_TYPES>(i), 0));
    resourcesDiscovered.assign(kTypes, false);
    // These two start discovered, so their first gain pays no bonus. For ASCENSION this matters
    // twice, as the discovery bonus is itself a gain of ASCENSION.
    resourcesDiscovered[static_cast<int32_t>(Constants::RESOURCE_TYPES::ASCENSION)] = true;
    resourcesDiscovered[static_cast<int32_t>(Constants::RESOURCE_TYPES::FOOD)] = true;
    // Without a tuning table the samples follow the built-in day, so the sampler never indexes past the end.
    int32_t seconds = std::max(0, Tuning::dayLengthOr(Constants::PLANET_DEFAULT_TIME_PERIOD));
    foodCurrentTurnPerSeconds.assign(seconds, 0);
    foodLastTurnPerSeconds.assign(seconds, 0);
}

// An index outside the table, or one whose record is missing, reads as an empty stock.
int32_t AllResources::getResourceQuantity(int32_t index) const {
    return validIndex(index) ? primaryResources[index]->Quantity() : 0;
}

int32_t AllResources::getResourceQuantity(Constants::RESOURCE_TYPES type) const {
    return getResourceQuantity(static_cast<int32_t>(type));
}

Resource* AllResources::getResource(Constants::RESOURCE_TYPES type) const {
    int32_t index = static_cast<int32_t>(type);
    return validIndex(index) ? primaryResources[index].get() : nullptr;
}

void AllResources::addPrimaryResource(int32_t index, int32_t amount) {
    // Negative indexes (NONE) are refused as well as those past the end.
    if (!validIndex(index)) return;
    Resource& record = *primaryResources[index];
    // The sum is made in 64 bits and then clamped: 2147483600 plus 100 stops at 2147483647 instead
    // of wrapping. Zero is not a floor here, so callers that pay must check the stock first.
    record.setQuantity(static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(record.Quantity()) + amount, INT32_MIN, INT32_MAX)));
    // The flag list can be replaced through its setter and may be shorter than the table, hence
    // the separate size check.
    if (amount > 0 && index < static_cast<int32_t>(resourcesDiscovered.size()) && !resourcesDiscovered[index]) {
        // Set before the nested call, so a type that pays the bonus is already marked when that
        // call runs.
        resourcesDiscovered[index] = true;
        // The nested call raises its own event: a first gain of 5 of a new type announces
        // ASCENSION with 75 more, then the new type.
        addPrimaryResource(static_cast<int32_t>(Constants::RESOURCE_TYPES::ASCENSION), kDiscoveryGain);
    }
    PlayerInfo::Instance().UnlockResource(index);
    // Raised last, so handlers read the quantity already updated.
    DelegatesAndEvents::NewResourceUpdated(&record);
}

void AllResources::addPrimaryResource(int32_t index, int32_t amount, bool) { addPrimaryResource(index, amount); }

void AllResources::addResource(const Resource* resource, bool) { addResource(resource); }

void AllResources::addResources(const ResourceList& resources) {
    for (const ResourcePtr& resource : resources) addResource(resource.get());
}

void AllResources::addResources(const ResourceList& resources, bool) { addResources(resources); }

bool AllResources::HaveEnoughResourcesFor(const ResourceList& resources) const {
    for (const ResourcePtr& resource : resources) {
        // An empty entry costs nothing.
        if (!resource) continue;
        if (getResourceQuantity(resource->PrimaryType()) < resource->Quantity()) return false;
    }
    return true;
}

bool AllResources::HaveEnoughResourcesFor(const Resource* resource) const {
    // No resource, or one of type NONE, is a price that can always be met.
    if (!resource || resource->PrimaryType() == Constants::RESOURCE_TYPES::NONE) return true;
    return getResourceQuantity(resource->PrimaryType()) >= resource->Quantity();
}

bool AllResources::buyWithPrimaryResources(const ResourceList& resources) {
    // Checked before the first deduction, so a refusal leaves the stock untouched and raises no
    // event.
    if (!HaveEnoughResourcesFor(resources)) return false;
    for (const ResourcePtr& resource : resources)
        if (resource) addPrimaryResource(static_cast<int32_t>(resource->PrimaryType()), -resource->Quantity());
    return true;
}

bool AllResources::buyWithPrimaryResource(const Resource* resource) {
    if (!resource) return true;
    // The list needs shared ownership and the caller's pointer gives none, so a copy is wrapped
    // and paid through the list version.
    ResourceList one{std::make_shared<Resource>(*resource)};
    return buyWithPrimaryResources(one);
}

ResourcePtr AllResources::getAndSpendResource(const Resource* wanted) {
    if (!wanted) return nullptr;
    Resource* record = getResource(wanted->PrimaryType());
    int32_t held = record ? record->Quantity() : 0;
    // Holding 30 with 50 wanted takes 30 and leaves 0. A negative holding or request takes 0. A
    // type outside the table still yields a resource, with quantity 0.
    auto taken = Resource::make(wanted->PrimaryType(), std::max(0, std::min(held, wanted->Quantity())));
    if (record) record->setQuantity(held - taken->Quantity());
    return taken;
}

// The list shares the live records, so changing an element changes the stock.
ResourceList AllResources::getListOfResourceAvailable() const {
    ResourceList available;
    for (const ResourcePtr& resource : primaryResources)
        if (resource && resource->Quantity() > 0) available.push_back(resource);
    return available;
}

int32_t AllResources::getScoreValue(Constants::RESOURCE_TYPES type, int32_t quantity) const {
    if (!ContentLinks::resourceTable) return 0;
    // Multiplied in 64 bits before dividing, and the division drops the remainder: 7 units at a
    // table value of 3 make 21, which scores 2.
    int64_t value = static_cast<int64_t>(quantity) * ContentLinks::resourceTable->getResourcesScoreValue(type) / 10;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
