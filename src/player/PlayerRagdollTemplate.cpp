#include "player/PlayerRagdollTemplate.h"

#include "platform/core/Scene.h"
#include "platform/physics/Ragdoll.h"

namespace creak {

Object& makePlayerRagdollTemplate(Scene& scene, const std::string& name) {
    Object& root = makeRagdollTemplate(scene, name);
    Transform* head = root.transform().find("Pelvis/Chest/Head");
    Object& face = scene.createTemplate("Face", head);
    face.transform().setLocalPosition({0, 0.02f, 0.09f});
    scene.createTemplate("FlashlightTarget", &face.transform());
    return root;
}

} // namespace creak
