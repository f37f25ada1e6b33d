/*
 * Finds the assets folder from an environment override, else by climbing from the executable's
 * folder, else from the working directory.
 */
#include "platform/core/Assets.h"

#include <cstdlib>

namespace creak {

namespace fs = std::filesystem;

fs::path findAssetsFolder() {
    if (const char* root = std::getenv("CREAK_ROOT"); root && *root)
        return fs::path(root) / "assets";
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
            // The root is its own parent, so without this stop the climb would never end.
            if (dir == dir.root_path()) break;
        }
    return fs::current_path(ec) / "assets";
}

} // namespace creak
