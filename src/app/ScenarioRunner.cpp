/*
 * Runs a scenario script against the engine and prints failures and a final tally. runFile() reads
 * and parses the text, run() goes through the commands, and execute() picks the action by the
 * first word. A command that cannot be carried out throws Stop, which ends the script; a failed
 * expectation is only counted, and the script goes on. Game frames run only in the step and wait
 * commands, through runFrames(), so input and field changes made between them are seen together by
 * the next frame.
 */
#include "app/ScenarioRunner.h"

#include "app/ObjectPath.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameDriver.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/input/ScreenElement.h"
#include "platform/reflect/Registry.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace creak {

namespace {

// One tolerance for both the equality and the ordering comparisons.
constexpr float kEpsilon = 1e-4f;

// The names field() accepts for Transform. readField() and setField() branch on the same strings,
// so a new name needs a branch in both.
const char* const kTransformFields[] = {"position", "localPosition", "eulerAngles",
                                        "localEulerAngles", "localScale"};

// `known` turns false when the values have no order or the operator is not one of the six; the
// returned false then says nothing about the values. Equality is tested first, so it also works
// for values that cannot be ordered.
bool compare(const Value& actual, const std::string& op, const Value& expected, bool& known) {
    known = true;
    if (op == "==") return valuesEqual(actual, expected, kEpsilon);
    if (op == "!=") return !valuesEqual(actual, expected, kEpsilon);
    const auto order = compareNumbers(actual, expected, kEpsilon);
    if (!order) {
        known = false;
        return false;
    }
    if (op == "<") return *order < 0;
    if (op == "<=") return *order <= 0;
    if (op == ">") return *order > 0;
    if (op == ">=") return *order >= 0;
    known = false;
    return false;
}

// Lets a caller refuse a misspelt operator before it reads the values. The list must match the
// operators compare() handles.
bool isOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

} // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, FrameDriver& driver, std::ostream& out)
    : engine_(engine), driver_(driver), out_(out) {}

int ScenarioRunner::runFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without line ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Ends with the same kind of tally line as a run, so the output keeps its form when the
        // file cannot be read.
        out_ << file.string() << ": cannot read the scenario file\n0 passed, 0 failed\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(parseScenario(text.str(), file.string()));
}

// Returns 2 when the script had errors or was stopped, 1 when an expectation failed, and 0
// otherwise. A script stopped after some failures still returns 2.
int ScenarioRunner::run(const ScenarioScript& script) {
    file_ = script.file;
    for (const std::string& e : script.errors)
        out_ << e << "\n";
    // Any parse error keeps all commands from running, even the ones that were read correctly.
    bool stopped = !script.errors.empty();
    for (const ScenarioCommand& c : script.commands) {
        if (stopped) break;
        // Only Stop is caught here, and its message gets the file and line of the command. Other
        // exceptions pass through to the caller.
        try {
            execute(c);
        } catch (const Stop& s) {
            out_ << file_ << ":" << c.line << ": " << s.message << "\n";
            stopped = true;
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    return stopped ? 2 : failed_ > 0 ? 1 : 0;
}

// Index 0 is the command itself, so arguments start at 1. `what` completes the message, as in:
// "load" needs a scene name. The command must have at least one word, and the returned reference
// is valid as long as the command is.
const std::string& ScenarioRunner::word(const ScenarioCommand& c, std::size_t i, const char* what) {
    if (i >= c.words.size()) throw Stop{"\"" + c.words[0] + "\" needs " + what};
    return c.words[i];
}

float ScenarioRunner::number(const std::string& text, const char* what) {
    char* end = nullptr;
    const float f = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so the end check refuses "3x". Empty text
    // would pass that check and is tested separately. "nan", "inf" and values too large for a
    // float fail the finite test.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(f))
        throw Stop{std::string(what) + " must be a number, not \"" + text + "\""};
    return f;
}

// Puts a value of several words back together: for "set Door Transform.position 1 2 3", starting
// from 3 gives "1 2 3". Starting past the end gives an empty string.
std::string ScenarioRunner::joined(const ScenarioCommand& c, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < c.words.size(); ++i)
        s += (i > from ? " " : "") + c.words[i];
    return s;
}

// Turns a missing scene or a failed lookup into Stop, so callers get a reference and need no null
// check.
Object& ScenarioRunner::object(std::string_view path) const {
    Scene* scene = engine_.scene();
    if (!scene) throw Stop{"no scene is loaded"};
    std::string error;
    Object* o = resolveObjectPath(*scene, path, error);
    if (!o) throw Stop{error};
    return *o;
}

// The result has one of two forms: a component with its reflected field, or just a transform field
// name with `field` left unset. The other methods test `field` to tell them apart. The spec is
// split at its first dot.
ScenarioRunner::FieldTarget ScenarioRunner::field(Object& o, std::string_view spec) const {
    const auto dot = spec.find('.');
    if (dot == std::string_view::npos)
        throw Stop{"write COMPONENT.FIELD, not \"" + std::string(spec) + "\""};
    const std::string typeName(spec.substr(0, dot));
    const std::string fieldName(spec.substr(dot + 1));
    FieldTarget t;
    t.object = &o;
    if (typeName == "Transform") {
        for (const char* f : kTransformFields)
            if (fieldName == f) t.transformField = f;
        if (t.transformField.empty()) throw Stop{"Transform has no field \"" + fieldName + "\""};
        return t;
    }
    const TypeInfo* type = reflect::find(typeName);
    if (!type) throw Stop{"there is no component type \"" + typeName + "\""};
    t.component = o.get(*type);
    if (!t.component) throw Stop{"\"" + o.name() + "\" has no " + typeName};
    // Searches the type that the component itself reports, which need not be the type named in the
    // spec.
    t.field = reflect::findField(reflect::typeOf(*t.component), fieldName);
    if (!t.field) throw Stop{typeName + " has no field \"" + fieldName + "\""};
    return t;
}

Value ScenarioRunner::readField(const FieldTarget& t) const {
    if (t.field) return t.field->get(*t.component);
    const Transform& tr = t.object->transform();
    if (t.transformField == "position") return Value(tr.position());
    if (t.transformField == "localPosition") return Value(tr.localPosition());
    if (t.transformField == "eulerAngles") return Value(tr.eulerAngles());
    if (t.transformField == "localEulerAngles") return Value(tr.localEulerAngles());
    // Only localScale is left here, because field() has refused other names.
    return Value(tr.localScale());
}

// The target decides how the text is read; the transform fields are all three-part vectors.
Value ScenarioRunner::parseFor(const FieldTarget& t, const std::string& text) const {
    const FieldType type = t.field ? t.field->type : FieldType{ValueKind::Vec3};
    std::string error;
    // Object references in values follow the same path rules as command arguments. The lookup's
    // own message is dropped, and parseValue() gets null for a path that fails.
    auto find = [this](std::string_view path) -> Object* {
        std::string ignored;
        return engine_.scene() ? resolveObjectPath(*engine_.scene(), path, ignored) : nullptr;
    };
    auto v = parseValue(type, text, find, error);
    if (!v) throw Stop{error};
    return *v;
}

void ScenarioRunner::report(const ScenarioCommand& c, bool ok, const std::string& expectation,
                            const std::string& actual) {
    // A pass is counted silently; only failures print a line.
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << file_ << ":" << c.line << ": expect " << expectation << " failed: actual " << actual
         << "\n";
}

// Ends the presses made by "key tap" and "click". Both lists are emptied so that nothing is
// released twice.
void ScenarioRunner::releaseTapped() {
    for (Key k : tappedKeys_)
        engine_.input().releaseKey(k);
    for (int id : tappedTouches_)
        engine_.input().touchEnd(id);
    tappedKeys_.clear();
    tappedTouches_.clear();
}

// With a count of 0 no frame runs, and tapped input stays down until a later step or wait.
void ScenarioRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        // What was tapped is down for one frame and released before the next.
        std::vector<Key> keys = std::move(tappedKeys_);
        // The lists are set aside during the frame and put back afterwards for releaseTapped().
        std::vector<int> touches = std::move(tappedTouches_);
        // A moved-from vector has no guaranteed content, so both are cleared explicitly.
        tappedKeys_.clear();
        tappedTouches_.clear();
        // Passes the script's frame time and does not call pace(), so the step the game sees does
        // not depend on the wall clock.
        driver_.frame(frameTime_);
        tappedKeys_ = std::move(keys);
        tappedTouches_ = std::move(touches);
        releaseTapped();
    }
}

// Words are fetched through word() and numbers through number(), so a missing or malformed
// argument stops the script with a message naming what was needed. An unknown command stops it
// too.
void ScenarioRunner::execute(const ScenarioCommand& c) {
    const std::string& cmd = c.words[0];
    Input& input = engine_.input();
    if (cmd == "seed") {
        const std::string& n = word(c, 1, "a number");
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(n.c_str(), &end, 10);
        // Text left over after the digits, as in "12x", is refused.
        if (end != n.c_str() + n.size()) throw Stop{"the seed must be a whole number"};
        engine_.random().setSeed(seed);
    } else if (cmd == "store") {
        const std::string& kind = word(c, 1, "int, float or clear");
        // Leaves at once, since clear takes neither key nor value.
        if (kind == "clear") return engine_.settings().clear();
        const std::string& key = word(c, 2, "a key");
        const std::string& value = word(c, 3, "a value");
        if (kind == "int") {
            const float f = number(value, "an int value");
            // number() also accepts fractions, so 2.5 has to be refused before the cast would cut
            // it to 2.
            if (f != std::floor(f)) throw Stop{"an int value must be a whole number"};
            engine_.settings().setInt(key, static_cast<int>(f));
        } else if (kind == "float") {
            engine_.settings().setFloat(key, number(value, "a float value"));
        } else {
            throw Stop{"store takes int, float or clear, not \"" + kind + "\""};
        }
    } else if (cmd == "load") {
        const std::string& name = word(c, 1, "a scene name");
        // Checked before loading, so a misspelt name ends in a message with its line.
        if (!engine_.scenes().find(name)) throw Stop{"there is no scene named \"" + name + "\""};
        engine_.loadScene(name);
    } else if (cmd == "frametime") {
        const float dt = number(word(c, 1, "seconds"), "the frame time");
        // Zero must be refused because wait divides by the frame time.
        if (dt <= 0 || dt > 1) throw Stop{"the frame time must be above 0 and at most 1 s"};
        frameTime_ = dt;
    } else if (cmd == "step") {
        const float n = number(word(c, 1, "a frame count"), "the frame count");
        if (n < 0 || n != std::floor(n)) throw Stop{"the frame count must be a whole number"};
        runFrames(static_cast<long>(n));
    } else if (cmd == "wait") {
        const float t = number(word(c, 1, "seconds"), "the time");
        if (t < 0) throw Stop{"the time must not be negative"};
        // Rounds to the nearest whole frame: with a frame time of 0.02, waiting 0.5 s runs 25
        // frames. A time below half a frame runs none.
        runFrames(std::lround(t / frameTime_));
    } else if (cmd == "key") {
        const std::string& how = word(c, 1, "down, up or tap");
        const std::string& name = word(c, 2, "a key name");
        const auto key = keyFromName(name);
        if (!key) throw Stop{"there is no key named \"" + name + "\""};
        // A tap presses the key now and notes it, and runFrames() releases it after the next
        // frame.
        if (how == "down" || how == "tap") input.pressKey(*key);
        if (how == "up") input.releaseKey(*key);
        if (how == "tap") tappedKeys_.push_back(*key);
        // An unknown action matches none of the tests above, so no input has been sent when the
        // script stops here.
        if (how != "down" && how != "up" && how != "tap") throw Stop{"key takes down, up or tap"};
    } else if (cmd == "touch") {
        const std::string& how = word(c, 1, "down, move or up");
        const int id = static_cast<int>(number(word(c, 2, "a touch id"), "the touch id"));
        // Lifting a touch needs only its id, so it returns before coordinates are asked for.
        if (how == "up") return input.touchEnd(id);
        const glm::vec2 p(number(word(c, 3, "x and y"), "x"), number(word(c, 4, "x and y"), "y"));
        if (how == "down")
            input.touchBegin(id, p);
        else if (how == "move")
            input.touchMove(id, p);
        else
            throw Stop{"touch takes down, move or up"};
    } else if (cmd == "mouse") {
        const std::string& how = word(c, 1, "move, down or up");
        if (how == "move") {
            input.mouseMove(
                {number(word(c, 2, "x and y"), "x"), number(word(c, 3, "x and y"), "y")});
        } else if (how == "down" || how == "up") {
            const float b =
                number(word(c, 2, "a button (0 left, 1 right, 2 middle)"), "the button");
            // Comparing the float itself also refuses 1.5, so the casts below are exact.
            if (b != 0 && b != 1 && b != 2) throw Stop{"the mouse has buttons 0, 1 and 2"};
            if (how == "down")
                input.pressMouse(static_cast<int>(b));
            else
                input.releaseMouse(static_cast<int>(b));
        } else {
            throw Stop{"mouse takes move, down or up"};
        }
    } else if (cmd == "pointer" || cmd == "click") {
        pointer(c);
    } else if (cmd == "set") {
        setField(c);
    } else if (cmd == "call") {
        callOperation(c);
    } else if (cmd == "teleport") {
        Object& o = object(word(c, 1, "an object"));
        const glm::vec3 p(number(word(c, 2, "x y z"), "x"), number(word(c, 3, "x y z"), "y"),
                          number(word(c, 4, "x y z"), "z"));
        o.transform().setPosition(p);
        // The yaw is optional: "teleport Player 1 2 3 90" has six words, and words[5] is "90".
        // Without it the object keeps its rotation.
        if (c.words.size() > 5)
            o.transform().setRotation(eulerToQuat({0, number(c.words[5], "the yaw"), 0}));
    } else if (cmd == "place") {
        Object& o = object(word(c, 1, "an object"));
        const Object& target = object(word(c, 2, "a target object"));
        // Copies the target's position and rotation once; the object does not follow the target
        // afterwards.
        o.transform().setPositionAndRotation(target.transform().position(),
                                             target.transform().rotation());
    } else if (cmd == "expect") {
        expect(c);
    } else {
        throw Stop{"unknown command \"" + cmd + "\""};
    }
}

// Serves both "click PATH" and "pointer ACTION PATH U V". A click has no action word, so its path
// is word 1 instead of word 2.
void ScenarioRunner::pointer(const ScenarioCommand& c) {
    const bool click = c.words[0] == "click";
    const std::string how = click ? "click" : word(c, 1, "down, move or up");
    const std::string& path = word(c, click ? 1 : 2, "an on-screen element");
    Object& o = object(path);
    std::optional<ScreenRect> rect;
    // Takes the first component that is a screen element and gives a rectangle now; elements
    // without one are passed over. The rectangle is read anew for each command, so a move uses the
    // element's current place.
    for (const auto& comp : o.components())
        if (auto* e = dynamic_cast<const ScreenElement*>(comp.get()))
            if ((rect = e->screenRect())) break;
    if (!rect) throw Stop{"\"" + o.name() + "\" is not an element shown on the screen"};
    Input& input = engine_.input();
    // Reads two words as a position relative to the element's rectangle; (0.5, 0.5) is its centre.
    auto at = [&](std::size_t i) {
        return rect->at(number(word(c, i, "U and V"), "U"), number(word(c, i + 1, "U and V"), "V"));
    };
    if (how == "click") {
        // Each press takes a new id, so several pointers can be down at once. The click's touch is
        // ended by runFrames() after the next frame.
        const int id = nextPointerId_++;
        input.touchBegin(id, rect->at(0.5f, 0.5f));
        tappedTouches_.push_back(id);
    } else if (how == "down") {
        const int id = nextPointerId_++;
        // Stored under the path as written, so a later move or up must spell it the same way, even
        // if another path leads to the same object.
        pointerIds_[path] = id;
        input.touchBegin(id, at(3));
    } else if (how == "move" || how == "up") {
        auto it = pointerIds_.find(path);
        if (it == pointerIds_.end()) throw Stop{"no pointer is down on \"" + path + "\""};
        if (how == "move") {
            input.touchMove(it->second, at(3));
        } else {
            input.touchEnd(it->second);
            // Forgets the id, so a later move on this path stops the script until there is a new
            // down.
            pointerIds_.erase(it);
        }
    } else {
        throw Stop{"pointer takes down, move or up"};
    }
}

// Resolves the object and field first, because the field's type decides how the value text is
// parsed.
void ScenarioRunner::setField(const ScenarioCommand& c) {
    Object& o = object(word(c, 1, "an object"));
    const FieldTarget t = field(o, word(c, 2, "COMPONENT.FIELD"));
    // Only checks that a value is there; the text itself is joined from this word on, so values
    // may contain spaces.
    word(c, 3, "a value");
    const Value v = parseFor(t, joined(c, 3));
    // No reflected field means a Transform target. parseFor() has then produced a vector, so the
    // dereference holds, and exactly one of the names below matches.
    if (!t.field) {
        const glm::vec3 p = *v.as<glm::vec3>();
        Transform& tr = o.transform();
        if (t.transformField == "position") tr.setPosition(p);
        if (t.transformField == "localPosition") tr.setLocalPosition(p);
        if (t.transformField == "eulerAngles") tr.setEulerAngles(p);
        if (t.transformField == "localEulerAngles") tr.setLocalEulerAngles(p);
        if (t.transformField == "localScale") tr.setLocalScale(p);
        return;
    }
    // The field can refuse a value that parsed correctly, and that stops the script.
    if (!t.field->set(*t.component, v))
        throw Stop{"cannot set " + c.words[2] + " to \"" + joined(c, 3) + "\""};
}

void ScenarioRunner::callOperation(const ScenarioCommand& c) {
    Object& o = object(word(c, 1, "an object"));
    const std::string& spec = word(c, 2, "COMPONENT.OPERATION");
    const auto dot = spec.find('.');
    if (dot == std::string::npos) throw Stop{"write COMPONENT.OPERATION, not \"" + spec + "\""};
    const std::string typeName = spec.substr(0, dot), opName = spec.substr(dot + 1);
    const TypeInfo* type = reflect::find(typeName);
    if (!type) throw Stop{"there is no component type \"" + typeName + "\""};
    Component* comp = o.get(*type);
    if (!comp) throw Stop{"\"" + o.name() + "\" has no " + typeName};
    const OpInfo* op = reflect::findOperation(reflect::typeOf(*comp), opName);
    if (!op) throw Stop{typeName + " has no operation \"" + opName + "\""};
    // The first three words are the command, the object and the operation. They are known to exist
    // here, so the unsigned subtraction cannot wrap. With four words the operation must take one
    // parameter.
    if (c.words.size() - 3 != op->params.size())
        throw Stop{typeName + "." + opName + " takes " + std::to_string(op->params.size()) +
                   " arguments"};
    ValueList args;
    for (std::size_t i = 0; i < op->params.size(); ++i) {
        // Wraps the parameter's type in a temporary field so that parseFor() can read arguments as
        // it reads field values. Each argument is a single word; unlike in "set", words are not
        // joined.
        FieldInfo pseudo{"", op->params[i], {}, {}};
        FieldTarget t{comp, &pseudo, "", &o};
        args.push_back(parseFor(t, c.words[3 + i]));
    }
    // A false result means the call was not accepted, which stops the script instead of counting
    // as a failure.
    if (!op->call(*comp, args, nullptr))
        throw Stop{typeName + "." + opName + " refused its arguments"};
}

// The word after "expect" selects the check, and a word not listed here is taken as an object path
// for expectField(). An object named "store", "log" or another of these words therefore cannot be
// reached by that plain name.
void ScenarioRunner::expect(const ScenarioCommand& c) {
    const std::string& what = word(c, 1, "something to check");
    const std::string shown = joined(c, 1);
    if (what == "store") {
        const std::string& kind = word(c, 2, "int or float");
        const std::string& key = word(c, 3, "a key");
        const std::string& op = word(c, 4, "a comparison");
        if (!isOperator(op)) throw Stop{"unknown comparison \"" + op + "\""};
        Value actual, expected;
        if (kind == "int") {
            // Both sides are built with the same kind, int with int or float with float, before
            // they are compared.
            actual = Value(engine_.settings().getInt(key));
            expected = Value(static_cast<int>(number(word(c, 5, "a value"), "the value")));
        } else if (kind == "float") {
            actual = Value(engine_.settings().getFloat(key));
            expected = Value(number(word(c, 5, "a value"), "the value"));
        } else {
            throw Stop{"expect store takes int or float"};
        }
        bool known = true;
        report(c, compare(actual, op, expected, known), shown, formatValue(actual));
    } else if (what == "active" || what == "inactive") {
        const Object& o = object(word(c, 2, "an object"));
        report(c, o.activeInHierarchy() == (what == "active"), shown,
               o.activeInHierarchy() ? "active" : "inactive");
    } else if (what == "exists" || what == "missing") {
        // Compares plain names instead of resolving a path, because a path that finds nothing
        // would stop the script. An object waiting to be destroyed counts as missing, and without
        // a scene everything does.
        const std::string& name = word(c, 2, "an object name");
        bool found = false;
        if (Scene* s = engine_.scene())
            for (const auto& o : s->objects())
                found |= o->name() == name && !o->isDestroyPending();
        report(c, found == (what == "exists"), shown, found ? "it exists" : "it is missing");
    } else if (what == "tag") {
        const Object& o = object(word(c, 2, "an object"));
        report(c, o.tag() == word(c, 3, "a tag"), shown, "\"" + o.tag() + "\"");
    } else if (what == "log") {
        const std::string& text = word(c, 2, "a text");
        const auto& lines = log_.lines();
        bool found = false;
        // The text may stand anywhere in a line, and only lines added since the previous log check
        // are searched.
        for (std::size_t i = logMark_; i < lines.size(); ++i)
            found |= lines[i].find(text) != std::string::npos;
        // Moves on whether or not the text was found: after a check over 10 lines, the next one
        // starts at index 10. Checks for two texts logged together therefore need care, as the
        // first uses up both lines.
        logMark_ = lines.size();
        report(c, found, shown, "no such line");
    } else if (what == "scene") {
        // Without a scene the check fails with "(none)" as the actual name instead of stopping the
        // script.
        const std::string actual = engine_.scene() ? engine_.scene()->name() : "(none)";
        report(c, actual == word(c, 2, "a scene name"), shown, "\"" + actual + "\"");
    } else if (what == "near" || what == "far") {
        const Object& a = object(word(c, 2, "an object"));
        const Object& b = object(word(c, 3, "a target object"));
        const float d = number(word(c, 4, "a distance"), "the distance");
        const float actual = glm::distance(a.transform().position(), b.transform().position());
        // The limit itself counts as near: at a distance of exactly 2, "near" with 2 passes and
        // "far" with 2 fails.
        report(c, what == "near" ? actual <= d : actual > d, shown,
               "distance " + formatValue(Value(actual)));
    } else {
        expectField(c);
    }
}

void ScenarioRunner::expectField(const ScenarioCommand& c) {
    // expect() has already checked that word 1 exists.
    Object& o = object(c.words[1]);
    const FieldTarget t = field(o, word(c, 2, "COMPONENT.FIELD"));
    const std::string& op = word(c, 3, "a comparison");
    if (!isOperator(op)) throw Stop{"unknown comparison \"" + op + "\""};
    word(c, 4, "a value");
    // The expected text is parsed as the field's own type, from word 4 to the end, so a vector can
    // be written as "1 2 3".
    const Value expected = parseFor(t, joined(c, 4));
    const Value actual = readField(t);
    bool known = true;
    const bool ok = compare(actual, op, expected, known);
    // The operator was checked above, so this means that the field's kind has no order. The script
    // stops, because neither pass nor fail would be a true answer.
    if (!known)
        throw Stop{"\"" + op + "\" does not compare " + kindName(actual.kind()) + " values"};
    report(c, ok, joined(c, 1), formatValue(actual));
}

} // namespace creak
