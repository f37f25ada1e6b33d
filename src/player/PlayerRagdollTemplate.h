#pragma once

#include <string>

namespace creak {

class Object;
class Scene;

// The player's ragdoll as a template: the engine's limp body with the parts the
// player's ragdoll spawn reaches by first children from the root: the chest two steps
// down takes the push, the head three steps down spins, and a point in the face five
// steps down is what the flashlight follows.
Object& makePlayerRagdollTemplate(Scene& scene, const std::string& name);

} // namespace creak
