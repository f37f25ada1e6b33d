#pragma once

#include "platform/render/Material.h"

#include <filesystem>
#include <map>
#include <string>

namespace creak {

class Engine;

// A material read from a file, or the reason it could not be (file and line).
struct MaterialFileResult {
    MaterialPtr material;
    std::string error;
};

// Reads one "<Name>.material" file; texture paths are relative to `assetsFolder`.
MaterialFileResult loadMaterialFile(const std::filesystem::path& file,
                                    const std::filesystem::path& assetsFolder);
MaterialFileResult parseMaterialFile(const std::string& text, const std::string& fileName,
                                     const std::filesystem::path& assetsFolder);

// The named materials of the game, read once from <assets>/materials/<Name>.material
// and then shared: every renderer naming one draws with the same Material, so alike
// draws batch. A name that cannot be read logs one error and reads as null from then on.
class MaterialLibrary {
  public:
    explicit MaterialLibrary(std::filesystem::path assetsFolder);

    // The engine's library (over findAssetsFolder()), made on first use.
    static MaterialLibrary& of(Engine& engine);

    MaterialPtr get(const std::string& name);
    const std::filesystem::path& assetsFolder() const { return assets_; }

  private:
    std::filesystem::path assets_;
    std::map<std::string, MaterialPtr, std::less<>> loaded_; // null: could not be read
};

} // namespace creak
