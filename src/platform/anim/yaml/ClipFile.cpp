/*
 * Reads YAML text into AnimationClip values, checking structure and ranges strictly as it goes.
 * parseClipFile() accepts one clip map or a list of them and hands each to parseClip(), which uses
 * parseCurve() and parseEvent() for the parts. The helpers report a problem by throwing, and
 * parseClipFile() alone turns that into the "file:line: message" error of the result. Whether a
 * path, component or field exists is not known here; PoseMixer::bind() finds that out against a
 * real object.
 */
#include "platform/anim/ClipFile.h"

#include "platform/yaml/YamlRead.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace creak {

namespace {

using namespace yaml;

// A key's value: a number, or true/false for bool fields.
float keyValue(const YAML::Node& node) {
    bool b = false;
    // yaml-cpp tags a plain, unquoted scalar "?", so a quoted "true" is not taken as a bool. Its
    // bool conversion also accepts words such as yes, no, on and off.
    if (node.IsScalar() && node.Tag() == "?" && YAML::convert<bool>::decode(node, b))
        return b ? 1.f : 0.f;
    return number(node, "a key value");
}

// Every key of `map` must be one of `allowed`.
void checkKeys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
               std::string_view what) {
    // Refusing unknown keys turns a typo such as 'lenght' into an error; otherwise the optional
    // setting would just be ignored.
    if (!map.IsMap()) fail(map, std::string(what) + " must be a map of settings");
    for (const auto& entry : map) {
        const std::string key = entry.first.Scalar();
        bool known = false;
        for (std::string_view a : allowed)
            known = known || key == a;
        if (!known) fail(entry.first, "unknown key '" + key + "' in " + std::string(what));
    }
}

const YAML::Node required(const YAML::Node& map, const char* key, std::string_view what) {
    const YAML::Node node = map[key];
    // An absent key gives an undefined node, which tests false. A key written without a value is a
    // defined null node and passes, leaving the reader of the value to judge it.
    if (!node) fail(map, std::string(what) + " has no '" + key + "'");
    return node;
}

CurveTarget parseTarget(const YAML::Node& curve) {
    CurveTarget target;
    if (const YAML::Node path = curve["path"]) target.path = text(path, "a path");
    const YAML::Node prop = required(curve, "property", "a curve");
    const std::string name = text(prop, "a property");
    if (name == "position") {
        target.property = CurveProperty::Position;
    } else if (name == "rotation") {
        target.property = CurveProperty::Rotation;
    } else if (name == "scale") {
        target.property = CurveProperty::Scale;
    } else {
        const auto dot = name.find('.');
        // Exactly one dot with text on both sides is required: "Light.color" splits into "Light"
        // and "color", while "Light.", ".color" and "A.b.c" are refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() ||
            name.find('.', dot + 1) != std::string::npos)
            fail(prop,
                 "unknown property '" + name + "' (position, rotation, scale or Component.field)");
        target.property = CurveProperty::Field;
        target.component = name.substr(0, dot);
        target.field = name.substr(dot + 1);
    }
    return target;
}

// Stores the keys as two flat arrays: times has one entry per key and values has `channels`
// entries per key, so key k starts at values[k * channels]. That layout relies on the equal-count
// check below.
Curve parseCurve(const YAML::Node& node) {
    checkKeys(node, {"path", "property", "keys"}, "a curve");
    Curve curve;
    curve.target = parseTarget(node);
    const bool transformChannel = curve.target.property != CurveProperty::Field;
    const YAML::Node keys = required(node, "keys", "a curve");
    if (!keys.IsSequence() || keys.size() == 0) fail(keys, "'keys' must be a list of keys");
    for (const YAML::Node& key : keys) {
        if (!key.IsSequence() || key.size() < 2) fail(key, "a key is written [time, value...]");
        // The first element is the time, so [0.5, 1, 2, 3] has three channels.
        const int channels = static_cast<int>(key.size()) - 1;
        if (transformChannel && channels != 3)
            fail(key, "a " + curve.target.propertyName() + " key has 3 values, not " +
                          std::to_string(channels));
        // The field's type is unknown at this point, so both counts pass here and
        // PoseMixer::bind() later holds the count against the actual field.
        if (!transformChannel && channels != 1 && channels != 4)
            fail(key, "a field key has 1 value (float or bool) or 4 (colour r g b a), not " +
                          std::to_string(channels));
        // Zero channels means that no key has been read yet; the first key sets the count for the
        // rest.
        if (curve.channels != 0 && channels != curve.channels)
            fail(key, "every key of a curve has the same number of values");
        curve.channels = channels;
        const float time = number(key[0], "a key time");
        if (time < 0) fail(key, "a key time cannot be negative");
        // Strictly increasing: a second key at the same time is refused, so no two neighbouring
        // keys have a zero interval between them.
        if (!curve.times.empty() && time <= curve.times.back())
            fail(key, "key times must increase");
        curve.times.push_back(time);
        for (std::size_t i = 1; i < key.size(); ++i)
            curve.values.push_back(keyValue(key[i]));
    }
    return curve;
}

// An event's argument keeps its written kind: a quoted or non-numeric text is a string,
// a whole number an int, any other number a float.
Value parseArgument(const YAML::Node& node) {
    if (!node.IsScalar()) fail(node, "an event argument is one string, float or int");
    // yaml-cpp tags quoted scalars "!", so a quoted "5" stays a string instead of becoming an int.
    if (node.Tag() == "!") return Value(node.Scalar());
    int i = 0;
    // 3 becomes an int, while 3.0 and 1e3 go on to the float case because of their '.' or 'e'. A
    // whole number too large for int fails the conversion and also ends up as a float.
    if (node.Scalar().find_first_of(".eE") == std::string::npos &&
        YAML::convert<int>::decode(node, i))
        return Value(i);
    float f = 0;
    // YAML's .inf and .nan do convert to float; the finite test sends them on to be kept as text.
    if (YAML::convert<float>::decode(node, f) && std::isfinite(f)) return Value(f);
    return Value(node.Scalar());
}

ClipEvent parseEvent(const YAML::Node& node) {
    checkKeys(node, {"time", "call", "arg"}, "an event");
    ClipEvent event;
    event.time = number(required(node, "time", "an event"), "an event time");
    if (event.time < 0) fail(node["time"], "an event time cannot be negative");
    const YAML::Node call = required(node, "call", "an event");
    event.operation = text(call, "an event's operation");
    if (event.operation.empty()) fail(call, "an event needs an operation name");
    if (const YAML::Node arg = node["arg"]) event.argument = parseArgument(arg);
    return event;
}

AnimationClip parseClip(const YAML::Node& node, const std::string& fileName) {
    checkKeys(node, {"name", "length", "wrap", "curves", "events"}, "a clip");
    AnimationClip clip;
    // The line makes later messages precise: ClipLibrary::addAll() quotes this source for both
    // clips when a name is taken.
    clip.source = fileName + ":" + std::to_string(lineOf(node));
    const YAML::Node name = required(node, "name", "a clip");
    clip.name = text(name, "a clip name");
    if (clip.name.empty()) fail(name, "a clip needs a name");
    if (const YAML::Node wrap = node["wrap"]) {
        if (!parseWrapMode(text(wrap, "a wrap mode"), clip.wrapMode))
            fail(wrap, "unknown wrap mode '" + wrap.Scalar() + "' (once, loop or clampForever)");
    }
    if (const YAML::Node curves = node["curves"]) {
        if (!curves.IsSequence()) fail(curves, "'curves' must be a list");
        for (const YAML::Node& c : curves) {
            Curve curve = parseCurve(c);
            // Two curves with one target would share a slot in PoseMixer and be blended together,
            // so a repeat is refused here.
            for (const Curve& other : clip.curves)
                if (other.target == curve.target)
                    fail(c, "a second curve for '" + curve.target.propertyName() + "' of '" +
                                curve.target.path + "'");
            clip.curves.push_back(std::move(curve));
        }
    }
    if (const YAML::Node events = node["events"]) {
        if (!events.IsSequence()) fail(events, "'events' must be a list");
        for (const YAML::Node& e : events)
            clip.events.push_back(parseEvent(e));
    }
    // The default when no length is written. An explicit length may extend the clip but not cut
    // it: with a key at 1.2, a length of 2 or 1.2 is accepted and 1 is refused.
    clip.length = clip.contentLength();
    if (const YAML::Node length = node["length"]) {
        clip.length = number(length, "a length");
        if (clip.length < 0) fail(length, "a length cannot be negative");
        for (const Curve& c : clip.curves)
            if (c.lastTime() > clip.length)
                fail(length, "a key of '" + c.target.propertyName() + "' lies past the length");
        for (const ClipEvent& e : clip.events)
            if (e.time > clip.length)
                fail(length, "the event '" + e.operation + "' lies past the length");
    }
    // Unlike keys, events may be written in any order in the file, so they are put in order here.
    clip.sortEvents();
    return clip;
}

} // namespace

ClipFileResult parseClipFile(const std::string& text, const std::string& fileName) {
    ClipFileResult result;
    try {
        const YAML::Node root = YAML::Load(text);
        if (!root || root.IsNull()) throw FileError{1, "the file holds no clip"};
        if (root.IsSequence()) {
            if (root.size() == 0) fail(root, "the file holds no clip");
            for (const YAML::Node& c : root) {
                AnimationClip clip = parseClip(c, fileName);
                // Repeats have to be caught within the file, because ClipLibrary::addAll()
                // compares new names only with clips already in the library.
                for (const AnimationClip& other : result.clips)
                    if (other.name == clip.name)
                        fail(c["name"], "a second clip named '" + clip.name + "'");
                result.clips.push_back(std::move(clip));
            }
        } else {
            result.clips.push_back(parseClip(root, fileName));
        }
    } catch (const FileError& e) {
        // Drops the clips parsed before the error: if the third clip is bad, the first two are not
        // returned either.
        result = {};
        result.error = fileName + ":" + std::to_string(e.line) + ": " + e.message;
    } catch (const YAML::Exception& e) {
        result = {};
        // yaml-cpp counts lines from 0, editors from 1.
        result.error = fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    }
    return result;
}

ClipFileResult loadClipFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ClipFileResult result;
        result.error = file.string() + ": cannot be read";
        return result;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parseClipFile() then reports as holding no clip.
    text << in.rdbuf();
    return parseClipFile(text.str(), file.string());
}

} // namespace creak
