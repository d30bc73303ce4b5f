// Object lifecycle, handles, destruction and scene queries.
#include <gtest/gtest.h>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "support/fixture.h"
#include "tests/core/probes.h"

namespace vbtest {

// Checks the order of lifecycle callbacks, the moment destroyed objects go, and what handles,
// queries and transforms return. Components append a line per callback to the one log held here,
// and the tests run frames with Step, RunFor or Engine::Frame and compare the log with an exact
// sequence. The log is a function-local static shared by all tests and grows until cleared, so the
// fixture empties it before each test, and a test clears it again or notes its size before the
// part it examines.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

VB_REGISTER(OrderProbe);
VB_REGISTER(FirstInOrder);

using namespace vb;

namespace {
// Copies the log from a remembered size onward, so later entries do not disturb the result.
// Clamping start to the size keeps the iterator in range: start 5 on a log of 3 entries gives an
// empty vector.
std::vector<std::string> TraceFrom(size_t start) {
    auto& t = Trace();
    return std::vector<std::string>(t.begin() + static_cast<long>(std::min(start, t.size())), t.end());
}

// Destroys its own object in Awake, as a second copy of a single service does.
class Doomed : public Behaviour {
    VB_COMPONENT(Doomed, Behaviour)
public:
    void Awake() override {
        Rec("doomed:Awake");
        Destroy(gameObject());
        // Logs alive only if both the object and this component still exist after Destroy, while
        // Awake is running.
        Rec(gameObject()->alive() && !destroyed() ? "doomed:alive" : "doomed:dead");
    }
    // OnEnable and Start record themselves so that an exact comparison of the log fails if either
    // still runs after the Destroy in Awake.
    void OnEnable() override { Rec("doomed:OnEnable"); }
    void Start() override { Rec("doomed:Start"); }
    void OnDestroy() override { Rec("doomed:OnDestroy"); }
};
VB_REGISTER(Doomed);
class DoomedSpawner : public Behaviour {
    VB_COMPONENT(DoomedSpawner, Behaviour)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the object is made, so later frames do not make another.
        done = true;
        // This runs inside Update, so the Destroy in the new component's Awake is pending until
        // the end of the frame, and the Find that follows must still see the object.
        GameObject::Create("doomed")->AddComponent<Doomed>();
        if (GameObject::Find("doomed")) Rec("found after Awake");
    }
};
VB_REGISTER(DoomedSpawner);

// Records the application's pause and focus notices; may change the scene while handling one.
class PauseProbe : public Behaviour {
    VB_COMPONENT(PauseProbe, Behaviour)
public:
    bool spawn = false, throwOnFocus = false;
    // A Ref reads null once its object is destroyed, so a second pause notice skips the
    // destruction.
    Ref<GameObject> victim;
    void OnApplicationPause(bool paused) override {
        // The expected strings in the test rely on Format writing a bool as True or False.
        Rec(Format("{0}:pause {1}", name(), paused));
        if (spawn)
            for (int i = 0; i < 64; ++i) {
                // The new objects become siblings under the same parent while the notice is being
                // delivered. Their own spawn flag is false, so they do not multiply. If the
                // current notice reached them, the log would show late:pause True.
                GameObject* g = GameObject::Create("late");
                g->transform()->SetParent(transform()->parent());
                g->AddComponent<PauseProbe>();
            }
        // Immediate destruction removes the victim before delivery gets to it; a plain Destroy
        // would leave it in place until the end of the frame.
        if (victim) DestroyImmediate(victim.get());
    }
    void OnApplicationFocus(bool focused) override {
        Rec(Format("{0}:focus {1}", name(), focused));
        // Thrown after the entry is recorded, so the log shows that the handler ran even though it
        // failed.
        if (throwOnFocus) throw std::runtime_error("focus handler failed");
    }
};
VB_REGISTER(PauseProbe);

class LifecycleTest : public CoreContentTest {
protected:
    void SetUp() override {
        CoreContentTest::SetUp();
        // Cleared after the base setup, so neither an earlier test nor the setup itself leaves
        // entries behind.
        Trace().clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, CreationRunsInsideAddComponentAndStartPrecedesTheFirstStep) {
    GameObject* g = GameObject::Create("a");
    auto* p = g->AddComponent<OrderProbe>();
    // Only entries recorded from here on carry the new label, which is why the creation callbacks
    // show probe and the frame's callbacks show a.
    p->label = "a";
    // Awake and OnEnable ran inside AddComponent, with the default label.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
    Trace().clear();
    Step(1, 0.02);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DisableEnableAndDeactivateFollowTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* p = child->AddComponent<OrderProbe>();
    // Lets Start and the first updates pass, so that the cleared log holds only what the activity
    // changes cause.
    Step(1);
    Trace().clear();

    parent->SetActive(false);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"probe:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf keeps the child's own setting; only activeInHierarchy reflects the inactive
    // parent.
    EXPECT_TRUE(child->activeSelf());
    Step(1);
    EXPECT_EQ(Trace().size(), 1u) << "no updates while inactive";

    p->set_enabled(false);  // disabled while inactive: nothing happens now
    parent->SetActive(true);
    // The count stays at 1: activating the parent must not bring back a component whose own
    // enabled flag is off.
    EXPECT_EQ(Trace().size(), 1u);
    // OnEnable needs both an active hierarchy and an enabled component, and this call supplies the
    // second condition.
    p->set_enabled(true);
    EXPECT_EQ(Trace().back(), "probe:OnEnable");
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCreationUntilActivated) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    auto* p = g->AddComponent<OrderProbe>();
    EXPECT_TRUE(Trace().empty());
    // The component is attached and can be looked up before its Awake has run.
    EXPECT_EQ(g->GetComponent<OrderProbe>(), p);
    g->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringCallbacks) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<OrderProbe>();
    p->label = "host";
    p->spawnInUpdate = true;
    Step(1);
    // The object made during Update was created at once, starts next frame, updates after its Start.
    auto t = Trace();
    EXPECT_EQ(std::count(t.begin(), t.end(), "probe:Awake"), 2) << "the host and the object it made at once, inside Update";
    EXPECT_EQ(std::find(t.begin(), t.end(), "spawned:Update"), t.end());
    // Remembers the log size so that the next comparison covers one frame only.
    size_t mark = Trace().size();
    Step(1);
    auto next = TraceFrom(mark);
    auto s = std::find(next.begin(), next.end(), "spawned:Start");
    auto u = std::find(next.begin(), next.end(), "spawned:Update");
    ASSERT_NE(s, next.end());
    ASSERT_NE(u, next.end());
    // Both iterators point into the same copied vector, so comparing them compares positions in
    // the log.
    EXPECT_LT(s, u);

    // Destroy in Update: the object lives to the end of the frame (late update still runs), then goes.
    p->destroyInUpdate = true;
    // The Ref is taken while the object lives; after the destroying frame g and p must not be
    // dereferenced, and only the Ref can be asked.
    Ref<GameObject> ref(g);
    mark = Trace().size();
    Step(1);
    auto last = TraceFrom(mark);
    EXPECT_NE(std::find(last.begin(), last.end(), "host:LateUpdate"), last.end());
    EXPECT_EQ(last.back(), "host:OnDestroy");
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SelfDestroyDuringCreationStopsTheRemainingSteps) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    auto* p = g->AddComponent<OrderProbe>();
    p->label = "doomed";
    // Setting the flag now works because the object is inactive and Awake has not run yet.
    p->destroySelfInAwake = true;
    auto* second = g->AddComponent<OrderProbe>();
    second->label = "second";
    Ref<GameObject> rg(g);
    g->SetActive(true);  // outside a frame: destroyed once the activation has returned
    EXPECT_FALSE(rg);
    Step(2);
    // Nothing labelled second appears, not even OnDestroy: a component that never had its Awake
    // gets no OnDestroy.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"doomed:Awake", "doomed:alive", "doomed:OnDestroy"}))
        << "the rest of Awake runs on the live object; OnEnable, the later Awake and every Start never do";

    // Through AddComponent, outside a frame and inside one (where it goes at the end of the frame,
    // still found by queries until then).
    Trace().clear();
    Ref<Doomed> rd(GameObject::Create("d")->AddComponent<Doomed>());
    EXPECT_FALSE(rd);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"doomed:Awake", "doomed:alive", "doomed:OnDestroy"}));
    Trace().clear();
    GameObject::Create("host")->AddComponent<DoomedSpawner>();
    Step(1);
    // The found entry sits between alive and OnDestroy, which shows that the query ran while
    // destruction was pending.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"doomed:Awake", "doomed:alive", "found after Awake",
                                                 "doomed:OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachEveryActiveBehaviourAtTheFrameStart) {
    GameObject* root = GameObject::Create("root");
    auto child = [&](const char* name) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(root->transform());
        return g->AddComponent<PauseProbe>();
    };
    PauseProbe* a = child("a");
    PauseProbe* b = child("b");
    PauseProbe* c = child("c");
    // An inactive object must get neither notice, so no entry starting with off is expected.
    child("off")->gameObject()->SetActive(false);
    a->spawn = true;       // adds siblings while the notice goes round
    // c was made after b, so it is destroyed before its turn and leaves no entry for either
    // notice.
    b->victim = c->gameObject();  // removes a later receiver
    b->throwOnFocus = true;
    Step(1);
    Engine::Get().QueueApplicationPause(true);
    // Queued after the pause, and delivered after it in the same frame.
    Engine::Get().QueueApplicationFocus(false);
    EXPECT_TRUE(Trace().empty()) << "delivered at the start of the next frame";
    Step(1);
    // Objects made by a handler get the next notice, not the one being delivered.
    std::vector<std::string> expect{"a:pause True", "b:pause True", "a:focus False", "b:focus False"};
    // The 64 objects made during the pause notice exist by the time focus goes round, so each adds
    // one entry. With two pause and two focus entries from a and b, the log holds 68.
    expect.insert(expect.end(), 64, "late:focus False");
    EXPECT_EQ(Trace(), expect);
    EXPECT_TRUE(Logged("focus handler failed", LogType::Exception)) << "and the others still got it";
}

TEST_F(LifecycleTest, RefReadsNullOnceDestroyedButQueriesFindPendingObjects) {
    GameObject* g = GameObject::Create("target");
    auto* p = g->AddComponent<OrderProbe>();
    Ref<GameObject> rg(g);
    Ref<OrderProbe> rp(p);
    // The handle converted to a base type must go null together with the one it came from.
    Ref<Component> rbase = rp;
    EXPECT_TRUE(rg && rp && rbase);
    Engine::Get().Frame(0.02);

    // Destroyed during a frame: still there (and found) until the end of that frame.
    p->destroyInUpdate = true;
    Step(1);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rbase);
    EXPECT_EQ(rp.get(), nullptr);
    // was_set tells a handle whose object was destroyed from one that was never assigned.
    EXPECT_TRUE(rp.was_set());
    // Access through a dead handle throws instead of reaching freed memory.
    EXPECT_THROW(rp->Ping(), NullReferenceError);
    EXPECT_EQ(GameObject::Find("target"), nullptr);

    GameObject* h = GameObject::Create("later");
    Ref<GameObject> rh(h);
    DestroyImmediate(h);
    EXPECT_FALSE(rh);
    EXPECT_EQ(GameObject::Find("later"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterSecondsUsesGameTimeAndStandsStillWhenPaused) {
    GameObject* g = GameObject::Create("timed");
    Ref<GameObject> r(g);
    Destroy(g, 1.0f);
    RunFor(0.9);
    EXPECT_TRUE(r);
    Time::set_timeScale(0);
    // With a time scale of 0 these 5 seconds add no game time, so the timer stays at about 0.9 of
    // 1.0.
    RunFor(5.0);
    EXPECT_TRUE(r);
    Time::set_timeScale(1);
    // 0.9 before the pause plus 0.2 now makes 1.1 seconds of game time, past the 1.0 limit.
    RunFor(0.2);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* g = GameObject::Create("g");
    auto* p = g->AddComponent<OrderProbe>();
    // p must not be dereferenced after this call; the checks below go through the object and the
    // log.
    Destroy(p);  // outside a frame: at once
    EXPECT_EQ(g->GetComponent<OrderProbe>(), nullptr);
    EXPECT_EQ(Trace().back(), "probe:OnDestroy");
    EXPECT_TRUE(Ref<GameObject>(g));
}

TEST_F(LifecycleTest, TagsLayersAndQueries) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(a->transform());
    a->set_tag("Player");
    c->set_tag("Player");
    b->set_tag("Player");
    // The objects were created as a, b, c, but c is expected right after its parent a and ahead of
    // b.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, c, b}));
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, c}));
    a->set_tag("NoSuchTag");
    EXPECT_TRUE(Logged("NoSuchTag", LogType::Error));
    // An unknown tag is reported as an error and the previous tag stays.
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Front"), 8);
    a->set_layer(8);
    EXPECT_EQ(a->layer(), 8);
    // A slash separates parent from child in a path, while a bare name also finds an object that
    // is not a root.
    EXPECT_EQ(GameObject::Find("a/c"), c);
    EXPECT_EQ(GameObject::Find("c"), c);
    EXPECT_EQ(a->transform()->Find("c"), c->transform());

    c->AddComponent<OrderProbe>();
    auto* pb = b->AddComponent<OrderProbe>();  // b is inactive
    EXPECT_EQ(FindObjectsOfType<OrderProbe>().size(), 1u);
    // Passing true includes components on inactive objects, here the one on b.
    EXPECT_EQ(FindObjectsOfType<OrderProbe>(true).size(), 2u);
    c->GetComponent<OrderProbe>()->set_enabled(false);
    EXPECT_EQ(FindObjectsOfType<OrderProbe>().size(), 1u) << "a disabled component of an active object is found";
    EXPECT_EQ(FindObjectOfType<OrderProbe>(), c->GetComponent<OrderProbe>());
    c->GetComponent<OrderProbe>()->set_enabled(true);
    EXPECT_EQ(a->GetComponentInChildren<OrderProbe>(), c->GetComponent<OrderProbe>());
    // The upward search starts at the object itself, so c finds its own component.
    EXPECT_EQ(c->GetComponentInParent<OrderProbe>(), c->GetComponent<OrderProbe>());
    EXPECT_EQ(b->GetComponentInChildren<OrderProbe>(), nullptr);
    // The downward search also includes the starting object, but b is inactive and is skipped
    // unless true is passed.
    EXPECT_EQ(b->GetComponentInChildren<OrderProbe>(true), pb);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform()->set_position({10, 0, 0});
    p->transform()->set_rotation(Quaternion::Euler(0, 0, 90));
    p->transform()->set_localScale({2, 2, 1});
    c->transform()->set_position({10, 2, 0});
    c->transform()->SetParent(p->transform(), true);
    // The child lies (0, 2) from the parent. Undoing the 90 degree turn gives (2, 0), and dividing
    // by the scale of 2 gives (1, 0).
    EXPECT_NEAR(c->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->localPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->position().y, 2.0f, 1e-5f);
    p->transform()->set_position({0, 0, 0});
    EXPECT_NEAR(c->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->position().y, 2.0f, 1e-5f);
    // Keeping the world pose made the local scale 0.5, and 0.5 times the parent's 2 is 1.
    EXPECT_NEAR(c->transform()->lossyScale().x, 1.0f, 1e-5f);
    uint32_t v = c->transform()->version();
    p->transform()->set_position({1, 0, 0});
    EXPECT_NE(c->transform()->version(), v) << "moving a parent changes the child's world pose";
    // Points seen from a grandchild follow every move of its ancestors.
    Transform* g = GameObject::Create("g")->transform();
    // Passing false keeps the local values, so g takes its world pose from its new parent.
    g->SetParent(c->transform(), false);
    g->set_localPosition({1, 1, 0});
    Vector3 seen = g->InverseTransformPoint({0, 0, 0});
    p->transform()->set_position({4, 3, 0});
    // The parent moved by (3, 3), about 4.24 units, and g has a world scale of 1 in x and y, so
    // the point seen from g shifts by the same length. A stale cached matrix would give 0.
    EXPECT_GT((g->InverseTransformPoint({0, 0, 0}) - seen).magnitude(), 1.0f);
    Vector3 back = g->InverseTransformPoint(g->TransformPoint({0.5f, -2, 0}));
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2.0f, 1e-4f);
    p->transform()->set_position({1, 0, 0});
    // A parent flattened to z scale 0 (2D objects often are) still maps points both ways.
    p->transform()->set_localScale({2, 2, 0});
    // Finding the local position means undoing a scale whose z is 0, and x and y must still come
    // out right: offset (4, 5) turns to (5, -4) and halves to (2.5, -2).
    c->transform()->set_position({5, 5, 0});
    EXPECT_NEAR(c->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(c->transform()->position().y, 5.0f, 1e-4f);
    // A 180 degree turn about y mirrors x.
    GameObject* m = GameObject::Create("m");
    m->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(m->transform()->right().x, -1.0f, 1e-5f);
    EXPECT_NEAR(m->transform()->TransformPoint({1, 0, 0}).x, -1.0f, 1e-5f);
    // Euler angles come back as they went in.
    Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
}

}  // namespace vbtest
