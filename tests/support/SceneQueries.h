#pragma once

#include "platform/core/Scene.h"

#include <string_view>

namespace creak::test {

// The first object of the name, inactive ones too: much of the house starts switched off.
inline Object* findAny(const Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// How many objects of the scene, inactive ones too, have the name.
inline int countNamed(const Scene& scene, std::string_view name) {
    int n = 0;
    for (const auto& o : scene.objects())
        n += o->name() == name;
    return n;
}

} // namespace creak::test
