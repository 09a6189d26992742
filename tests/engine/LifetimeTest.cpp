/*
 * Exercises how game objects and components wake, run, are disabled and are destroyed, and what
 * handles and searches report in between. Each test builds a small tree, most step whole frames
 * with frames(n), and many compare a journal of callback names written by Recorder components. The
 * journal keeps growing through a test, so tests about destruction alone clear it after a first
 * frame. Small helper components destroy themselves, destroy others or look for a child from
 * inside a callback, to cover requests made while engine code is calling user code.
 */
#include "EngineTestSupport.h"

#include "engine/Prefab.h"
#include "engine/Transform.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

namespace {
class LifetimeTest : public EngineTest {
protected:
    // Shared by the Recorders of one test, which append "tag.Callback" in call order. The fixture
    // is rebuilt for each test, so it starts empty.
    Journal journal;
};

// Destroys its own object from Update, while one of its methods is still on the call stack.
class SelfDestruct : public Component {
public:
    // Read by Update, so it must be set before the first frame runs.
    bool immediate = false;

protected:
    void Update() override {
        if (immediate)
            DestroyImmediate(gameObject());
        else
            Destroy(gameObject());
    }
};
} // namespace

TEST_F(LifetimeTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesSeeIt) {
    GameObject* go = GameObject::Create("crate");
    auto* rec = go->AddComponent<Recorder>(journal, "crate");
    Handle<GameObject> object(go);
    Handle<Recorder> component(rec);
    Handle<Component> asBase = component;

    // Destroy only queues the object. It is marked and hidden from searches at once, but the
    // memory stays valid until the frame ends, so go may still be used here.
    Object::Destroy(go);
    EXPECT_TRUE(object) << "still there until the frame ends";
    EXPECT_TRUE(go->isDestroying());
    EXPECT_EQ(GameObject::Find("crate"), nullptr) << "but no longer found";
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);

    // After this frame go and rec dangle, so only the handles are consulted.
    frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(object.expired());
    // expired() reports a target that was lost, so a handle that never had one answers false.
    EXPECT_FALSE(Handle<GameObject>().expired());
    // Using a dead handle throws instead of reading freed memory.
    EXPECT_THROW((void)object->name, std::runtime_error);
    // Destroyed before its first frame: no Start, no Update.
    EXPECT_EQ(journal, (Journal{"crate.Awake", "crate.OnEnable", "crate.OnDisable", "crate.OnDestroy"}));
    // Destroying twice, or null, is harmless.
    Object::Destroy(nullptr);
    frames(1);
}

TEST_F(LifetimeTest, ATreeIsDisabledParentsFirstAndDestroyedChildrenFirst) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>(journal, "root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    mid->AddComponent<Recorder>(journal, "mid");
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->AddComponent<Recorder>(journal, "leaf");
    GameObject* sibling = GameObject::Create("sibling");
    Handle<GameObject> leafHandle(leaf);
    // Spends the Start callbacks, so that the cleared journal holds only the frame with the
    // destruction.
    frames(1);
    journal.clear();

    // Queued before the frame runs, so mid and leaf get no Update in it while root still does. At
    // its end OnDisable goes down from mid to leaf, then OnDestroy comes back up from leaf to mid.
    Object::Destroy(mid);
    frames(1);
    EXPECT_EQ(journal, (Journal{"root.Update", "root.LateUpdate", "mid.OnDisable", "leaf.OnDisable", "leaf.OnDestroy", "mid.OnDestroy"}));
    EXPECT_FALSE(leafHandle);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(GameObject::Find("sibling"), sibling);
}

TEST_F(LifetimeTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    GameObject* hidden = GameObject::Create("hidden");
    // Deactivated before the component is added, so Awake never runs and there is no OnDestroy to
    // pair with it.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "hidden");
    Object::Destroy(hidden);
    frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifetimeTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("go");
    auto* a = go->AddComponent<Recorder>(journal, "a");
    go->AddComponent<Recorder>(journal, "b");
    frames(1);
    journal.clear();
    Object::Destroy(a);
    // A transform can't be removed on its own: the request is logged and ignored. The two
    // components counted below are therefore the Transform and b.
    Object::Destroy(go->transform());
    frames(1);
    EXPECT_EQ(journal, (Journal{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(go->componentCount(), 2);
    EXPECT_EQ(go->GetComponent<Recorder>()->tag_, "b");
    EXPECT_TRUE(log.contains("Can't destroy the Transform of 'go'; destroy the game object instead"));
}

TEST_F(LifetimeTest, DestroyImmediateActsAtOnceExceptFromTheTargetsOwnCode) {
    GameObject* go = GameObject::Create("now");
    go->AddComponent<Recorder>(journal, "now");
    Handle<GameObject> h(go);
    // No method of the target is running, so the teardown finishes before this call returns and no
    // frame is needed.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(h);
    EXPECT_EQ(journal, (Journal{"now.Awake", "now.OnEnable", "now.OnDisable", "now.OnDestroy"}));

    GameObject* self = GameObject::Create("self");
    // Here the request comes from the target's own Update, so acting at once would free the
    // component under its running method. It falls back to the queue and logs that.
    self->AddComponent<SelfDestruct>()->immediate = true;
    Handle<GameObject> selfHandle(self);
    frames(1);
    EXPECT_FALSE(selfHandle) << "deferred to the end of the same frame";
    EXPECT_TRUE(log.contains(
        "DestroyImmediate of 'self' while its own code runs; it is destroyed at the end of the frame instead"));
}

namespace {
// Destroys another object from its OnDestroy, and spawns a new child under itself while dying.
class Chain : public Component {
public:
    // A handle, not a raw pointer, so OnDestroy skips a target that has already died.
    Handle<GameObject> next;
    bool spawn = false;

protected:
    void OnDestroy() override {
        if (next) Destroy(next.get());
        if (spawn) GameObject::Create("orphan", transform());
    }
};
} // namespace

TEST_F(LifetimeTest, DestroyRequestsMadeDuringDestructionFinishInTheSameFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->spawn = true;
    Handle<GameObject> hb(b);
    // Only a is queued. Its OnDestroy queues b, and b's OnDestroy creates orphan under b, all
    // within the destruction at the end of one frame.
    Object::Destroy(a);
    frames(1);
    EXPECT_FALSE(hb);
    EXPECT_EQ(GameObject::Find("orphan"), nullptr) << "an object parented under a dying tree goes with it";
    // Looks at the object list itself, because Find skips dying objects and would not reveal one
    // left behind.
    EXPECT_TRUE(detail::AllObjects().empty());
}

namespace {
// Needs its child in Awake: only works if the template was fully built before waking.
class Turret : public Component {
public:
    Transform* barrel = nullptr;
    // Recorded in Awake, so a test can later tell what the tree looked like at that moment.
    bool sawBarrel = false;
    Vector3 positionAtAwake;

protected:
    void Awake() override {
        barrel = transform()->Find("barrel");
        sawBarrel = barrel != nullptr;
        positionAtAwake = transform()->position();
    }
};

// The component is added before the barrel exists, so sawBarrel can be true only if Awake waits
// until the whole function has run.
const Prefab kTurret("Turret", [](GameObject& root) {
    root.AddComponent<Turret>();
    GameObject::Create("barrel", root.transform())->transform()->setLocalPosition({0, 1, 0});
});
} // namespace

TEST_F(LifetimeTest, InstantiateWakesTheTreeOnlyOnceItIsBuilt) {
    GameObject* parent = GameObject::Create("planet");
    parent->transform()->setPosition({5, 0, 0});
    GameObject* t = Object::Instantiate(kTurret, parent->transform());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Turret");
    EXPECT_EQ(t->transform()->parent(), parent->transform());
    EXPECT_TRUE(t->GetComponent<Turret>()->sawBarrel);

    // The placement is applied before Awake, as positionAtAwake shows. Turning 90 degrees about z
    // takes the barrel's local (0, 1, 0) to (-1, 0, 0), so its world position is (1, 2, 0) + (-1,
    // 0, 0) = (0, 2, 0).
    GameObject* placed = Object::Instantiate(kTurret, Vector3{1, 2, 0}, Quaternion::Euler(0, 0, 90));
    auto* turret = placed->GetComponent<Turret>();
    EXPECT_EQ(turret->positionAtAwake, (Vector3{1, 2, 0}));
    EXPECT_TRUE(Vector3::Approximately(turret->barrel->position(), {0, 2, 0}));

    // A template that builds another inside it: everything wakes together at the end.
    Prefab pair("Pair", [](GameObject& root) {
        Object::Instantiate(kTurret, root.transform());
        root.AddComponent<Turret>();
    });
    GameObject* p = Object::Instantiate(pair);
    // The outer Turret's child is the nested instance, and the barrel sits one level further down,
    // where Find by plain name does not reach it.
    EXPECT_FALSE(p->GetComponent<Turret>()->sawBarrel);
    EXPECT_TRUE(p->transform()->GetChild(0)->gameObject()->GetComponent<Turret>()->sawBarrel);
}

TEST_F(LifetimeTest, AFailingTemplateLeavesNothingBehind) {
    Prefab broken("Broken", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal, "half");
        GameObject::Create("part", root.transform());
        throw std::runtime_error("missing sprite");
    });
    size_t before = detail::AllObjects().size();
    // The exception is caught and logged, and the caller gets null. The count is compared without
    // running a frame, so the half-built root and part must be gone already.
    EXPECT_EQ(Object::Instantiate(broken), nullptr);
    EXPECT_EQ(detail::AllObjects().size(), before);
    EXPECT_TRUE(journal.empty()) << "never woken, so no callbacks";
    EXPECT_TRUE(log.contains("Exception in the template 'Broken': missing sprite"));
    EXPECT_EQ(Object::Instantiate(Prefab()), nullptr);
}

TEST_F(LifetimeTest, FindFunctionsSkipInactiveObjectsUnlessAsked) {
    GameObject* on = GameObject::Create("beacon");
    GameObject* off = GameObject::Create("beacon");
    off->SetActive(false);
    auto* offRec = off->AddComponent<Recorder>(journal, "off");
    EXPECT_EQ(GameObject::Find("beacon"), on);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), offRec);
    // Two objects exist, but the Transform of the inactive one is not counted.
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), 1u);

    GameObject* child = GameObject::Create("child", off->transform());
    auto* childRec = child->AddComponent<Recorder>(journal, "child");
    EXPECT_EQ(off->GetComponentInChildren<Recorder>(), nullptr);
    // The flag is needed because child is inactive through its parent, although it was never
    // switched off itself.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(true), childRec);
    std::vector<Recorder*> all;
    off->GetComponentsInChildren(all, true);
    // The searched object's own components come first, then those of its children.
    EXPECT_EQ(all, (std::vector<Recorder*>{offRec, childRec}));
    // Activating off makes child active in the hierarchy too, so the searches below work without
    // the flag.
    off->SetActive(true);
    EXPECT_EQ(off->GetComponentInChildren<Recorder>(), offRec);
    // The upward search starts at the component's own object, so it finds child's Transform and
    // not the parent's.
    EXPECT_EQ(childRec->GetComponentInParent<Transform>(), child->transform());
    EXPECT_EQ(on->GetComponents<Recorder>().size(), 0u);
}
