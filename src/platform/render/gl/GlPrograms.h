#pragma once

#include "platform/render/Shaders.h"

#include <GLES3/gl3.h>
#include <array>
#include <map>
#include <string>

namespace creak::gl {

// Uniforms every program may have; a missing one has location -1.
enum class U {
    ViewProj,
    CameraPos,
    Color,
    Ambient,
    LightCount,
    LightPos,
    LightDir,
    LightColor,
    UseLightmap,
    LightmapST,
    UseBump,
    BumpIntensity,
    UseDetail,
    EmitColor,
    WorldTiling,
    Fog,
    FogColor,
    ProjCount,
    ProjMatrix,
    ProjColor,
    InvViewProj,
    Screen,
    MainTex,
    BumpMap,
    Detail,
    EmitTex,
    Lightmap,
    Count
};

// Texture units, fixed per sampler.
enum Unit : GLint { kUnitMain = 0, kUnitBump, kUnitDetail, kUnitEmit, kUnitLightmap };

// Vertex attribute locations of the interleaved vertex.
// kAttrModel takes four locations, one per column, and advances per instance.
enum Attr : GLuint { kAttrPos = 0, kAttrNormal, kAttrUv, kAttrUv2, kAttrColor, kAttrModel };

struct Program {
    GLuint id = 0;
    std::array<GLint, std::size_t(U::Count)> loc{};
    GLint at(U u) const { return loc[std::size_t(u)]; }
};

enum class ProgramKind { Surface, Sky, Ui };

// Compiles programs on first use and keeps them.
class Programs {
  public:
    ~Programs();
    const Program& surface(ShaderFamily family);
    const Program& sky();
    const Program& ui();

  private:
    const Program& get(const std::string& key, ProgramKind kind, const std::string& defines);
    std::map<std::string, Program> programs_;
};

} // namespace creak::gl
