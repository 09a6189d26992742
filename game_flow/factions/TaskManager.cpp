// Task offers and the faction quest: what a faction's contact proposes, and how a proposal is taken, dropped,
// refused or runs out.
#include "game_flow/TaskManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/ListExtension.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ResourceSO.h"
#include "game_flow/AchievementManager.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/ScreenServices.h"
#include "world/Task.h"
#include "world/ViewServices.h"

namespace {

using R = Constants::RESOURCE_TYPES;
using Screen = Constants::SCREEN_TYPES;

// Given to each Task that newOffer builds, so the quest and the ordinary offers get the same
// window.
constexpr int32_t kOfferWindowDays = 30;
constexpr int32_t kOffersPerBatch = 3;
// Draws of getRandomResource before it falls back to a scan of the types in order.
constexpr int32_t kRandomResourceDraws = 1000;

// The content manager's table comes first and the linked one is the fallback. The result may still
// be null, which the helpers below turn into no value or 0.
const ResourceSO* resourceTable() {
    if (const ContentTableManager* h = ContentTableManager::Instance; h && h->resourceSo) return h->resourceSo;
    return ContentLinks::resourceTable;
}

// An empty result means that there is no table or that the table has no entry for the type.
// getRandomResource then rejects the type, while the arithmetic elsewhere counts it as 0.
std::optional<int32_t> scoreOf(R type) {
    const ResourceSO* table = resourceTable();
    if (!table) return std::nullopt;
    try {
        return table->getResourcesScoreValue(type);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<Constants::RESOURCE_STATES> stateOf(R type) {
    const ResourceSO* table = resourceTable();
    if (!table) return std::nullopt;
    try {
        return table->getResourcesState(type);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Sums are done in 64 bits and brought back here, so a large one stops at the limit instead of
// wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// How many units of `type` are worth `resource`.
int32_t equivalentIn(const Resource& resource, R type) {
    const ResourceSO* table = resourceTable();
    if (!table) return 0;
    try {
        // The second Resource only names the target type, and its quantity of 0 is a placeholder.
        // A failed lookup gives 0, which requirement raises to 1.
        return table->getQuantityEquivalent(resource, Resource(type, 0));
    } catch (const std::out_of_range&) {
        return 0;
    }
}

// A requirement of one type: the quantity goes through the clamping setter and is at least 1.
ResourcePtr requirement(R type, int64_t quantity) {
    ResourcePtr r = Resource::make(type, 0);
    r->setQuantity(clampToInt(quantity));
    // An equivalent can come out as 0, for instance without a table. Raising it to 1 keeps a task
    // from asking for nothing.
    if (r->quantity <= 0) r->quantity = 1;
    return r;
}

// The types the player holds, not abstract (food aside) and not the forbidden one, shuffled.
std::vector<R> playerTypes(R forbidden) {
    // Callers pass the reward's type as the forbidden one, so that an offer does not ask for the
    // very thing it pays. Without a game or a stock the list is empty and no offer can be built
    // from it.
    std::vector<R> types;
    GameInfo* game = GameInfo::instance;
    if (!game || !game->allResources) return types;
    for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i) {
        const R t = static_cast<R>(i);
        if (game->allResources->getResourceQuantity(t) <= 0 || t == forbidden) continue;
        const auto state = stateOf(t);
        if (!state) continue;
        if (*state != Constants::RESOURCE_STATES::ABSTRACT || t == R::FOOD) types.push_back(t);
    }
    ListExtension::Shuffle(types);
    return types;
}

// Without a screen manager the answer is the title screen, which announceable refuses, so
// proposals wait in silence.
Screen currentScreen() {
    return ScreenManagerService::Instance ? ScreenManagerService::Instance->currentScreen() : Screen::TITLE_SCREEN;
}

CommonBottomUIService* bottomBar() {
    return ScreenManagerService::Instance ? ScreenManagerService::Instance->commonBottomUI() : nullptr;
}

void showQuestButton(bool show) {
    if (CommonBottomUIService* bar = bottomBar()) bar->ShowQuestButton(show);
}

std::shared_ptr<ResourceList> listOf(ResourcePtr r) { return std::make_shared<ResourceList>(ResourceList{std::move(r)}); }

// Takes a task out of a list; it stays alive until the end of the frame, as a view may still show it.
void retire(std::vector<std::shared_ptr<Task>>& list, const Task* task) {
    // Tasks are matched by address. One that is not in the list changes nothing, which lets
    // ReclaimTask call this for a gift that was never listed.
    auto it = std::find_if(list.begin(), list.end(), [task](const auto& t) { return t.get() == task; });
    if (it == list.end()) return;
    // The pointer is handed over before the erase, so the erase removes an emptied entry and does
    // not end the task at once.
    DeferredFree::Retire(std::move(*it));
    list.erase(it);
}

void retireAll(std::vector<std::shared_ptr<Task>>& list) {
    for (auto& t : list) DeferredFree::Retire(std::move(t));
    list.clear();
}

// Callers draw 0 to 9, and 9 falls to the default. Levels 4 and 7 are where better types come in:
// draw 7 asks for RARE_GAS at level 3 and for URANIUM at level 4.
R warPreparationType(int32_t draw, int32_t level) {
    switch (draw) {
    case 0: return R::EXPLOSIVE;
    case 1: return level < 4 ? R::EXPLOSIVE : R::MISSILE;
    case 2: return level < 7 ? R::EXPLOSIVE : R::PROB;
    case 3: return R::RARE_GAS;
    case 4: return R::STEEL;
    case 5: return level < 7 ? R::COAL : R::DIAMOND;
    case 6: return R::PAPER;
    case 7: return level < 4 ? R::RARE_GAS : R::URANIUM;
    case 8: return level < 7 ? R::RARE_GAS : R::COMPUTER;
    default: return level < 4 ? R::STEEL : R::NETHERIUM;
    }
}

// Takes the same 0 to 9 draw. BOOK answers draws 3 and 9, and also draw 1 below level 4, so it is
// asked for three times in ten at low levels.
R researchType(int32_t draw, int32_t level) {
    switch (draw) {
    case 0: return R::PAPER;
    case 1: return level < 4 ? R::BOOK : R::TECH;
    case 2: return level < 7 ? R::TECH : R::COMPUTER;
    case 3: return R::BOOK;
    case 4: return R::GLASS;
    case 5: return R::COPPER;
    case 6: return R::RUBY;
    case 7: return R::EMERALD;
    case 8: return R::DIAMOND;
    default: return R::BOOK;
    }
}

} // namespace

TaskManager::TaskManager() {
    Instance = this;
    listOfTasks.clear();
    listOfTaskToDisplayToThePlayer.clear();
    // Both handlers capture this, so the subscriptions must end before the object does; the
    // destructor sees to that.
    resourceSubscription_ = DelegatesAndEvents::onResourceUpdated.Add([this](Resource* r) { UpdateResource(r); });
    screenSubscription_ =
        DelegatesAndEvents::onScreenChanged.Add([this](Constants::SCREEN_TYPES s) { CheckDisplayTaskOnScreen(s); });
}

TaskManager::~TaskManager() {
    // Unsubscribing comes first, so that no resource or screen event reaches the manager while its
    // lists are being emptied.
    resourceSubscription_.Unsubscribe();
    screenSubscription_.Unsubscribe();
    retireAll(listOfTasks);
    retireAll(listOfTaskToDisplayToThePlayer);
    retireAll(offersInDialog_);
    DeferredFree::Retire(std::move(pendingQuest));
    // Instance is cleared only while it still points here, because a manager built later has
    // already put itself in its place.
    if (Instance == this) Instance = nullptr;
}

// Tries random types until one is not abstract, not forbidden and worth at most pScoreValueMax per
// unit. pQuantity is passed on unchanged. Null means that no type qualifies.
ResourcePtr TaskManager::getRandomResource(int32_t pQuantity, Constants::RESOURCE_TYPES pResourceTypeForbidden,
                                           int32_t pScoreValueMax) {
    auto passes = [&](R t) {
        const auto state = stateOf(t);
        const auto score = scoreOf(t);
        // Both lookups must succeed before they are read, so a type with no entry in the table is
        // never chosen.
        return state && score && *state != Constants::RESOURCE_STATES::ABSTRACT && t != pResourceTypeForbidden &&
               *score <= pScoreValueMax;
    };
    // This first candidate is fixed, not drawn. drawReward forbids ASCENSION, so there it fails
    // and the random draws decide.
    R candidate = R::ASCENSION;
    for (int32_t draw = 0; draw <= kRandomResourceDraws; ++draw) {
        if (passes(candidate)) return Resource::make(candidate, pQuantity);
        candidate = static_cast<R>(engine::Random::Range(0, Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES));
    }
    // Content in which few types pass would keep drawing; the first passing type in order ends it.
    for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i)
        if (passes(static_cast<R>(i))) return Resource::make(static_cast<R>(i), pQuantity);
    engine::Debug::LogError("TaskManager: no resource type is worth at most " + std::to_string(pScoreValueMax) +
                            " apart from " + Constants::getName(pResourceTypeForbidden));
    return nullptr;
}

// The smallest number of units whose combined score reaches the table's maximum: with a maximum of
// 100 and a score of 30, 100 / 30 is 3.33 and the result is 4.
int32_t TaskManager::getMinimumInResourceQuantity(Constants::RESOURCE_TYPES type) const {
    const ResourceSO* table = resourceTable();
    const double maxScore = table ? static_cast<double>(table->maxScoreValue) : 0.0;
    const double score = static_cast<double>(scoreOf(type).value_or(0));
    const double m = std::ceil(maxScore / score);
    // A score of 0 makes the division infinite or not a number, and both end here as 1, like a
    // missing table. The result is therefore at least 1, which drawReward needs for its range.
    if (!std::isfinite(m) || m < 2.0) return 1;
    return m >= static_cast<double>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                         : static_cast<int32_t>(m);
}

namespace {

// The reward of a quest, a trade or a war-preparation batch for a faction.
ResourcePtr drawReward(TaskManager& manager, const Faction& faction) {
    const int32_t level = faction.level;
    const int32_t r = engine::Random::Range(0, 3);
    const AnimalsSO::AnimalStruct species = faction.getAnimalStruct();
    // Only the first preferred resource of the species is considered, and a species without one
    // goes to the random branch.
    const ResourcePtr preferred = species.prefResoures.empty() ? nullptr : species.prefResoures.front();
    R type = R::NONE;
    std::optional<Constants::RESOURCE_STATES> preferredState;
    if (r == 0 && preferred) preferredState = stateOf(preferred->primaryType);
    // One time in three the species' preference is tried; an abstract or unknown one falls back to
    // a random type. preferredState is set only when preferred exists, so the else branch can read
    // it.
    if (r != 0 || !preferredState || *preferredState == Constants::RESOURCE_STATES::ABSTRACT) {
        // The faction's level limits the worth of the type: at level 3, nothing that scores above
        // 300 per unit.
        ResourcePtr drawn = manager.getRandomResource(1, R::ASCENSION, clampToInt(int64_t{level} * 100));
        if (!drawn) return nullptr;
        type = drawn->primaryType;
    } else {
        type = preferred->primaryType;
    }
    const int32_t m = manager.getMinimumInResourceQuantity(type);
    // The upper bound is excluded, hence the + 1. With m = 4 and level 3 the draw is 4 to 12; a
    // draw of 10 then becomes 10 + 10 * 3 / 4 = 17 in whole numbers.
    const int32_t mPrime = engine::Random::Range(m, clampToInt(int64_t{m} * level + 1));
    const int64_t quantity = int64_t{mPrime} + int64_t{mPrime} * level / 4;
    return Resource::make(type, clampToInt(quantity));
}

} // namespace

// Each call makes either the quest or a batch of offers, not both. The quest comes first whenever
// none is pending; after that the faction's AI type may lead to a special batch, and otherwise
// ordinary trades are made.
void TaskManager::generateCommerceTaskFromFaction(Faction* faction) {
    if (!faction) return;
    const auto newOffer = [faction](const std::string& text, ResourcePtr asked, std::shared_ptr<ResourceList> rewards) {
        // The rewards list is passed as a shared pointer, so the offers of one batch all refer to
        // the same list. Changing it through one task changes it for the others.
        return std::make_shared<Task>(Constants::TASK_TYPES::SHIPPING, text, kOfferWindowDays, 0, listOf(std::move(asked)),
                                      std::move(rewards), faction);
    };

    if (!pendingQuest) {
        ResourcePtr reward = drawReward(*this, *faction);
        if (!reward) return;
        const std::vector<R> types = playerTypes(reward->primaryType);
        // Nothing to ask of a player who holds nothing: no quest this time.
        if (types.empty()) return;
        auto quest = newOffer("task_faction_description", requirement(types.front(), equivalentIn(*reward, types.front())),
                              listOf(reward));
        // This flag is what isQuest reads, and it sends the task down the quest path in
        // ReclaimTask and AbordTask.
        quest->isFactionQuest = true;
        // Stored before the check below, which reads pendingQuest to find the faction to announce.
        pendingQuest = std::move(quest);
        CheckDisplayQuestOnScreen(currentScreen());
        return;
    }

    const int32_t level = faction->level;
    // An aggressive faction prepares for war one time in two. When the draw fails, it goes on to
    // the ordinary trade.
    if (faction->TypeAI == Constants::FACTION_IA_TYPE::AGRESSIVE && engine::Random::Range(0, 2) == 0) {
        ResourcePtr reward = drawReward(*this, *faction);
        if (!reward) return;
        auto rewards = listOf(reward);
        for (int32_t i = 0; i < kOffersPerBatch; ++i) {
            // Types are drawn separately for each offer and without looking at the player's stock,
            // so a batch may repeat a type or ask for one the player lacks.
            const R type = warPreparationType(engine::Random::Range(0, 10), level);
            listOfTaskToDisplayToThePlayer.push_back(
                newOffer("task_faction_prepare", requirement(type, equivalentIn(*reward, type)), rewards));
        }
        CheckDisplayTaskOnScreen(currentScreen());
        return;
    }

    if (faction->TypeAI == Constants::FACTION_IA_TYPE::TECHNO && engine::Random::Range(0, 3) == 0) {
        // The draw adds 0 to 4 to the level: level 3 with a draw of 2 gives (3 + 2) * 100 = 500
        // units.
        const int64_t science = (int64_t{level} + engine::Random::Range(0, 5)) * 100;
        ResourcePtr reward = Resource::make(R::SCIENCE_UNIT, clampToInt(science));
        auto rewards = listOf(reward);
        for (int32_t i = 0; i < kOffersPerBatch; ++i) {
            const R type = researchType(engine::Random::Range(0, 10), level);
            listOfTaskToDisplayToThePlayer.push_back(
                newOffer("task_need_material", requirement(type, int64_t{20} * equivalentIn(*reward, type)), rewards));
        }
        CheckDisplayTaskOnScreen(currentScreen());
        return;
    }

    ResourcePtr reward = drawReward(*this, *faction);
    if (!reward) return;
    auto rewards = listOf(reward);
    const std::vector<R> types = playerTypes(reward->primaryType);
    // One offer per type the player holds, up to three: an offer always asks for something.
    const std::size_t count = std::min<std::size_t>(kOffersPerBatch, types.size());
    for (std::size_t i = 0; i < count; ++i)
        listOfTaskToDisplayToThePlayer.push_back(
            newOffer("task_faction_description", requirement(types[i], equivalentIn(*reward, types[i])), rewards));
    // Runs even when nothing was added, since offers from an earlier batch may still be waiting.
    CheckDisplayTaskOnScreen(currentScreen());
}

bool TaskManager::hasATaskToDisplayed() const { return !listOfTaskToDisplayToThePlayer.empty(); }

// Looks at accepted tasks and waiting offers. The pending quest and the offers already moved to
// the dialog are not counted.
bool TaskManager::hasATaskForThisFaction(Faction* faction) const {
    if (!faction) return false;
    auto of = [faction](const std::shared_ptr<Task>& t) { return t && t->getFaction() == faction; };
    return std::any_of(listOfTasks.begin(), listOfTasks.end(), of) ||
           std::any_of(listOfTaskToDisplayToThePlayer.begin(), listOfTaskToDisplayToThePlayer.end(), of);
}

// Clears the same two lists that hasATaskForThisFaction searches, so that call returns false for
// this faction afterwards.
void TaskManager::removeAllTaskForThisFaction(Faction* faction) {
    if (!faction) return;
    for (auto* list : {&listOfTasks, &listOfTaskToDisplayToThePlayer})
        for (auto it = list->begin(); it != list->end();) {
            if (*it && (*it)->getFaction() == faction) {
                DeferredFree::Retire(std::move(*it));
                // erase returns the next position, which is why the iterator advances only in the
                // other branch.
                it = list->erase(it);
            } else {
                ++it;
            }
        }
}

void TaskManager::UpdateQuest() {
    if (!pendingQuest) {
        showQuestButton(false);
        return;
    }
    const int32_t today = GameInfo::instance ? GameInfo::instance->nbDaysElapsed : 0;
    // The quest runs out on the day endCycle itself: with endCycle 40, day 37 shows 3 days left
    // and day 40 ends it.
    const int32_t daysLeft = pendingQuest->endCycle - today;
    if (daysLeft <= 0) {
        // This copy keeps the quest alive through TaskRefuseByPlayer, even if that call leads to
        // pendingQuest being changed.
        std::shared_ptr<Task> quest = pendingQuest;
        showQuestButton(false);
        if (Faction* f = quest->getFaction()) f->TaskRefuseByPlayer();
        // Compared again after the call, so that a new quest put there in the meantime is not
        // thrown away.
        if (pendingQuest == quest) {
            DeferredFree::Retire(std::move(pendingQuest));
            // Leaves the slot empty whatever Retire did with its argument;
            // generateCommerceTaskFromFaction makes a new quest only when it is.
            pendingQuest.reset();
        }
        return;
    }
    if (CommonBottomUIService* bar = bottomBar()) {
        bar->UpdateQuestEndTime(daysLeft);
        bar->ShowQuestButton(true);
    }
}

namespace {

// Whether a proposal of this faction may be announced on this screen now.
Faction* announceable(Constants::SCREEN_TYPES screen, const Task* task) {
    if (screen != Screen::PLANET_SCREEN && screen != Screen::SOLAR_SYSTEM_SCREEN) return nullptr;
    if (!task) return nullptr;
    // Outside the normal control state, or with a popup open, nothing is announced. The proposal
    // stays stored and is tried again at a later check.
    if (FlowServices::Get().controlState() != ControlStates::CONTROL_STATE::NORMAL) return nullptr;
    if (PopupMessageService::instance && PopupMessageService::instance->isActive()) return nullptr;
    Faction* f = task->getFaction();
    // announce uses the faction's first planet, so a faction without planets has to be refused
    // here.
    if (!f || f->listOfPlanets.empty()) return nullptr;
    return f;
}

// Needs a faction with at least one planet, which announceable has checked for both callers.
void announce(EventFeed::EVENT_TYPE kind, Faction& f) {
    FlowServices::Get().AddEvent(kind, f.listOfPlanets.front(), nullptr, f.civType, false, {f.getStringName()});
}

} // namespace

// Announces the faction behind the first waiting offer and leaves the list as it is, so each
// suitable screen change announces it again until the offers are taken.
void TaskManager::CheckDisplayTaskOnScreen(Constants::SCREEN_TYPES screen) {
    if (announcing_ || listOfTaskToDisplayToThePlayer.empty()) return;
    Faction* f = announceable(screen, listOfTaskToDisplayToThePlayer.front().get());
    if (!f) return;
    // Guards against re-entry: if adding the event leads back to either check, that check returns
    // at once. The quest check shares the flag.
    announcing_ = true;
    announce(EventFeed::EVENT_TYPE::EVENT_FACTION_WANT_TO_COMMUNICATE, *f);
    announcing_ = false;
}

void TaskManager::CheckDisplayQuestOnScreen(Constants::SCREEN_TYPES screen) {
    if (announcing_) return;
    // A missing quest arrives as a null task, which announceable turns into no announcement.
    Faction* f = announceable(screen, pendingQuest.get());
    if (!f) return;
    announcing_ = true;
    announce(EventFeed::EVENT_TYPE::EVENT_QUEST, *f);
    announcing_ = false;
}

void TaskManager::DisplayNextTask() {
    // The offers of the previous dialog are let go only now, since that dialog was given raw
    // pointers to them.
    retireAll(offersInDialog_);
    // The manager keeps owning the offers here while the dialog works with plain pointers.
    // AcceptTask relies on this, because it needs a living owner to share.
    offersInDialog_ = std::move(listOfTaskToDisplayToThePlayer);
    listOfTaskToDisplayToThePlayer.clear();
    if (PopupMessageService* dialog = PopupMessageService::instance) {
        std::vector<Task*> offers;
        for (const auto& t : offersInDialog_) offers.push_back(t.get());
        dialog->displayCommerceWithFaction(ContentLinks::getString("task_faction_commerce"), offers);
    }
}

// Hands out the first waiting offer and discards the rest. The copy is taken before the list is
// emptied, so the caller becomes an owner of that offer.
std::shared_ptr<Task> TaskManager::getNextTaskToDisplayed() {
    std::shared_ptr<Task> first =
        listOfTaskToDisplayToThePlayer.empty() ? nullptr : listOfTaskToDisplayToThePlayer.front();
    retireAll(listOfTaskToDisplayToThePlayer);
    return first;
}

void TaskManager::displayPendingQuest() {
    if (!pendingQuest) return;
    pendingQuest->textId = ContentLinks::getString("QUEST_DESCRIPTION");
    showQuestButton(true);
    isDisplayingQuest = true;
    if (PopupMessageService* dialog = PopupMessageService::instance) dialog->displaySomeQuest(pendingQuest.get());
}

void TaskManager::AcceptTask(Task* task) {
    if (!task) return;
    // A gift is settled at once and does not enter listOfTasks.
    if (task->taskType == Constants::TASK_TYPES::GIFT) {
        ReclaimTask(task);
        return;
    }
    // Finds the shared owner behind the raw pointer. A task that nobody owns gives null here and
    // is refused.
    std::shared_ptr<Task> owned = task->weak_from_this().lock();
    if (!owned) {
        engine::Debug::LogError("TaskManager: a task that no list holds cannot be accepted");
        return;
    }
    // Accepting the same task twice would let it be completed twice.
    if (std::find(listOfTasks.begin(), listOfTasks.end(), owned) != listOfTasks.end()) return;
    // The accepted list takes its own share, so the task outlives the emptying of offersInDialog_
    // at the next dialog.
    listOfTasks.push_back(owned);
    DelegatesAndEvents::TaskAccepted(task);
}

// Completes a task in a fixed order: payment, diplomacy, reward, days, notice to the faction, then
// removal. The payment is the one step that can refuse, so it comes before any other effect.
void TaskManager::ReclaimTask(Task* task) {
    GameInfo* game = GameInfo::instance;
    if (!task || !game || !game->allResources) return;
    // Keeps the task alive while its effects run, whoever held it.
    std::shared_ptr<Task> keep = task->weak_from_this().lock();
    // The conditional makes a temporary copy of the list, and the reference extends its life to
    // the end of the method. The lines below can therefore go on using it whatever happens to the
    // task.
    const ResourceList& asked = task->resourcesThresholdValues ? *task->resourcesThresholdValues : ResourceList{};
    if (!game->allResources->buyWithPrimaryResources(asked)) {
        engine::Debug::LogWarning("TaskManager: the stock no longer covers the task; nothing is exchanged");
        return;
    }
    // Diplomacy and analytics look at the first requirement only, while the payment covers the
    // whole list.
    const Resource* first = asked.empty() ? nullptr : asked.front().get();
    const R askedType = first ? first->primaryType : R::NONE;

    // The faction may be gone by now. The exchange still goes through, without the diplomacy
    // effect and the notice.
    std::shared_ptr<Faction> faction = task->faction.lock();
    if (faction && first) {
        const int32_t score = scoreOf(askedType).value_or(0);
        const int32_t product = clampToInt(int64_t{score} * first->quantity);
        const int32_t divisor = clampToInt(int64_t{faction->level} * 50);
        // With a score of 20, a quantity of 30 and level 4, this is 600 / 200 = 3, added to the
        // diplomacy bonus. A level of 0 gives a share of 0 instead of a division by zero.
        const float share = divisor != 0 ? static_cast<float>(product) / static_cast<float>(divisor) : 0.0f;
        const int64_t amount = int64_t{game->getDiplomacyBonus()} +
                               static_cast<int64_t>(std::clamp(std::trunc(share), -2.0e9f, 2.0e9f));
        faction->tradeEffect(first, clampToInt(amount));
    }

    // Added after the payment, so the reward cannot help to pay for its own task.
    if (task->rewardResources) game->allResources->addResources(*task->rewardResources);

    if (AnalyticsManager* analytics = AnalyticsManager::Instance) {
        const R rewardType = task->rewardResources && !task->rewardResources->empty() && task->rewardResources->front()
                                 ? task->rewardResources->front()->primaryType
                                 : R::NONE;
        analytics->PlayerAcceptExchange(game->playerFaction, rewardType, askedType, game->nbDaysElapsed);
    }

    game->AddDays(task->nbDaysToAdd);

    if (faction) faction->TaskCompletedByPlayer();

    if (isQuest(task)) {
        // The effects above may have replaced the pending quest, so it is dropped only if it is
        // still this one.
        if (pendingQuest.get() == task) {
            DeferredFree::Retire(std::move(pendingQuest));
            pendingQuest.reset();
        }
        showQuestButton(false);
        engine::Debug::Log("nullify quest");
    } else {
        engine::Debug::Log("remove a normal task");
        retire(listOfTasks, task);
    }
}

// Drops an accepted task and lets the faction react. The quest is not dropped this way; it ends
// through ReclaimTask or by running out in UpdateQuest.
void TaskManager::AbordTask(Task* task) {
    if (!task || isQuest(task)) return;
    std::shared_ptr<Task> keep = task->weak_from_this().lock();
    if (std::shared_ptr<Faction> faction = task->faction.lock()) {
        faction->TaskAbordByPlayer();
        // Asked after TaskAbordByPlayer, so the answer can take into account what that call did to
        // the faction.
        if (faction->canAttackPLayer()) faction->Attack();
    }
    retire(listOfTasks, task);
}

// Only tells the faction of the refusal; the task lists and the pending quest are left as they
// are.
void TaskManager::CancelTask(Faction* faction) {
    if (faction) faction->TaskRefuseByPlayer();
}

// The resource passed in is ignored: whichever one changed, the progress of each accepted shipping
// task is worked out again from the whole stock. Without a planet view nothing is updated.
void TaskManager::UpdateResource(Resource*) {
    if (!PlanetViewService::Instance) return;
    GameInfo* game = GameInfo::instance;
    if (!game || !game->allResources) return;
    // A validation handler may accept or drop tasks, so the walk is over a copy.
    const std::vector<std::shared_ptr<Task>> accepted = listOfTasks;
    for (const auto& task : accepted) {
        if (!task || task->taskType != Constants::TASK_TYPES::SHIPPING) continue;
        const ResourceList& asked = task->resourcesThresholdValues ? *task->resourcesThresholdValues : ResourceList{};
        task->setPercent(Resource::getPercentageOfResources(std::span<const ResourcePtr>(game->allResources->primaryResources), asked));
    }
}

// Relies on the task's own flag and not on pendingQuest, so a quest is still recognised after
// another has taken its place.
bool TaskManager::isQuest(const Task* task) const { return task && task->isFactionQuest; }
