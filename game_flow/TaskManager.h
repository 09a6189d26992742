#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "world/DelegatesAndEvents.h"

class Task;
class Faction;

// Turns an AI faction's contact into proposals and carries them to their end: the faction quest (one at a time,
// 30 days) or batches of three offers. A game-scene component; nothing of it is saved.
// Ownership: the manager owns every task (shared, as the faction dialog keeps its own list of offers).
class TaskManager {
public:
    static inline TaskManager* Instance = nullptr;
    std::vector<std::shared_ptr<Task>> listOfTasks;
    std::vector<std::shared_ptr<Task>> listOfTaskToDisplayToThePlayer;
    std::shared_ptr<Task> pendingQuest;
    bool isDisplayingQuest = false;

    // Sets Instance, empties both lists and subscribes to the resource and screen events.
    TaskManager();
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    void generateCommerceTaskFromFaction(Faction* faction);
    bool hasATaskToDisplayed() const;
    bool hasATaskForThisFaction(Faction* faction) const;
    void removeAllTaskForThisFaction(Faction* faction);
    void UpdateQuest();
    void CheckDisplayTaskOnScreen(Constants::SCREEN_TYPES screen);
    void CheckDisplayQuestOnScreen(Constants::SCREEN_TYPES screen);
    void DisplayNextTask();
    std::shared_ptr<Task> getNextTaskToDisplayed();
    void displayPendingQuest();
    void AcceptTask(Task* task);
    void ReclaimTask(Task* task);
    void AbordTask(Task* task);
    void CancelTask(Faction* faction);
    void UpdateResource(Resource* resource);
    ResourcePtr getRandomResource(int32_t pQuantity, Constants::RESOURCE_TYPES pResourceTypeForbidden,
                                  int32_t pScoreValueMax);
    int32_t getMinimumInResourceQuantity(Constants::RESOURCE_TYPES type) const;
    bool isQuest(const Task* task) const;

private:
    Subscription resourceSubscription_;
    Subscription screenSubscription_;
    // The offers last handed to the faction dialog, which holds them by plain pointer while it shows them.
    std::vector<std::shared_ptr<Task>> offersInDialog_;
    // Set while an announcement is being posted, so a screen change raised by the banner cannot post it again.
    bool announcing_ = false;
};
