#pragma once

#include <string>

namespace creak {

class Object;
class Scene;

// A template of a limp human body about 1.8 high, standing with its feet at the root's
// origin and facing +z: pelvis, chest, head, upper and lower arms and legs, each a
// Rigidbody with a collider, joined to its parent part by a CharacterJoint. Copies made
// with Scene::instantiate fall as a ragdoll.
Object& makeRagdollTemplate(Scene& scene, const std::string& name);

} // namespace creak
