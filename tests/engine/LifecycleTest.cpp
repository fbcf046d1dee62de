/*
 * Drives small trees of game objects through a real runtime and checks when their hooks run.
 * Components and a runtime system append a line to one shared list as each hook fires, and the
 * tests compare that list with the exact sequence expected after creating, ticking, deactivating,
 * destroying or loading a scene. The fixture makes the runtime first and then empties the list, so
 * a test begins with no events. Work that is put off, such as Destroy, LoadScene and SendMessage,
 * shows only after a further Tick. The last test makes two runtimes in turn and so does without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Time.h"

using namespace engine;

namespace {

std::vector<std::string> events;

// The label is read as each hook fires. Changing it after AddComponent therefore renames only the
// later events, unless a build scope holds Awake back.
struct Recorder : Component {
    std::string label = "r";
    void Awake() override { events.push_back(label + ".Awake"); }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override { events.push_back(label + ".Update"); }
    void OnDisable() override { events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the runtime member is constructed, so it also drops whatever was recorded before
    // this test's body.
    void SetUp() override { events.clear(); }
    Runtime runtime;
};

// Start comes once, ahead of the first Update. Switching the object off and on records OnDisable
// and OnEnable at once, with no second Awake or Start, and the destroyed object still gets its
// Update in the third frame before it goes.
TEST_F(LifecycleTest, RunsHooksInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    runtime.Tick(1 / 60.f);
    runtime.Tick(1 / 60.f);
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(events.back(), "r.OnEnable") << "Destroy waits for the end of the frame";
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update",
                                                "r.OnDisable", "r.OnEnable", "r.Update", "r.OnDisable",
                                                "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // One child only; without the flag the second frame would spawn another and add its
            // events to the list.
            if (spawned) return;
            spawned = true;
            GameObject::Create("child")->AddComponent<Recorder>()->label = "c";
            events.push_back("spawned");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    runtime.Tick(1 / 60.f);
    runtime.Tick(1 / 60.f);
    // Outside a build scope AddComponent wakes the component at once, before
    // the label is set; Start and Update wait for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawned", "c.Start", "c.Update"}));
}

// The frame's stages around the physics step and the store's commit, as
// events of a component and a runtime system.
struct StageRecorder : Component {
    void Start() override {
        events.push_back("Start");
        // A Start that makes components, as the board restoring its heap: they
        // start before the physics step too.
        if (gameObject().name == "parent") GameObject::Create("made-by-start")->AddComponent<StageRecorder>();
    }
    void FixedUpdate() override { events.push_back("FixedUpdate " + gameObject().name); }
    void Update() override { events.push_back("Update " + gameObject().name); }
};
struct StageSystem : RuntimeSystem {
    void PollInput() override { events.push_back("input"); }
    void FixedStep(float) override { events.push_back("physics"); }
    void EndFrame() override { events.push_back("end of frame"); }
    void Draw() override { events.push_back("draw"); }
};

// Both Starts come before the first FixedUpdate although the second component did not exist when
// the frame began. The system's lines mark the stages between the component hooks.
TEST_F(LifecycleTest, EveryComponentStartsBeforeThePhysicsStepAndTheFrameEndsBeforeItIsDrawn) {
    runtime.AddSystem(std::make_unique<StageSystem>());
    GameObject::Create("parent")->AddComponent<StageRecorder>();
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"input", "Start", "Start", "FixedUpdate parent",
                                                "FixedUpdate made-by-start", "physics", "Update parent",
                                                "Update made-by-start", "end of frame", "draw"}));
}

// The object is switched off before the build scope closes, so closing the scope wakes nothing.
// The first activation then runs Awake and OnEnable together, with the label already set.
TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndBuildDefersAwake) {
    GameObject* go = nullptr;
    {
        Runtime::BuildScope scope;
        go = GameObject::Create("a");
        auto* r = go->AddComponent<Recorder>();
        r->label = "set-in-builder";  // an inspector value, visible in Awake
        go->SetActive(false);
    }
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"set-in-builder.Awake", "set-in-builder.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefTurnsNull) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    // The checks after the frame go through these, since the raw pointers are left dangling once
    // the objects are destroyed.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    Destroy(parent);
    // The request only marks the object; the reference stays valid until the frame ends, and
    // destroyRequested tells the two states apart.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent->destroyRequested());
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef) << "children die with their parent";
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_TRUE(runtime.AllObjects().empty());
}

// After 0.45 s the object must still be there, and after 0.55 s in all it must be gone. The 0.05 s
// on either side of the 0.5 s delay keeps frame rounding from deciding the result.
TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Ref<GameObject> go(GameObject::Create("a"));
    Destroy(go.get(), 0.5f);
    runtime.RunSeconds(0.45);
    EXPECT_TRUE(go);
    runtime.RunSeconds(0.1);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
    runtime.RegisterScene("One", [] {
        GameObject::Create("keep")->AddComponent<Recorder>()->label = "keep";
        GameObject::Create("drop")->AddComponent<Recorder>()->label = "drop";
    });
    runtime.RegisterScene("Two", [] { GameObject::Create("fresh"); });
    runtime.LoadSceneNow("One");
    DontDestroyOnLoad(GameObject::Find("keep"));
    runtime.Tick(1 / 60.f);
    // Unlike LoadSceneNow above, this only asks for the scene; the switch comes in the next Tick.
    runtime.LoadScene("Two");
    EXPECT_EQ(runtime.activeScene(), "One") << "loads at the end of the frame";
    // Drops the events of scene One's setup and first frame, so the list below is the switching
    // frame alone: both objects update once more, and only "drop" is disabled and destroyed.
    events.clear();
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(runtime.activeScene(), "Two");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("drop"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // A kept object leaves the scene it was made in and reports this name as its scene from then
    // on.
    EXPECT_EQ(GameObject::Find("keep")->scene(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("fresh")->scene(), "Two");
    EXPECT_EQ(events, (std::vector<std::string>{"keep.Update", "drop.Update", "drop.OnDisable", "drop.OnDestroy"}));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsByNameAndTag) {
    GameObject* a = GameObject::Create("coin");
    a->tag = "PushBar";
    GameObject* b = GameObject::Create("coin");
    b->tag = "PushBar";
    // The first of two objects with the same name and tag is switched off, so a lookup that
    // ignored activity would return it instead of b.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("coin"), b);
    EXPECT_EQ(GameObject::FindWithTag("PushBar"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("PushBar").size(), 1u);
    GameObject* child = GameObject::Create("grandchild", &GameObject::Create("kid", &b->transform())->transform());
    // A transform looks up a path from its own children, one name for each level. The bare name
    // below finds nothing because the grandchild is not a direct child.
    EXPECT_EQ(b->transform().Find("kid/grandchild"), &child->transform());
    EXPECT_EQ(b->transform().Find("grandchild"), nullptr);
}

// Awake must already see the requested position, so Instantiate has to place the tree before
// waking it.
TEST_F(LifecycleTest, TemplateBuildsAFreshTreePlacedBeforeAwake) {
    struct ReadsPosition : Component {
        Vector3 seen;
        void Awake() override { seen = transform().position(); }
    };
    Template coin{"Coin", [] {
                      GameObject* go = GameObject::Create("Coin");
                      go->AddComponent<ReadsPosition>();
                      return go;
                  }};
    GameObject* parent = GameObject::Create("field");
    parent->transform().SetPosition({1, 0, 0});
    GameObject* a = Instantiate(coin, &parent->transform(), {2, 3, 4}, Quaternion::identity());
    GameObject* b = Instantiate(coin, &parent->transform(), {5, 6, 7}, Quaternion::identity());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<ReadsPosition>()->seen, (Vector3{2, 3, 4}));
    // The position given is in world space: with the parent at x = 1, a world x of 5 becomes a
    // local x of 4.
    EXPECT_EQ(b->transform().localPosition(), (Vector3{4, 6, 7}));
}

// The message is addressed by object name and handler name, is held until the next Tick, and
// arrives with its text unsplit.
TEST_F(LifecycleTest, NamedMessagesArriveInTheNextFrame) {
    struct Receiver : Component {
        std::vector<std::string> got;
        void Awake() override {
            OnMessage("OnReply", [this](const std::string& p) { got.push_back(p); });
        }
    };
    auto* r = GameObject::Create("Bridge")->AddComponent<Receiver>();
    SendMessage("Bridge", "OnReply", "1,2");
    EXPECT_TRUE(r->got.empty());
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(r->got, (std::vector<std::string>{"1,2"}));
}

TEST(RuntimeTest, ProcessStateIsResetWhenARuntimeStarts) {
    static int counter = 0;
    // Static, so that the registration is still there when the second runtime starts; that start
    // runs the reset and takes counter from 5 back to 0.
    static ProcessReset reset([] { counter = 0; });
    {
        Runtime rt;
        counter = 5;
    }
    Runtime rt;
    EXPECT_EQ(counter, 0);
}

}  // namespace
