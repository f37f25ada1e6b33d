/*
 * Registers the test components for reflection and gives the scene tests their helpers. The static
 * objects do their work while they are initialised, so no test has to call a registration step.
 * fixtures() locates the test data, and describeScene() turns a scene into lines of text by
 * reading component fields through reflection, with pathOf, show and round3 formatting the parts.
 * A field that is not registered here therefore does not show up in a comparison either.
 */
#include "scene_io/TestComponents.h"

#include "platform/core/Layers.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/Contract.h"

#include <cmath>
#include <cstdlib>

namespace creak::test {

static const auto reflectMarker = Type<Marker>("Marker").field("id", &Marker::id);
// Lists just its own field, and names Marker as the base for the rest.
static const auto reflectSpecialMarker =
    Type<SpecialMarker>("SpecialMarker").base<Marker>().field("weight", &SpecialMarker::weight);
// targetSetBeforeAwake is not registered: awake() computes it, so it is not scene data.
static const auto reflectProbe = Type<Probe>("Probe")
                                     .field("flag", &Probe::flag)
                                     .field("count", &Probe::count)
                                     .field("speed", &Probe::speed)
                                     .field("label", &Probe::label)
                                     .field("uv", &Probe::uv)
                                     .field("offset", &Probe::offset)
                                     .field("plane", &Probe::plane)
                                     .field("tint", &Probe::tint)
                                     .field("mood", &Probe::mood)
                                     .field("target", &Probe::target)
                                     .field("prefab", &Probe::prefab)
                                     .field("marker", &Probe::marker)
                                     .field("steps", &Probe::steps)
                                     .field("names", &Probe::names)
                                     .field("spots", &Probe::spots)
                                     .field("waypoints", &Probe::waypoints)
                                     .field("markers", &Probe::markers);

static const auto reflectWatcher = Type<Watcher>("Watcher");
static const auto contractWatcher = Contract<Watcher>()
                                        .objects({"GameController", "TempMarker(Clone)"})
                                        .tags({"door", "dooropen"})
                                        .layers({"Watchers"})
                                        .clips({"open", "close"})
                                        .templates({"TempMarker"});
static const auto reflectSpecialWatcher = Type<SpecialWatcher>("SpecialWatcher").base<Watcher>();
static const auto contractSpecialWatcher =
    Contract<SpecialWatcher>().objects({"Bulb"}).tagsGiven({"dooropen"}).namesGiven({"LampOn"});
static const auto reflectClipHolder =
    Type<ClipHolder>("ClipHolder").field("clips", &ClipHolder::clips);

// Without CREAK_ROOT the path is relative to the working directory, so the tests then have to be
// started from the directory that holds "tests".
std::filesystem::path fixtures() {
    const char* root = std::getenv("CREAK_ROOT");
    return std::filesystem::path(root ? root : ".") / "tests/scene_io/fixtures";
}

namespace {

// Puts the parents' names in front while walking up to the root. The prefix keeps a template apart
// from a scene object of the same name, but siblings that share a name get the same path.
std::string pathOf(const Object* o) {
    if (!o) return "(none)";
    std::string path = o->name();
    for (const Transform* t = o->transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return (o->isTemplate() ? "template:" : "") + path;
}

// References become paths because two loaded scenes hold different objects, whose addresses cannot
// match. Component references add the type name, since one object can carry several components.
std::string show(const Value& v) {
    if (const auto* o = v.as<Ref<Object>>()) return pathOf(o->get());
    if (const auto* c = v.as<Ref<Component>>())
        return c->get() ? pathOf(&c->get()->object()) + "." + reflect::typeOf(*c->get()).name
                        : "(none)";
    // Items go through show() again, so references inside lists become paths too. The semicolon
    // follows every item, which keeps an empty list, "[]", distinct from a list holding one empty
    // string.
    if (const auto* l = v.as<ValueList>()) {
        std::string s = "[";
        for (const Value& item : *l)
            s += show(item) + ";";
        return s + "]";
    }
    // Rounds to three decimals, so 1.23456 becomes 1.235 and tiny differences do not count.
    if (const auto* f = v.as<float>()) return std::to_string(std::round(*f * 1000) / 1000);
    return formatValue(v);
}

std::string round3(const glm::vec3& v) {
    // Adding 0.0f turns a negative zero into a plain one: -0.0001 rounds to -0, which would print
    // with a minus sign and differ from 0.
    auto r = [](float f) { return std::to_string(std::round(f * 1000) / 1000 + 0.0f); };
    return r(v.x) + " " + r(v.y) + " " + r(v.z);
}

} // namespace

std::vector<std::string> describeScene(const Scene& scene) {
    std::vector<std::string> lines;
    auto add = [&](const std::vector<std::unique_ptr<Object>>& objects) {
        for (const auto& o : objects) {
            const Transform& t = o->transform();
            // The rotation is shown by where it takes the x and y axes, because a quaternion and
            // its negation are the same turn with different numbers.
            std::string line =
                pathOf(o.get()) + " | " + o->tag() + " | " + layers::name(o->layer()) + " | " +
                (o->activeSelf() ? "on" : "off") + " | " + round3(t.localPosition()) + " | " +
                round3(t.localRotation() * glm::vec3(1, 0, 0)) + " " +
                round3(t.localRotation() * glm::vec3(0, 1, 0)) + " | " + round3(t.localScale());
            for (const auto& c : o->components()) {
                const TypeInfo& type = reflect::typeOf(*c);
                line += " | " + type.name;
                for (const FieldInfo* f : reflect::allFields(type))
                    line += " " + f->name + "=" + show(f->get(*c));
            }
            lines.push_back(line);
        }
    };
    // Both lists keep their stored order, so two scenes with the same objects in another order do
    // not compare equal.
    add(scene.templates());
    add(scene.objects());
    return lines;
}

} // namespace creak::test
