#pragma once

#include <string>
#include <string_view>

namespace creak {

class Object;
class Scene;

// Finds an object of a scene by the scenario runner's path: an object name looked up
// over all objects, active or not, or "@Component" for the one object carrying that
// component; then "/NAME" for a child by name or "/#N" for the N-th child (from 1).
// A name that matches several objects needs a "#N" suffix picking the N-th in scene
// order. Null with `error` set when the path does not lead to exactly one object.
Object* resolveObjectPath(const Scene& scene, std::string_view path, std::string& error);

} // namespace creak
