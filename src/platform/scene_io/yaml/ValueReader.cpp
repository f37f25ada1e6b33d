/*
 * Turns YAML nodes into typed values for component fields, checked against the kind each field
 * declares. readValue hands scalars and vectors to small readers, calls itself for list items and
 * has references matched against the object tree already parsed. The names, children and
 * components in that tree must be in place before references are read, because they are looked up
 * on the spot. The small readers return nothing on bad input and stay silent; readValue and the
 * reference functions add the error.
 */
#include "platform/scene_io/yaml/ValueReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace creak::sceneio {

// yaml-cpp counts lines from 0 and marks a node without a position with -1, so 0 becomes 1 and -1
// becomes the fallback.
int lineOf(const YAML::Node& node, int fallback) {
    const int line = node.Mark().line;
    return line >= 0 ? line + 1 : fallback;
}

std::string describe(const YAML::Node& node) {
    switch (node.Type()) {
    case YAML::NodeType::Scalar:
        return "\"" + node.Scalar() + "\"";
    case YAML::NodeType::Sequence:
        return "a list";
    case YAML::NodeType::Map:
        return "a mapping";
    default:
        return "nothing";
    }
}

// Just these two spellings count; "yes", "True" and "1" give nothing.
std::optional<bool> readBool(const YAML::Node& node) {
    if (!node.IsScalar()) return std::nullopt;
    if (node.Scalar() == "true") return true;
    if (node.Scalar() == "false") return false;
    return std::nullopt;
}

std::optional<int> readInt(const YAML::Node& node) {
    if (!node.IsScalar()) return std::nullopt;
    const std::string& s = node.Scalar();
    int value = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: `err` catches text that does not start with a number and values too
    // large for an int, `end` catches leftovers, as in "12px" or "1.5", where parsing stops early
    // without an error.
    if (err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> readFloat(const YAML::Node& node) {
    // Empty text has to stop here: strtof would consume nothing, `end` would equal the end of the
    // string, and the result would pass as 0.
    if (!node.IsScalar() || node.Scalar().empty()) return std::nullopt;
    const std::string& s = node.Scalar();
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns 1e40 into infinity; isfinite rejects all three.
    if (end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The length must match exactly and one bad item fails the whole list, so callers can index up to
// `count` without checking.
std::optional<std::vector<float>> readFloats(const YAML::Node& node, std::size_t count) {
    if (!node.IsSequence() || node.size() != count) return std::nullopt;
    std::vector<float> out;
    for (const YAML::Node& item : node) {
        const auto f = readFloat(item);
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

std::optional<glm::vec3> readVec3(const YAML::Node& node) {
    const auto f = readFloats(node, 3);
    if (!f) return std::nullopt;
    return glm::vec3((*f)[0], (*f)[1], (*f)[2]);
}

namespace {

// Relies on the caller having checked the "#". Seven characters leave alpha at 255, nine set it.
// "#ff8000" gives 255, 128 and 0, which is about (1, 0.502, 0, 1).
std::optional<Color> readHexColor(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    unsigned channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + i * 2 < s.size(); ++i) {
        const char* from = s.data() + 1 + i * 2;
        auto [end, err] = std::from_chars(from, from + 2, channel[i], 16);
        // Both characters must be consumed; in "1g" the parse succeeds on the 1 alone, and only
        // `end` shows it.
        if (err != std::errc() || end != from + 2) return std::nullopt;
    }
    return Color(channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f,
                 channel[3] / 255.0f);
}

std::optional<Color> readColor(const YAML::Node& node) {
    if (node.IsScalar() && !node.Scalar().empty() && node.Scalar()[0] == '#')
        return readHexColor(node.Scalar());
    if (!node.IsSequence()) return std::nullopt;
    // Channels written as numbers are taken as they are, with no clamping to 0..1.
    if (const auto f = readFloats(node, 3)) return Color((*f)[0], (*f)[1], (*f)[2]);
    if (const auto f = readFloats(node, 4)) return Color((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
    return std::nullopt;
}

std::string joinLines(const std::vector<ObjectNode*>& nodes) {
    std::string s;
    for (const ObjectNode* n : nodes)
        s += (s.empty() ? "" : ", ") + std::to_string(n->where.line);
    return s;
}

// The parts of a reference as written, before any lookup. An empty string means that the part was
// not given. When `ok` is false an error has been added and the other fields are not to be used.
struct ReferenceForm {
    std::string objectPath;
    std::string templateName;
    std::string templatePath;
    std::string componentType;
    bool ok = true;
};

// The mapping form: {object: path} or {template: Name, path: inner}, with "component"
// for component references.
ReferenceForm readReferenceMap(const YAML::Node& node, bool allowComponent, const Where& where,
                               const std::string& label, SceneErrors& errors) {
    ReferenceForm form;
    // A bad key does not end the loop, so all of them are reported together. How the keys combine
    // is checked only when each was fine by itself.
    for (const auto& kv : node) {
        const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
        const Where at{where.file, lineOf(kv.first, where.line)};
        if (!kv.second.IsScalar()) {
            errors.push_back(
                errorAt(at, label + ": \"" + key + "\" takes a name, not " + describe(kv.second)));
            form.ok = false;
        } else if (key == "object") {
            form.objectPath = kv.second.Scalar();
        } else if (key == "template") {
            form.templateName = kv.second.Scalar();
        } else if (key == "path") {
            form.templatePath = kv.second.Scalar();
        } else if (key == "component" && allowComponent) {
            form.componentType = kv.second.Scalar();
        } else {
            // "component" also lands here when the field refers to an object.
            errors.push_back(errorAt(at, label + ": a reference has no key \"" + key + "\""));
            form.ok = false;
        }
    }
    if (!form.ok) return form;
    // Equal means both missing or both given, and exactly one of them has to be set.
    if (form.objectPath.empty() == form.templateName.empty()) {
        errors.push_back(
            errorAt(where, label + ": a reference names either an object or a template"));
        form.ok = false;
    } else if (!form.templatePath.empty() && form.templateName.empty()) {
        errors.push_back(errorAt(where, label + ": \"path\" goes with \"template\""));
        form.ok = false;
    }
    return form;
}

const ObjectNode* resolveForm(const ReferenceForm& form, const ObjectNode& owner,
                              const Targets& targets, const Where& where, const std::string& label,
                              SceneErrors& errors) {
    if (!form.templateName.empty()) {
        const ObjectNode* root = targets.findTemplate(form.templateName);
        if (!root) {
            errors.push_back(
                errorAt(where, label + ": there is no template \"" + form.templateName + "\""));
            return nullptr;
        }
        // With a start node the search begins among the template's children, and the scene roots
        // passed along are not consulted.
        return form.templatePath.empty()
                   ? root
                   : resolvePath(*targets.sceneRoots, root, form.templatePath, where, errors);
    }
    const std::string& path = form.objectPath;
    if (path == "." || path.starts_with("./")) {
        if (!owner.templateRoot) {
            errors.push_back(errorAt(where, label + ": \"" + path +
                                                "\" is a path inside a template, and \"" +
                                                owner.name + "\" is not in one"));
            return nullptr;
        }
        // "." is the template root itself; otherwise the "./" is cut off, so "./Arm/Hand" is
        // looked up as "Arm/Hand" below that root.
        if (path == ".") return owner.templateRoot;
        return resolvePath(*targets.sceneRoots, owner.templateRoot,
                           std::string_view(path).substr(2), where, errors);
    }
    return resolvePath(*targets.sceneRoots, nullptr, path, where, errors);
}

// The result is a plan, not a live pointer: it holds the target's node in the parsed tree and, for
// component fields, the type to look for on it.
std::optional<PlannedValue> readReference(const FieldType& type, const YAML::Node& node,
                                          const Where& where, const ObjectNode& owner,
                                          const Targets& targets, const std::string& label,
                                          SceneErrors& errors) {
    const bool isComponent = type.kind == ValueKind::ComponentRef;
    PlannedValue planned;
    planned.isReference = true;
    const TypeInfo* fieldTarget = isComponent ? reflect::find(type.target) : nullptr;
    if (isComponent && !fieldTarget) {
        errors.push_back(
            errorAt(where, label + ": the component type this field holds is not registered"));
        return std::nullopt;
    }
    planned.component = fieldTarget;
    // Null is a valid reference. It returns before any target is looked up, but after the
    // component type is stored.
    if (node.IsNull()) return planned;

    ReferenceForm form;
    if (node.IsScalar()) {
        // Bare text is short for {object: path}. It names no component type, so the field's own
        // type decides.
        form.objectPath = node.Scalar();
    } else if (node.IsMap()) {
        form = readReferenceMap(node, isComponent, where, label, errors);
        if (!form.ok) return std::nullopt;
    } else {
        errors.push_back(errorAt(where, label + ": expected a path or a reference mapping, not " +
                                            describe(node)));
        return std::nullopt;
    }
    planned.target = resolveForm(form, owner, targets, where, label, errors);
    if (!planned.target) return std::nullopt;
    if (!isComponent) return planned;

    if (!form.componentType.empty()) {
        const TypeInfo* named = reflect::find(form.componentType);
        if (!named) {
            errors.push_back(
                errorAt(where, label + ": unknown component type \"" + form.componentType + "\""));
            return std::nullopt;
        }
        // A named type can narrow what the field holds but not replace it: it must be the field's
        // type or a kind of it.
        if (!isKindOf(*named, *fieldTarget)) {
            errors.push_back(
                errorAt(where, label + ": a " + named->name + " is not a " + fieldTarget->name));
            return std::nullopt;
        }
        planned.component = named;
    }
    // One match is enough, since the plan keeps the type and not the component. A component of a
    // more derived type also counts.
    for (const ComponentNode& c : planned.target->components)
        if (isKindOf(*c.type, *planned.component)) return planned;
    errors.push_back(errorAt(where, label + ": \"" + planned.target->name + "\" (line " +
                                        std::to_string(planned.target->where.line) + ") has no " +
                                        planned.component->name));
    return std::nullopt;
}

} // namespace

// Kinship is found by making an instance of `type` and asking `target` about it. A type that
// cannot be created is therefore a kind of itself only, and each call with two different types may
// build and discard an object.
bool isKindOf(const TypeInfo& type, const TypeInfo& target) {
    if (type.type == target.type) return true;
    if (!type.create || !target.isInstance) return false;
    const auto probe = type.create();
    return target.isInstance(*probe);
}

// Takes one level per step, starting from the children of `start`, or from `roots` if it is null.
// For "Room/Desk" the first pass finds the slash at 4, matches "Room" and sets pos to 5; the
// second finds no slash, matches "Desk" and returns its node. Null comes back only after an error
// was added.
ObjectNode* resolvePath(const ObjectList& roots, const ObjectNode* start, std::string_view path,
                        const Where& where, SceneErrors& errors) {
    const std::string whole(path);
    const ObjectNode* at = start;
    std::size_t pos = 0;
    while (true) {
        const std::size_t slash = path.find('/', pos);
        const std::string_view step =
            path.substr(pos, slash == std::string_view::npos ? path.npos : slash - pos);
        // Catches an empty path and a leading, doubled or trailing slash. After a trailing slash
        // pos equals the length, for which substr still gives an empty view.
        if (step.empty()) {
            errors.push_back(errorAt(where, "the path \"" + whole + "\" has an empty step"));
            return nullptr;
        }
        const ObjectList& level = at ? at->children : roots;
        std::vector<ObjectNode*> matches;
        for (const auto& n : level)
            if (n->name == step) matches.push_back(n.get());
        const std::string place = at ? "\"" + at->name + "\"" : "the scene root";
        if (matches.empty()) {
            errors.push_back(errorAt(where, "the path \"" + whole + "\" leads nowhere: " + place +
                                                " has no object \"" + std::string(step) + "\""));
            return nullptr;
        }
        // A duplicate name is refused in the middle of a path as well as at its end, even if only
        // one of the objects has the next step as a child.
        if (matches.size() > 1) {
            errors.push_back(errorAt(where, "the path \"" + whole + "\" is ambiguous: " + place +
                                                " has " + std::to_string(matches.size()) +
                                                " objects named \"" + std::string(step) +
                                                "\" (lines " + joinLines(matches) + ")"));
            return nullptr;
        }
        if (slash == std::string_view::npos) return matches.front();
        at = matches.front();
        pos = slash + 1;
    }
}

// Gives a value only when the whole node fits the field; otherwise at least one error has been
// added.
std::optional<PlannedValue> readValue(const FieldType& type, const YAML::Node& node,
                                      const Where& where, const ObjectNode& owner,
                                      const Targets& targets, const std::string& label,
                                      SceneErrors& errors) {
    auto fail = [&](const std::string& expected) -> std::optional<PlannedValue> {
        std::string message = label + ": expected " + expected + ", not " + describe(node);
        // Without quotes, "#" after a space starts a YAML comment, so the colour vanishes and the
        // node arrives as null.
        if (type.kind == ValueKind::Color && node.IsNull())
            message += " (write a hex colour in quotes: \"#rrggbb\")";
        errors.push_back(errorAt(where, message));
        return std::nullopt;
    };
    auto plain = [](Value v) { return std::optional<PlannedValue>(PlannedValue{std::move(v)}); };
    switch (type.kind) {
    case ValueKind::Bool:
        if (const auto b = readBool(node)) return plain(*b);
        return fail("true or false");
    case ValueKind::Int:
        if (const auto i = readInt(node)) return plain(*i);
        return fail("a whole number");
    case ValueKind::Float:
        if (const auto f = readFloat(node)) return plain(*f);
        return fail("a number");
    case ValueKind::String:
        // Any scalar will do, so an unquoted 42 is read as the text "42". A key with no value is
        // null, not a scalar, and fails.
        if (node.IsScalar()) return plain(node.Scalar());
        return fail("a text");
    case ValueKind::Vec2:
        if (const auto f = readFloats(node, 2)) return plain(glm::vec2((*f)[0], (*f)[1]));
        return fail("[x, y]");
    case ValueKind::Vec3:
        if (const auto v = readVec3(node)) return plain(*v);
        return fail("[x, y, z]");
    case ValueKind::Vec4:
        if (const auto f = readFloats(node, 4))
            return plain(glm::vec4((*f)[0], (*f)[1], (*f)[2], (*f)[3]));
        return fail("[x, y, z, w]");
    case ValueKind::Color:
        if (const auto c = readColor(node)) return plain(*c);
        return fail("a colour [r, g, b, a] or \"#rrggbb\"");
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef:
        return readReference(type, node, where, owner, targets, label, errors);
    case ValueKind::List: {
        PlannedValue list;
        list.isList = true;
        // A key with nothing after it is an empty list.
        if (node.IsNull()) return list;
        if (!node.IsSequence()) return fail("a list");
        // Items keep the list's target, so component references in it are checked against the same
        // type. Their own element kind is None, so a list within a list cannot hold items.
        const FieldType element{type.element, ValueKind::None, type.target};
        bool ok = true;
        // A bad item does not end the loop, so each is reported with its own line and a zero-based
        // index, such as "[2]" for the third. The list is then dropped as a whole and not returned
        // with gaps.
        for (std::size_t i = 0; i < node.size(); ++i) {
            const YAML::Node item = node[i];
            const Where at{where.file, lineOf(item, where.line)};
            auto value = readValue(element, item, at, owner, targets,
                                   label + "[" + std::to_string(i) + "]", errors);
            if (value)
                list.items.push_back(std::move(*value));
            else
                ok = false;
        }
        if (!ok) return std::nullopt;
        return list;
    }
    case ValueKind::None:
        break;
    }
    return fail("a value this field can hold");
}

} // namespace creak::sceneio
