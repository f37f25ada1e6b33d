/*
 * Records the order in which components receive their hooks and how many fixed steps a frame runs.
 * Probes write to a journal that the tests compare after stepping the engine by hand. Adding a
 * component wakes and enables it at once, or at the end of the batch if one is open, while start
 * waits for a frame. The frame lengths are chosen around the 0.02 s fixed step, to have a
 * fixedUpdate in the journal or to keep it out.
 */
#include "Probe.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

// Looks for another object from awake: every object of a batch exists by then.
class FindsOther : public Component {
  public:
    bool sawOther = false;
    void awake() override { sawOther = scene().find("B") != nullptr; }
};

} // namespace

TEST(Lifecycle, HooksRunInTheDocumentedOrder) {
    std::vector<std::string> j; // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    addProbe(f.scene.create("A"), j);
    EXPECT_EQ(j, (std::vector<std::string>{"A.awake", "A.onEnable"}));
    j.clear();
    f.engine.frame(0.02f);
    EXPECT_EQ(j,
              (std::vector<std::string>{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
    j.clear();
    f.scene.destroy(*f.scene.find("A"));
    EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
    // A frame of 0.001 s is too short for a fixed step, so no fixedUpdate shows up among the last
    // hooks.
    f.engine.frame(0.001f);
    EXPECT_EQ(j,
              (std::vector<std::string>{"A.update", "A.lateUpdate", "A.onDisable", "A.onDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivated) {
    std::vector<std::string> j; // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    Object& parent = f.scene.create("P");
    parent.setActive(false);
    Object& child = f.scene.create("C", &parent.transform());
    addProbe(child, j);
    // Frames pass without waking the child, because its parent is inactive although the child
    // itself is not.
    f.frames(2);
    EXPECT_TRUE(j.empty());
    parent.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"C.awake", "C.onEnable"}));
    f.frames(1);
    parent.setActive(false);
    EXPECT_EQ(j.back(), "C.onDisable");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, DisabledComponentIsAwakeButNotStarted) {
    std::vector<std::string> j; // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    Object& o = f.scene.create("A");
    {
        Scene::Batch batch(f.scene);
        Probe* p = o.add<Probe>();
        p->journal = &j;
        // Has to happen inside the batch. The hooks run when it closes, and a component still
        // enabled then would get its onEnable too.
        p->setEnabled(false);
    }
    f.frames(3);
    EXPECT_EQ(j, (std::vector<std::string>{"A.awake"}));
    o.get<Probe>()->setEnabled(true);
    f.frames(1);
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[1], "A.onEnable");
    EXPECT_EQ(j[2], "A.start");
}

TEST(Lifecycle, AwakeInABatchSeesEveryObjectOfIt) {
    EngineFixture f;
    FindsOther* finder;
    {
        Scene::Batch batch(f.scene);
        finder = f.scene.create("A").add<FindsOther>();
        f.scene.create("B");
    }
    EXPECT_TRUE(finder->sawOther);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float frameTime;
        int frames;
        int steps;
    };
    // 60 frames of 1/60 s are 1 s, or 50 steps of 0.02 s; at half scale 25, at zero none. The
    // single 1 s frame would also need 50 but stops at the cap. Updates run once a frame whatever
    // the scale.
    for (const Case c :
         {Case{1, 1 / 60.0f, 60, 50}, Case{0.5f, 1 / 60.0f, 60, 25}, Case{0, 1 / 60.0f, 60, 0},
          Case{1, 0.02f, 10, 10}, Case{1, 1.0f, 1, Time::kMaxStepsPerFrame}}) {
        EngineFixture f;
        f.engine.time().timeScale = c.timeScale;
        Probe* p = f.scene.create("A").add<Probe>();
        f.frames(c.frames, c.frameTime);
        EXPECT_EQ(p->fixedUpdates, c.steps) << "scale " << c.timeScale << " dt " << c.frameTime;
        EXPECT_EQ(p->updates, c.frames);
    }
}

TEST(Lifecycle, SlowFrameDropsTimeBeyondTheCatchUpCap) {
    EngineFixture f;
    Probe* p = f.scene.create("A").add<Probe>();
    f.frames(1, 5.0f);
    // Had the rest of the 5 s been kept, this frame would run many steps to catch up. Its own 0.02
    // s adds just one.
    f.frames(1, 0.02f);
    EXPECT_EQ(p->fixedUpdates, Time::kMaxStepsPerFrame + 1);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void update() override {
            // Spawns only once, or the second frame would add another probe and more lines to the
            // journal.
            if (done) return;
            done = true;
            addProbe(scene().create("New"), *journal);
        }
    };
    std::vector<std::string> j; // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    f.scene.create("S").add<Spawner>()->journal = &j;
    f.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"New.awake", "New.onEnable"}));
    // The first frame left 1/60 s over, about 0.0167. Another 0.001 stays below 0.02, so no
    // fixedUpdate comes between start and update.
    f.frames(1, 0.001f);
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ(j[2], "New.start");
    EXPECT_EQ(j[3], "New.update");
}
