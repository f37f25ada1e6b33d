/*
 * Exercises the scene's object store: lookup by name, tag and type, destruction, references,
 * templates, copying and scene switches. Destruction, and a scene switch asked for during a frame,
 * take effect only when the frame ends, so the tests hold Refs, step frames and then look again.
 * Linker supplies the kinds of reference a copy has to handle, and Probe serves as an ordinary
 * component.
 */
#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

// Holds a reference to an object, one to a component, a list of references and a plain value, so
// that one copy covers all four.
class Linker : public Component {
  public:
    Ref<Object> target;
    Ref<Linker> peer;
    std::vector<Ref<Object>> spots;
    float speed = 1;
};

const auto reflectLinker = Type<Linker>("TestLinker")
                               .field("target", &Linker::target)
                               .field("peer", &Linker::peer)
                               .field("spots", &Linker::spots)
                               .field("speed", &Linker::speed);

} // namespace

TEST(Scene, FindsActiveObjectsByNameAndTag) {
    EngineFixture f;
    Object& a = f.scene.create("Door");
    a.setTag("door");
    Object& b = f.scene.create("Door");
    b.setTag("door");
    // Has a unique name and a unique tag, so both lookups can only come back empty because it is
    // inactive.
    Object& hidden = f.scene.create("Key");
    hidden.setTag("redkey");
    hidden.setActive(false);
    EXPECT_EQ(f.scene.find("Door"), &a);
    EXPECT_EQ(f.scene.find("Key"), nullptr) << "finding by name sees active objects only";
    EXPECT_EQ(f.scene.findAllWithTag("door").size(), 2u);
    EXPECT_EQ(f.scene.findWithTag("redkey"), nullptr);
    // With two objects of the same name the first one created was found; once it is inactive the
    // second takes its place.
    a.setActive(false);
    EXPECT_EQ(f.scene.find("Door"), &b);
}

TEST(Scene, DestructionTakesEffectAtTheEndOfTheFrame) {
    EngineFixture f;
    Object& parent = f.scene.create("Parent");
    Object& child = f.scene.create("Child", &parent.transform());
    Probe* probe = child.add<Probe>();
    // One handle each for the parent, the child and the child's component, since destroying the
    // parent must clear all three.
    Ref<Object> parentRef(parent), childRef(child);
    Ref<Probe> probeRef(probe);
    f.scene.destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_EQ(f.scene.find("Child"), &child);
    f.frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    // A Ref to something destroyed reads as null instead of keeping the old address.
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(f.scene.objects().size(), 0u);
}

TEST(Scene, DelayedDestructionWaitsItsTime) {
    EngineFixture f;
    Ref<Object> o(f.scene.create("Marker"));
    f.scene.destroy(*o, 0.5f);
    // The delay of 0.5 s is 30 frames, so the object must survive 29 and be gone after one more.
    f.frames(29);
    EXPECT_TRUE(o);
    f.frames(1);
    EXPECT_FALSE(o);
}

TEST(Scene, DestroyingAComponentKeepsItsObject) {
    EngineFixture f;
    Object& o = f.scene.create("A");
    Ref<Probe> p(o.add<Probe>());
    f.scene.destroy(*p);
    f.frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(o.get<Probe>(), nullptr);
    EXPECT_EQ(f.scene.find("A"), &o);
}

TEST(Scene, RefsConvertAndCompare) {
    EngineFixture f;
    Probe* p = f.scene.create("A").add<Probe>();
    Ref<Probe> typed(p);
    // Widening to the base type is implicit, while going back needs as, which gives an empty Ref
    // when the object is of another type, as with Linker below.
    Ref<Component> plain = typed;
    EXPECT_EQ(plain.as<Probe>().get(), p);
    EXPECT_FALSE(plain.as<Linker>());
    EXPECT_TRUE(plain == typed);
    EXPECT_FALSE(Ref<Probe>());
}

TEST(Scene, InstantiateNamesTheCopyAndRemapsReferencesInsideTheTree) {
    EngineFixture f;
    Object& outside = f.scene.create("Outside");
    Object& tmpl = f.scene.createTemplate("Marker");
    tmpl.setTag("noiseobject");
    Object& tip = f.scene.create("Tip", &tmpl.transform());
    tip.transform().setLocalPosition({0, 1, 0});
    Linker* link = tmpl.add<Linker>();
    // The references point at a child inside the tree, at an object outside it and at the
    // component itself. Only those inside may change in the copy.
    link->target = Ref<Object>(tip);
    link->spots = {Ref<Object>(outside), Ref<Object>(tip)};
    link->speed = 7;
    link->peer = Ref<Linker>(link);

    EXPECT_EQ(f.scene.find("Marker"), nullptr) << "templates are never found";
    EXPECT_EQ(f.scene.findTemplate("Marker"), &tmpl);

    // The quaternion takes w first, so this is no rotation. The tip, 1 above its parent, must land
    // at (5, 1, 2).
    Object& copy = f.scene.instantiate(tmpl, {5, 0, 2}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Marker(Clone)");
    EXPECT_EQ(copy.tag(), "noiseobject");
    ASSERT_EQ(copy.transform().childCount(), 1u);
    Object& copiedTip = copy.transform().child(0)->object();
    // Only the root of the copy has (Clone) added to its name; children keep theirs.
    EXPECT_EQ(copiedTip.name(), "Tip");
    EXPECT_FLOAT_EQ(copiedTip.transform().position().y, 1);
    EXPECT_FLOAT_EQ(copiedTip.transform().position().x, 5);
    Linker* copied = copy.get<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 7);
    // Had the reference been copied as it was, the clone would point at the template's own tip.
    EXPECT_EQ(copied->target.get(), &copiedTip);
    EXPECT_EQ(copied->peer.get(), copied);
    ASSERT_EQ(copied->spots.size(), 2u);
    EXPECT_EQ(copied->spots[0].get(), &outside) << "references out of the tree stay";
    EXPECT_EQ(copied->spots[1].get(), &copiedTip);
    EXPECT_EQ(f.scene.find("Marker(Clone)"), &copy);
}

TEST(Scene, TemplateComponentsNeverRun) {
    std::vector<std::string> j; // outlives the engine, whose teardown still writes to it
    EngineFixture f;
    Object& tmpl = f.scene.createTemplate("T");
    addProbe(tmpl, j);
    f.frames(2);
    EXPECT_TRUE(j.empty());
}

TEST(Scene, FindsComponentsByType) {
    EngineFixture f;
    f.scene.create("A").add<Probe>();
    Object& b = f.scene.create("B");
    b.add<Probe>();
    b.add<Linker>();
    f.scene.create("C").add<Probe>();
    // The name lookup has to come before the deactivation, as it does in this chain, because find
    // sees active objects only.
    f.scene.find("C")->setActive(false);
    EXPECT_EQ(f.scene.findComponents<Probe>().size(), 2u);
    // Passing true counts inactive objects too, which adds the probe on C.
    EXPECT_EQ(f.scene.findComponents<Probe>(true).size(), 3u);
    EXPECT_EQ(f.scene.findComponent<Linker>(), b.get<Linker>());
}

TEST(Scene, SceneSwitchAskedDuringAFrameHappensAtItsEnd) {
    // Asks for the switch from inside its own update. The component belongs to the scene being
    // replaced, so an immediate switch would destroy it while it is still running.
    struct Switcher : Component {
        void update() override { engine().loadScene("Empty"); }
    };
    EngineFixture f;
    f.scene.create("S").add<Switcher>();
    f.frames(1);
    // The current scene is asked from the engine, because the switch replaces the one the object
    // was created in.
    EXPECT_TRUE(f.engine.scene()->objects().empty()) << "a fresh scene after the frame";
    creak::log::setQuiet(true);
    EXPECT_FALSE(f.engine.loadScene("Nowhere"));
    creak::log::setQuiet(false);
}
