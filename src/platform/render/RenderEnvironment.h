#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace creak {

// The scene's render settings as a component, so that scene files can set them:
// every field reads and writes the scene's RenderSettings.
class RenderEnvironment : public Component {
  public:
    Color ambientLight() const;
    void setAmbientLight(Color c);
    bool fog() const;
    void setFog(bool on);
    Color fogColor() const;
    void setFogColor(Color c);
    float fogStartDistance() const;
    void setFogStartDistance(float d);
    float fogEndDistance() const;
    void setFogEndDistance(float d);
    int sky() const;
    void setSky(int mode);
    Color skyColor() const;
    void setSkyColor(Color c);
};

} // namespace creak
