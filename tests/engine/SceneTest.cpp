/*
 * Checks how scene loads replace objects, what outlives them, and how loads report progress and
 * failure. The fixture registers two scenes as builder functions. A load request is only noted at
 * first; at the end of a frame the old scene's objects are destroyed and the builder creates the
 * new ones. Tests therefore request a load, run a frame and then inspect the active scene, the
 * journal of callbacks and the Manager, a singleton that both builders create again.
 */
#include "EngineTestSupport.h"

#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {
// A manager that must exist once across scenes.
class Manager : public PersistentSingleton<Manager> {
public:
    // Counts every copy that wakes, while survivors counts only those that won the instance slot.
    static int awakes;
    static int survivors;

protected:
    void Awake() override {
        ++awakes;
        // False means another instance holds the slot and this copy is being discarded, so it must
        // do no setup of its own.
        if (!ClaimInstance()) return;
        ++survivors;
    }
};
int Manager::awakes = 0;
int Manager::survivors = 0;

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Statics outlive a test, so counts from the previous one would leak into this one.
        Manager::awakes = Manager::survivors = 0;
        // The builder runs later, during a frame, and reaches the journal through the captured
        // fixture, so it is usable only while this test lives.
        SceneManager::RegisterScene("TitleScene", [this] {
            GameObject::Create("managers")->AddComponent<Manager>();
            GameObject::Create("title")->AddComponent<Recorder>(journal, "title");
        });
        SceneManager::RegisterScene("GameScene", [this] {
            GameObject::Create("managers")->AddComponent<Manager>();
            GameObject::Create("game")->AddComponent<Recorder>(journal, "game");
        });
    }
    Journal journal;
};
} // namespace

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrameAndReplacesTheSceneObjects) {
    EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
    GameObject::Create("loose")->AddComponent<Recorder>(journal, "loose");
    ASSERT_TRUE(SceneManager::LoadScene("TitleScene"));
    // The request is accepted, but nothing is torn down until the frame ends.
    EXPECT_NE(GameObject::Find("loose"), nullptr);
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TitleScene");
    EXPECT_EQ(GameObject::Find("loose"), nullptr);
    // loose completes a normal frame before it is destroyed. title wakes at the end of that same
    // frame, and its Start waits for the next one.
    EXPECT_EQ(journal, (Journal{"loose.Awake", "loose.OnEnable", "loose.Start", "loose.Update", "loose.LateUpdate",
                                "loose.OnDisable", "loose.OnDestroy", "title.Awake", "title.OnEnable"}));
    int firstHandle = SceneManager::GetActiveScene().handle;

    journal.clear();
    frames(1);
    SceneManager::LoadScene("GameScene");
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GameScene");
    EXPECT_NE(SceneManager::GetActiveScene().handle, firstHandle);
    // title updates twice, once in the plain frame and once in the frame whose end performs the
    // load. Start comes only once.
    EXPECT_EQ(journal, (Journal{"title.Start", "title.Update", "title.LateUpdate", "title.Update",
                                "title.LateUpdate", "title.OnDisable", "title.OnDestroy", "game.Awake",
                                "game.OnEnable"}));
}

TEST_F(SceneTest, PersistentSingletonsKeepTheFirstInstanceAcrossLoads) {
    SceneManager::LoadScene("TitleScene");
    frames(1);
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->isPersistent());

    SceneManager::LoadScene("GameScene");
    frames(1);
    SceneManager::LoadScene("TitleScene");
    frames(1);
    EXPECT_EQ(Manager::Instance(), first);
    // Each of the three loads wakes one Manager, but the second and third find the slot taken.
    EXPECT_EQ(Manager::awakes, 3);
    EXPECT_EQ(Manager::survivors, 1);
    // The later copies are gone by the end of the frame that made them.
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    int managersObjects = 0;
    // The game object of a discarded copy must go too, not just its component, so objects are
    // counted by name. The comparison adds 0 or 1.
    for (const auto& go : detail::AllObjects()) managersObjects += go->name == "managers";
    EXPECT_EQ(managersObjects, 1);

    // When the instance goes, the slot empties and the next one claims it.
    Object::Destroy(first->gameObject());
    frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    SceneManager::LoadScene("TitleScene");
    frames(1);
    // Compared only with null: first dangles by now, and a new instance may reuse its address.
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(SceneTest, NothingElseOfADiscardedCopyWakes) {
    SceneManager::RegisterScene("Copies", [this] {
        for (const char* tag : {"first", "second"}) {
            GameObject* go = GameObject::Create("managers");
            // Added before the Recorder, so it wakes first, and a lost claim can keep the Recorder
            // on the same object from waking.
            go->AddComponent<Manager>();
            go->AddComponent<Recorder>(journal, tag);
        }
    });
    SceneManager::LoadScene("Copies");
    // The scene is built at the end of the first frame, and the second brings Start and Update.
    // The second copy leaves no entry at all, not even OnDestroy, because it never woke.
    frames(2);
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable", "first.Start", "first.Update", "first.LateUpdate"}));
    EXPECT_EQ(Manager::survivors, 1);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsWholeRootsAndWarnsForChildren) {
    GameObject* root = GameObject::Create("audio");
    GameObject* child = GameObject::Create("source", root->transform());
    child->AddComponent<Recorder>(journal, "source");
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.contains("DontDestroyOnLoad of 'source', which is not a root: its root 'audio' is kept instead"));
    // The child may be destroyed by a load, so its survival is checked through a handle.
    Handle<GameObject> kept(child);
    SceneManager::LoadScene("TitleScene");
    frames(1);
    EXPECT_TRUE(kept);
    // Detached from a kept root, an object stays kept; put under a scene object, it goes with that scene.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->isPersistent());
    // title was built by the scene, so child gives up its kept status and is destroyed with title
    // in the next load.
    child->transform()->SetParent(GameObject::Find("title")->transform());
    SceneManager::LoadScene("GameScene");
    frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEachLoad) {
    frames(10, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 2.5f);
    SceneManager::LoadScene("TitleScene");
    // The load comes at the end of this frame, after its 0.25 s has been counted, so the level
    // clock reads exactly 0 afterwards.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.5f);
    // The overall clock is not reset by a load: 10 + 1 + 2 frames of 0.25 s make 3.25.
    EXPECT_FLOAT_EQ(Time::time(), 3.25f);
}

TEST_F(SceneTest, AnAsynchronousLoadReportsProgressThenCompletes) {
    auto op = SceneManager::LoadSceneAsync("GameScene");
    std::vector<float> progress;
    int completions = 0;
    op->onCompleted([&](AsyncOperation& done) {
        ++completions;
        EXPECT_TRUE(done.isDone());
        EXPECT_EQ(SceneManager::GetActiveScene().name, "GameScene") << "called once the scene is built";
    });
    // The cap of 10 ends the loop if the load never completes, and the size check below then
    // fails.
    while (!op->isDone() && progress.size() < 10) {
        frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_EQ(progress.size(), static_cast<size_t>(SceneManager::kAsyncLoadFrames));
    EXPECT_GT(progress[0], 0.0f);
    // Before the last frame progress stays at 0.9 or less. Only the frame that finishes the load
    // brings it to 1.
    EXPECT_LE(progress[SceneManager::kAsyncLoadFrames - 2], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(completions, 1);
    // Subscribing late still hears of it.
    op->onCompleted([&](AsyncOperation&) { ++completions; });
    // The operation is already done, so the callback runs inside onCompleted and no frame is
    // needed.
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneTest, UnknownScenesAndReplacedLoadsFailVisibly) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.contains("Scene 'Nowhere' couldn't be loaded because it has not been registered"));
    // An unknown name still yields an operation, already done and failed, so the caller can
    // inspect it like any other.
    auto unknown = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(unknown->isDone());
    EXPECT_TRUE(unknown->failed());

    auto replaced = SceneManager::LoadSceneAsync("TitleScene");
    bool replacedCalled = false;
    replaced->onCompleted([&](AsyncOperation& op) { replacedCalled = op.failed(); });
    // A new request displaces the pending one at once: the operation fails and its callback runs
    // within this call, before any frame.
    SceneManager::LoadScene("GameScene");
    EXPECT_TRUE(replaced->isDone());
    EXPECT_TRUE(replaced->failed());
    EXPECT_TRUE(replacedCalled);
    EXPECT_TRUE(log.contains("The load of scene 'TitleScene' is replaced by a load of 'GameScene'"));
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GameScene");
}

TEST_F(SceneTest, ABuilderThatThrowsIsLoggedAndWhatItBuiltStillWakes) {
    SceneManager::RegisterScene("Broken", [this] {
        GameObject::Create("half")->AddComponent<Recorder>(journal, "half");
        throw std::runtime_error("bad table");
    });
    SceneManager::LoadScene("Broken");
    // One frame to build and one for Start and Update. Unlike a failing prefab template, a failing
    // builder keeps the objects it had already made.
    frames(2);
    EXPECT_TRUE(log.contains("Exception in the builder of scene 'Broken': bad table"));
    EXPECT_EQ(journal, (Journal{"half.Awake", "half.OnEnable", "half.Start", "half.Update", "half.LateUpdate"}));
}
