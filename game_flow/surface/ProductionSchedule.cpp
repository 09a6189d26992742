// Production schedule: structures sit in buckets keyed by the tick they are next due; each pass applies the staged
// changes and works the buckets from the first tick not yet worked up to the tick before now.
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "foundation/SoundManager.h"
#include "game_flow/GameManager.h"
#include "world/AllResources.h"
#include "world/ArtificialStructure.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

namespace {

// Construction steps come every 40 ticks after the one worked.
constexpr uint32_t kConstructionStep = 40;

// Buffers reused from pass to pass, one per nesting depth (a production step could start another pass).
template <typename T>
class PassBuffer {
public:
    PassBuffer() : buffer_(take()) { buffer_.clear(); }
    ~PassBuffer() {
        buffer_.clear();
        --depth();
    }
    PassBuffer(const PassBuffer&) = delete;
    PassBuffer& operator=(const PassBuffer&) = delete;
    T& get() { return buffer_; }

private:
    static std::size_t& depth() {
        static std::size_t value = 0;
        return value;
    }
    static T& take() {
        static std::deque<T> buffers;
        std::size_t d = depth()++;
        if (buffers.size() <= d) buffers.emplace_back();
        return buffers[d];
    }
    T& buffer_;
};

// A structure that has left its slot (it died, was demolished or is a ship in flight) is not worked: it may still
// sit in a bucket until the staged removal or the end of the frame takes it away.
bool standsOnItsSlot(const Structure* s) { return s->parentSlot && s->parentSlot->structure.get() == s; }

bool slotHasInhabitants(const Structure* s) { return s->parentSlot && !s->parentSlot->listOfAffectedCiv.empty(); }

Planet* planetOf(const Structure* s) { return s->parentSlot ? s->parentSlot->parentPlanet : nullptr; }

void redrawConstruction(const Structure* s) {
    Planet* planet = planetOf(s);
    if (!planet || !planet->isDisplayedOnScreen()) return;
    if (PlanetViewService* view = PlanetViewService::Instance)
        if (SlotViewService* slotView = view->arrayOfSlots(s->parentSlot->indexInPlanet)) slotView->updateBuildStructureView();
}

// Buckets done with (worked by the walk, or staged and merged into a bucket already there), kept with their room for
// the next ticks to be staged: a late game stages large buckets at every tick, and a fresh one would grow its
// members and index from nothing each time.
std::vector<GameManager::Schedule::node_type>& spareBuckets() {
    static std::vector<GameManager::Schedule::node_type> spares;
    return spares;
}
constexpr std::size_t kSpareBuckets = 8;

void keepSpare(GameManager::Schedule::node_type node) {
    std::vector<GameManager::Schedule::node_type>& spares = spareBuckets();
    if (node.empty() || spares.size() >= kSpareBuckets) return;
    // Emptied now, so a spare never holds a structure that may be freed.
    node.mapped().clear();
    spares.push_back(std::move(node));
}

void retireBucket(GameManager::Schedule& schedule, uint32_t key) { keepSpare(schedule.extract(key)); }

// The staged bucket of a tick, made from a spare when there is none yet.
ProductionBucket& stagedBucket(GameManager::Schedule& staged, uint32_t key) {
    auto it = staged.lower_bound(key);
    if (it != staged.end() && it->first == key) return it->second;
    std::vector<GameManager::Schedule::node_type>& spares = spareBuckets();
    if (spares.empty()) return staged.emplace_hint(it, key, ProductionBucket{})->second;
    GameManager::Schedule::node_type node = std::move(spares.back());
    spares.pop_back();
    node.key() = key;
    return staged.insert(it, std::move(node))->second;
}

// What the second pass of a walk remembers from one staging to the next: whether the schedule holds a bucket at
// the tick the structures are staged from, and the staged bucket the last one went to. Only the staging itself runs
// between two of them, save for a completed construction, after which the pass forgets it all.
struct StagingMemo {
    bool knowsFrom = false;
    bool fromExists = false;
    uint32_t from = 0;
    ProductionBucket* staged = nullptr;
    uint32_t stagedKey = 0;
    void forget() { *this = StagingMemo{}; }
};

// UpdateStructureByTime, with what a memo already knows.
void stageStructure(GameManager& manager, Structure* structure, uint32_t t, StagingMemo* memo) {
    if (!structure) return;
    const uint32_t d = t + (structure->IsConstruct() ? structure->productionTime : kConstructionStep);
    if (d < t) {
        engine::Debug::Log("ALERT Le nouveau temps est inférieur ce n'est pas possib ca monsieur");
        if (memo) memo->forget();
    }
    if (d != t) {
        bool fromExists = false;
        if (memo && memo->knowsFrom && memo->from == t) {
            fromExists = memo->fromExists;
        } else {
            fromExists = manager.dictionnaryOfStructuresByProductionTime.count(t) != 0;
            if (memo) {
                memo->knowsFrom = true;
                memo->from = t;
                memo->fromExists = fromExists;
            }
        }
        if (fromExists) {
            manager.RemoveStructureForProductionAt(structure, t);
            // The removal may have emptied the bucket and taken it away.
            if (memo) memo->knowsFrom = false;
        }
        if (d != 0) {
            ProductionBucket* bucket = memo && memo->staged && memo->stagedKey == d ? memo->staged : nullptr;
            if (!bucket) {
                bucket = &stagedBucket(manager.dictionnaryOfStructuresToAdd, d);
                if (memo) {
                    memo->staged = bucket;
                    memo->stagedKey = d;
                }
            }
            bucket->insert(structure);
        }
    }
    if (d < manager.lastTimeProd) manager.lastTimeProd = d;
}

} // namespace

void GameManager::AddStructureForProduction(Structure* structure) {
    if (!structure) return;
    RemoveStructureForProduction(structure);
    if (standsOnItsSlot(structure) && slotHasInhabitants(structure))
        UpdateStructureByTime(structure, structure->oldProductionTime());
}

void GameManager::RemoveStructureForProduction(Structure* structure) {
    if (structure) ListOfStructuresToRemove.push_back(structure);
}

void GameManager::UpdateStructureByTime(Structure* structure, uint32_t t) { stageStructure(*this, structure, t, nullptr); }

bool GameManager::RemoveStructureForProductionAt(Structure* structure, uint32_t key) {
    auto it = dictionnaryOfStructuresByProductionTime.find(key);
    if (it == dictionnaryOfStructuresByProductionTime.end()) return false;
    if (!it->second.erase(structure)) return false;
    if (it->second.empty()) dictionnaryOfStructuresByProductionTime.erase(it);
    return true;
}

void GameManager::RemoveStructureFromProductionList(Structure* structure) {
    for (auto it = dictionnaryOfStructuresByProductionTime.begin(); it != dictionnaryOfStructuresByProductionTime.end();
         ++it)
        if (it->second.contains(structure)) {
            RemoveStructureForProductionAt(structure, it->first);
            return;
        }
}

void GameManager::UpdateProduction() {
    Schedule& schedule = dictionnaryOfStructuresByProductionTime;

    // 1. Staged removals first, so a structure both removed and re-staged ends up only in its new bucket.
    const std::size_t removals = ListOfStructuresToRemove.size();
    for (std::size_t i = 0; i < removals && i < ListOfStructuresToRemove.size(); ++i)
        RemoveStructureFromProductionList(ListOfStructuresToRemove[i]);
    ListOfStructuresToRemove.clear();

    // 2. Staged additions: a new tick takes the staged bucket whole, an existing one merges it.
    while (!dictionnaryOfStructuresToAdd.empty()) {
        auto node = dictionnaryOfStructuresToAdd.extract(dictionnaryOfStructuresToAdd.begin());
        auto existing = schedule.find(node.key());
        if (existing == schedule.end()) {
            schedule.insert(std::move(node));
        } else {
            existing->second.merge(node.mapped());
            keepSpare(std::move(node));
        }
    }

    // 3. From the first tick not yet worked up to the tick before now.
    uint32_t k = lastTimeProd;
    const uint32_t now = getGameTime();
    lastTimeProd = now;
    if (k >= now) return;

    bool constructionCompleted = false;
    PassBuffer<std::vector<Structure*>> processedBuffer;
    PassBuffer<ResourceList> producedBuffer;
    std::vector<Structure*>& processed = processedBuffer.get();
    ResourceList& produced = producedBuffer.get();

    // 4. The walk. Buckets are only ever added by step 2, so jumping from key to key works the same buckets in
    // the same order as stepping tick by tick.
    while (true) {
        processed.clear();
        auto bucket = schedule.find(k);
        if (bucket != schedule.end()) {
            // A change of the bucket under the walk ends its first pass, as a changed set ends its enumeration;
            // what was processed so far still goes through the second pass.
            const uint64_t version = bucket->second.version();
            for (std::size_t i = 0;; ++i) {
                bucket = schedule.find(k);
                if (bucket == schedule.end() || bucket->second.version() != version) break;
                const std::vector<Structure*>& members = bucket->second.members();
                if (i >= members.size()) break;
                Structure* s = members[i];
                if (!s || !standsOnItsSlot(s)) continue;
                // A bucket holds a structure once and its walk stops at the first change, so each member joins
                // the processed set at most once.
                bool worked = false;
                if (s->nbAffectedWorker > 0) {
                    produced.clear();
                    ProductFromStructure(s, planetOf(s), s->getQuantityForProduction(), produced);
                    s->lastProductionTime = now;
                    worked = true;
                }
                if (!s->IsConstruct()) {
                    const auto builders = static_cast<int32_t>(s->parentSlot ? s->parentSlot->listOfAffectedCiv.size() : 0);
                    s->setNbHitBeforeBuildDone(s->NbHitBeforeBuildDone() - builders);
                    s->lastProductionTime = now;
                    worked = true;
                    redrawConstruction(s);
                }
                if (worked) processed.push_back(s);
            }
            produced.clear();
            StagingMemo memo;
            for (std::size_t i = 0; i < processed.size(); ++i) {
                Structure* s = processed[i];
                if (!s->IsConstruct() && s->NbHitBeforeBuildDone() <= 0) {
                    if (auto* building = dynamic_cast<ArtificialStructure*>(s)) {
                        // A completion runs the game's reactions, which may change the schedule in any way.
                        memo.forget();
                        building->construct();
                        constructionCompleted = true;
                        redrawConstruction(s);
                    }
                } else if (slotHasInhabitants(s) && standsOnItsSlot(s)) {
                    stageStructure(*this, s, s->oldProductionTime(), &memo);
                }
            }
            retireBucket(schedule, k);
        }
        // The bound is read again: a structure staged with an old base tick lowers it and ends the walk early.
        if (k + 1 >= lastTimeProd || k + 1 == 0) break;
        auto next = schedule.lower_bound(k + 1);
        if (next == schedule.end() || next->first >= lastTimeProd) break;
        k = next->first;
    }
    processed.clear();

    // 5. One save for all the constructions completed in this pass.
    if (constructionCompleted) Save();
}

void GameManager::ProductFromStructure(Structure* structure, Planet* planet, int32_t quantity, ResourceList& result) {
    GameInfo* game = GameInfo::instance;
    if (!structure || !game || !game->allResources) return;
    structure->ProductionUpdate(result, *game->allResources, quantity);
    if (!planet || !planet->isDisplayedOnScreen() || result.empty() || !structure->parentSlot) return;
    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    if (!view) return;
    const int32_t index = structure->parentSlot->indexInPlanet;
    view->updateNewProductionPeriod(index, result);
    if (SoundManager* sound = SoundManager::Instance; sound && result.front())
        sound->playSoundForResource(*result.front(), 0.0f);
    if (engine::Time::timeScale() <= 1.3f && !Constants::HIDE_RESOURCES_PRODUCT)
        view->DisplayResourceBlocExtract(index, result.front().get());
    ScreenUIService* ui = screenUI ? screenUI : ScreenUIService::Instance;
    if (InfoUIService* info = ui ? ui->infoUI() : nullptr; info && info->structure() == structure)
        info->newProductionDisplay();
}

void GameManager::updateStructureView(Structure* structure) {
    PlanetViewService* view = planetView ? planetView : PlanetViewService::Instance;
    if (!structure || !view || !structure->parentSlot) return;
    if (view->myPlanet() == structure->parentSlot->parentPlanet) view->updateStructureView(structure->parentSlot->indexInPlanet);
}
