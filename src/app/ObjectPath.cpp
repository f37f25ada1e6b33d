/*
 * Follows a path to one object of a scene. The path is split at slashes; the first segment gathers
 * candidates from the whole scene, by name or component type, and each later segment moves from
 * the object found so far to one of its children. pick() makes the choice wherever several objects
 * may match, and the first step that fails sets the error and ends the walk.
 */
#include "app/ObjectPath.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

#include <charconv>
#include <vector>

namespace creak {

namespace {

// Splits "Name#3" into "Name" and 3; no suffix gives 0.
std::pair<std::string_view, int> splitIndex(std::string_view segment) {
    // The last '#' counts, so "A#B#2" gives the name "A#B" and 2.
    const auto hash = segment.rfind('#');
    if (hash == std::string_view::npos || hash + 1 >= segment.size()) return {segment, 0};
    int n = 0;
    const std::string_view digits = segment.substr(hash + 1);
    auto [p, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // A suffix that is not a whole number from 1 belongs to the name: "Door#x" and "Door#0" are
    // looked up as written, with index 0.
    if (err != std::errc() || p != digits.data() + digits.size() || n < 1) return {segment, 0};
    return {segment.substr(0, hash), n};
}

// Index 0 means that no suffix was given and demands a single match. Other indexes count from 1:
// with three matches, index 2 returns matches[1] and index 4 is an error.
Object* pick(const std::vector<Object*>& matches, int index, std::string_view what,
             std::string& error) {
    if (matches.empty()) {
        error = "there is no " + std::string(what);
        return nullptr;
    }
    if (index == 0 && matches.size() > 1) {
        error = std::to_string(matches.size()) + " objects match " + std::string(what) +
                ": add #1 to #" + std::to_string(matches.size()) + " to pick one";
        return nullptr;
    }
    if (index > static_cast<int>(matches.size())) {
        error = "only " + std::to_string(matches.size()) + " objects match " + std::string(what);
        return nullptr;
    }
    return matches[static_cast<std::size_t>(index == 0 ? 0 : index - 1)];
}

} // namespace

Object* resolveObjectPath(const Scene& scene, std::string_view path, std::string& error) {
    std::vector<std::string_view> segments;
    // Adds at least one segment, even for an empty path, so segments[0] exists. "A//B" gives an
    // empty segment in the middle.
    for (std::size_t pos = 0;;) {
        const auto slash = path.find('/', pos);
        segments.push_back(
            path.substr(pos, slash == std::string_view::npos ? path.npos : slash - pos));
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    auto [first, index] = splitIndex(segments[0]);
    std::vector<Object*> matches;
    std::string what;
    // The suffix is already split off, so "@Lamp#2" looks up the type "Lamp" and picks the second
    // object carrying it.
    if (!first.empty() && first[0] == '@') {
        const std::string typeName(first.substr(1));
        const TypeInfo* type = reflect::find(typeName);
        if (!type) {
            error = "there is no component type \"" + typeName + "\"";
            return nullptr;
        }
        for (const auto& o : scene.objects())
            if (o->get(*type)) matches.push_back(o.get());
        what = "object with a " + typeName;
    } else {
        for (const auto& o : scene.objects())
            if (o->name() == first) matches.push_back(o.get());
        what = "object named \"" + std::string(first) + "\"";
    }
    Object* at = pick(matches, index, what, error);
    // A null from pick() ends the loop with its error already set.
    for (std::size_t i = 1; at && i < segments.size(); ++i) {
        const std::string_view seg = segments[i];
        const Transform& t = at->transform();
        // "#2" takes child(1) whatever its name is. "#x" yields n == 0 and is an error, while a
        // lone "#" is searched as a name below.
        if (seg.size() > 1 && seg[0] == '#') {
            auto [name, n] = splitIndex(seg);
            if (n == 0 || n > static_cast<int>(t.childCount())) {
                error = "\"" + at->name() + "\" has no child " + std::string(seg);
                return nullptr;
            }
            at = &t.child(static_cast<std::size_t>(n - 1))->object();
            continue;
        }
        auto [name, n] = splitIndex(seg);
        std::vector<Object*> children;
        // Only direct children are searched, not deeper descendants.
        for (Transform* c : t.children())
            if (c->object().name() == name) children.push_back(&c->object());
        at = pick(children, n, "child \"" + std::string(name) + "\" of \"" + at->name() + "\"",
                  error);
    }
    return at;
}

} // namespace creak
