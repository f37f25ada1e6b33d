/*
 * Formats a problem as file, line and message, leaving out a line that is not above 0.
 */
#include "platform/scene_io/SceneError.h"

namespace creak {

std::string SceneError::text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

} // namespace creak
