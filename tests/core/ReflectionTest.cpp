/*
 * Registers two small components with the reflection layer and checks that their fields and
 * operations can be reached by name. Registration happens during static initialisation, so a test
 * can start either from a live component through typeOf or from a name through find. A field then
 * goes from findField to parseValue with the field's type, on to set, and back through get and
 * formatValue. Operations are called by name with a list of Values, and a derived type must answer
 * for what its base registered.
 */
#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

using namespace creak;
using namespace creak::test;

namespace {

enum class Mode { Calm, Hunt };

class Guard : public Component {
  public:
    bool huntPlayer = false;
    int damageTaken = 20;
    float walkSpeed = 2.5f;
    std::string clip = "Walk";
    glm::vec3 home{0};
    Color eye = Color::white();
    Mode mode = Mode::Calm;
    Ref<Object> target;
    std::vector<Ref<Object>> nav;
    float lastHit = 0;
    void hit(float amount) { lastHit = amount; }
};

class BigGuard : public Guard {
  public:
    float reach = 3;
};

// The constant is there for what its initialiser does, which is to register the type. lastHit is
// not registered, so the tests read it straight from the object.
const auto reflectGuard = Type<Guard>("TestGuard")
                              .field("huntPlayer", &Guard::huntPlayer)
                              .field("damageTaken", &Guard::damageTaken)
                              .field("walkSpeed", &Guard::walkSpeed)
                              .field("clip", &Guard::clip)
                              .field("home", &Guard::home)
                              .field("eye", &Guard::eye)
                              .field("mode", &Guard::mode)
                              .field("target", &Guard::target)
                              .field("nav", &Guard::nav)
                              .op("hit", &Guard::hit);
// Only reach is registered here; huntPlayer and hit are found on this type because Guard is named
// as its base. Initialisation within a file follows the order of definition, so Guard is
// registered first.
const auto reflectBigGuard =
    Type<BigGuard>("TestBigGuard").base<Guard>().field("reach", &BigGuard::reach);

} // namespace

TEST(Reflection, FieldsParseFromTextAndRoundTrip) {
    EngineFixture f;
    Object& spot = f.scene.create("Spot");
    Guard& g = *f.scene.create("Bob").add<Guard>();
    const TypeInfo& t = reflect::typeOf(g);
    EXPECT_EQ(t.name, "TestGuard");
    // Turns an object's name in the text into a live object, which the target and nav cases need.
    auto finder = [&](std::string_view name) { return f.scene.find(name); };
    struct Case {
        const char* field;
        const char* text;
        const char* shown;
    };
    // Text out can differ from text in: 80 in hex is 128, and 128 / 255 is shown as 0.501961,
    // while a list gains brackets. The enabled field is not among those registered for Guard
    // above, yet the lookup must find it.
    for (const Case c :
         {Case{"huntPlayer", "true", "true"}, Case{"damageTaken", "35", "35"},
          Case{"walkSpeed", "4.5", "4.5"}, Case{"clip", "Look", "Look"},
          Case{"home", "1 2 3", "1 2 3"}, Case{"eye", "#ff000080", "1 0 0 0.501961"},
          Case{"mode", "1", "1"}, Case{"target", "Spot", "Spot"},
          Case{"nav", "Spot, Spot", "[Spot, Spot]"}, Case{"enabled", "false", "false"}}) {
        const FieldInfo* field = reflect::findField(t, c.field);
        ASSERT_NE(field, nullptr) << c.field;
        std::string error;
        auto v = parseValue(field->type, c.text, finder, error);
        ASSERT_TRUE(v) << c.field << ": " << error;
        ASSERT_TRUE(field->set(g, *v)) << c.field;
        EXPECT_EQ(formatValue(field->get(g)), c.shown) << c.field;
    }
    // Reading the members directly proves that set reached the object itself. Enumerators count
    // from 0, so the text 1 gives Hunt.
    EXPECT_EQ(g.mode, Mode::Hunt);
    EXPECT_EQ(g.target.get(), &spot);
    EXPECT_FALSE(g.enabled());
}

TEST(Reflection, WrongTextIsRefusedWithAReason) {
    const TypeInfo* t = reflect::find("TestGuard");
    ASSERT_NE(t, nullptr);
    // Each text is close to what its type wants: 2.5 is a number but not a whole one, and 1 2 is
    // one component short of a vector. Nobody cannot be resolved because no finder is passed.
    for (auto [field, text] : {std::pair{"huntPlayer", "yes"}, std::pair{"damageTaken", "2.5"},
                               std::pair{"walkSpeed", "fast"}, std::pair{"home", "1 2"},
                               std::pair{"target", "Nobody"}}) {
        std::string error;
        EXPECT_FALSE(parseValue(reflect::findField(*t, field)->type, text, {}, error)) << field;
        // The message has to quote the refused text, so that a reader can trace it to its source.
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(Reflection, DerivedTypesSeeBaseFieldsAndOperations) {
    EngineFixture f;
    BigGuard& g = *f.scene.create("Buck").add<BigGuard>();
    const TypeInfo& t = reflect::typeOf(g);
    EXPECT_EQ(t.name, "TestBigGuard");
    EXPECT_NE(reflect::findField(t, "reach"), nullptr);
    EXPECT_NE(reflect::findField(t, "huntPlayer"), nullptr);
    EXPECT_TRUE(reflect::callOperation(g, "hit", {Value(12.5f)}));
    EXPECT_FLOAT_EQ(g.lastHit, 12.5f);
    creak::log::setQuiet(true);
    // Both calls must fail before hit runs: the first passes text where a float is expected, the
    // second passes too few arguments.
    EXPECT_FALSE(reflect::callOperation(g, "hit", {Value("no")}));
    EXPECT_FALSE(reflect::callOperation(g, "hit", {}));
    creak::log::setQuiet(false);
    // Creation from a TypeInfo only gives back a Component pointer, so the cast checks that the
    // object made is really a BigGuard.
    Component* made = f.scene.create("X").add(*reflect::find("TestBigGuard"));
    EXPECT_NE(dynamic_cast<BigGuard*>(made), nullptr);
}
