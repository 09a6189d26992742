// Space station and food history.
#include "world/SpaceStation.h"

#include "world/life/LifeContent.h"

// Holds the station's resource stock behind one shared instance and records food quantities in a
// ring with one slot per time unit. The stock calls pass straight through to AllResources. The
// ring spans a hundred days, and each write zeroes the slots skipped since the previous one, so
// the total over the ring counts them as empty.
SpaceStation::SpaceStation() : allResources(std::make_unique<AllResources>()) {}

SpaceStation& SpaceStation::instance() {
    static SpaceStation station;
    return station;
}

ResourceList SpaceStation::getListOfAvailableResources() const { return allResources->primaryResources; }

ResourcePtr SpaceStation::getResource(const Resource* pResource) { return allResources->getAndSpendResource(pResource); }

void SpaceStation::receiveResource(const Resource* r) {
    if (r) allResources->addResource(r);
}

StatHistoric::StatHistoric() {
    const int32_t day = life_content::constants() ? life_content::constants()->PLANET_DEFAULT_TIME_PERIOD
                                                  : life_content::dayLength();
    timePeriod = day > 0 ? day * 100 : 0;
    foodHistory.assign(static_cast<std::size_t>(timePeriod), 0);
    lastIndexUpdate = 0;
}

void StatHistoric::addFood(int32_t quantity, uint32_t time) {
    // A ring without slots has nothing to write.
    if (timePeriod <= 0 || foodHistory.size() != static_cast<std::size_t>(timePeriod)) return;
    const uint32_t size = static_cast<uint32_t>(timePeriod);
    const uint32_t i = time % size;
    foodHistory[i] = quantity;
    if (lastIndexUpdate >= i) {
        // The index has wrapped: in a ring of 10, going from slot 7 to slot 2 clears 8 and 9 here,
        // then 0 and 1.
        for (uint32_t k = lastIndexUpdate + 1; k < size; ++k) foodHistory[k] = 0;
        for (uint32_t k = 0; k < i; ++k) foodHistory[k] = 0;
    } else {
        for (uint32_t k = lastIndexUpdate + 1; k < i; ++k) foodHistory[k] = 0;
    }
    lastIndexUpdate = i;
}

float StatHistoric::getQuantityPerCycle(uint32_t /*time*/) const {
    if (timePeriod <= 0) return 0.0f;
    int64_t sum = 0;
    // Totals the whole ring, in 64 bits so that many large entries cannot overflow.
    for (int32_t value : foodHistory) sum += value;
    return static_cast<float>(sum);
}
