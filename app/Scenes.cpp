#include "app/Scenes.h"

#include "app/ManagerHosts.h"
#include "app/SeededRun.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "foundation/PoolManager.h"
#include "foundation/SoundManager.h"
#include "foundation/TemplateSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "save/SaveManager.h"
#include "world/PlayerInfo.h"

namespace {

// Reads the shipped content into the holder on the same object, once the holder is awake (its lookups are
// registered then), and gives it the view template asset from the art manifest. A holder that stood down as a
// later copy reads nothing.
class ContentLoader : public engine::Component {
public:
    std::filesystem::path folder;

protected:
    void Awake() override {
        ContentTableManager* holder = GetComponent<ContentTableManager>();
        if (!holder || ContentTableManager::Instance != holder) return;
        engine::LogCapture capture;
        if (!holder->LoadShippedContent(folder)) {
            for (const std::string& line : capture.texts(engine::LogLevel::Error)) StartupErrors::lines().push_back(line);
            if (StartupErrors::lines().empty()) StartupErrors::lines().push_back("the content could not be read");
            engine::Application::Quit();
            return;
        }
        // A picture the manifest lacks shows as the placeholder and is reported; the game goes on.
        templates_ = std::make_unique<TemplateSO>();
        templates_->LoadDefault();
        holder->templateSo = templates_.get();
    }
    void OnDestroy() override {
        ContentTableManager* holder = GetComponent<ContentTableManager>();
        if (holder && templates_ && holder->templateSo == templates_.get()) holder->templateSo = nullptr;
        templates_.reset();
    }

private:
    std::unique_ptr<TemplateSO> templates_;
};

template <class T>
T* addOnObject(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// The profile's sound and music switches drive the sound manager, and the sound manager reads them back.
void wireSoundSwitches() {
    PlayerInfo::soundSwitch = [](bool on) {
        if (SoundManager::Instance) SoundManager::Instance->setSoundActive(on);
    };
    PlayerInfo::musicSwitch = [](bool on) {
        if (SoundManager::Instance) SoundManager::Instance->setMusicActive(on);
    };
    SoundManager::profileSoundOn = [] { return PlayerInfo::Instance().soundOn; };
    SoundManager::profileMusicOn = [] { return PlayerInfo::Instance().musicOn; };
}

// The persistent managers, in the order the game lists them; each keeps its first instance across loads.
void createPersistentManagers(const SceneSetup& setup) {
    wireSoundSwitches();
    engine::GameObject* content = engine::GameObject::Create("ContentTableManager");
    content->AddComponent<ContentTableManager>();
    content->AddComponent<ContentLoader>()->folder = setup.contentFolder;
    addOnObject<SoundManager>("SoundManager");
    addOnObject<PoolManager>("PoolManager");
    addOnObject<SaveManager>("SaveManager");
    addOnObject<PersistentManagerHost<ScenarioManager>>("ScenarioManager");
    // GoogleSheetDatabase: the content holder registers its own lookups instance when it wakes.
    addOnObject<InterestPointManager>("InterestPointManager");
    addOnObject<PersistentManagerHost<AnalyticsManager>>("AnalyticsManager");
    // Settings and the developer panel DebugManager (menus) are created here once they exist.
}

void buildTitleScene(const SceneSetup& setup) {
    createPersistentManagers(setup);
    // The title's own groups (menus) are built here once they exist.
    if (SeededRun::current) engine::GameObject::Create("NewGameChoice")->AddComponent<SeededNewGame>();
}

void buildGameScene() {
    addOnObject<GameManager>("GameManager");
    addOnObject<SceneManagerHost<ControleManager>>("ControleManager");
    addOnObject<SceneManagerHost<EventManager>>("EventManager");
    addOnObject<SceneManagerHost<ScoreManager>>("ScoreManager");
    addOnObject<SceneManagerHost<TaskManager>>("TaskManager");
    // The views, the HUD and the screen flow are built here once they exist; until then a seeded run does the
    // screen flow's start of a game.
    if (SeededRun::current) engine::GameObject::Create("FirstPlanetLanding")->AddComponent<SeededLanding>();
}

} // namespace

std::vector<std::string>& StartupErrors::lines() {
    static std::vector<std::string> errors;
    return errors;
}

void registerScenes(const SceneSetup& setup) {
    engine::SceneManager::RegisterScene(kTitleScene, [setup] { buildTitleScene(setup); });
    engine::SceneManager::RegisterScene(kGameScene, [] { buildGameScene(); });
}
