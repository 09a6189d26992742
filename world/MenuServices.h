#pragma once

#include <string>
#include <vector>

class Task;
class Faction;

// What the world model and the game flow call in the menus, the popups and the encyclopedia. Each implements its
// service and registers itself in Instance while it exists (null when absent); every operation has a do-nothing
// default.

// The title scene (TitleScene).
class TitleSceneService {
public:
    virtual ~TitleSceneService() = default;
    static inline TitleSceneService* Instance = nullptr;
    virtual void hideUI() {}
    virtual void hideEncyclopedia() {}
    virtual bool isChooseGameGroupShown() const { return false; }
    virtual void DisplayPopupVersionInfo() {}
};

// The faction dialog (PopupMessage).
class PopupMessageService {
public:
    virtual ~PopupMessageService() = default;
    static inline PopupMessageService* instance = nullptr;
    virtual bool isActive() const { return false; }
    virtual void displayCommerceWithFaction(const std::string& /*message*/, const std::vector<Task*>&) {}
    virtual void displaySomeQuest(Task*) {}
    virtual void displayFactionAttack(const std::string& /*message*/, Faction*) {}
    virtual void displayFactionAbandon(const std::string& /*message*/, Faction*, bool /*partial*/) {}
};

// The popup backdrop (PopupBackgroundImage).
class PopupBackgroundImageService {
public:
    virtual ~PopupBackgroundImageService() = default;
    static inline PopupBackgroundImageService* instance = nullptr;
    virtual void setMustBeDisplayed(bool) {}
};

// The encyclopedia panel (EncyclopediaUI).
class EncyclopediaService {
public:
    virtual ~EncyclopediaService() = default;
    static inline EncyclopediaService* Instance = nullptr;
    virtual void show(bool) {}
    virtual void OpenEncyclopedia(const std::string& /*key*/) {}
};
