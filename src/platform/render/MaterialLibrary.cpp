/*
 * Loads materials by name from the assets folder and keeps them, so later requests for a name
 * return the same shared object. The library itself is created on first use and held by the
 * engine.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace creak {

MaterialLibrary::MaterialLibrary(std::filesystem::path assetsFolder)
    : assets_(std::move(assetsFolder)) {}

MaterialLibrary& MaterialLibrary::of(Engine& engine) {
    if (MaterialLibrary* lib = engine.backend<MaterialLibrary>()) return *lib;
    return engine.setBackend(std::make_shared<MaterialLibrary>(findAssetsFolder()));
}

MaterialPtr MaterialLibrary::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    MaterialPtr m;
    // Separators and a leading dot are refused, which keeps the name a single file inside
    // "materials".
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') {
        log::error("material name \"" + name + "\" is not a plain file name");
    } else {
        MaterialFileResult r =
            loadMaterialFile(assets_ / "materials" / (name + ".material"), assets_);
        if (r.material) {
            r.material->name = name;
            m = std::move(r.material);
        } else {
            log::error(r.error);
        }
    }
    // A failure is stored as null too, so a bad name is logged once and not tried again.
    loaded_.emplace(name, m);
    return m;
}

} // namespace creak
