/*
 * Builds the GLSL programs that surfaces, the sky and the user interface are drawn with. One
 * surface source serves the material families: familyDefines picks preprocessor switches, and get
 * puts version line, switches and stage text together, compiles, links, looks up the uniforms and
 * stores the result under a key. Later requests for the same key return the stored program. A GL
 * context must be current for these calls and for the destructor.
 */
#include "platform/render/gl/GlPrograms.h"

#include "platform/core/Log.h"

#include <vector>

namespace creak::gl {

namespace {

// Shared by both stages of a surface program: the real-time lights.
constexpr const char* kLighting = R"(
uniform int uLightCount;
uniform vec4 uLightPos[4];   // xyz position, w type: 0 directional, 1 point, 2 spot
uniform vec4 uLightDir[4];   // xyz the way it shines, w cosine of the cone's half angle
uniform vec4 uLightColor[4]; // rgb colour times intensity, w range
vec3 realtimeLight(vec3 p, vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w < 0.5) {
            l = -uLightDir[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - p;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float x = clamp(dist / uLightColor[i].w, 0.0, 1.0);
            att = (1.0 - x * x) * (1.0 - x * x);
            if (uLightPos[i].w > 1.5) {
                float c = dot(-l, uLightDir[i].xyz);
                att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.3), c);
            }
        }
        sum += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    return sum;
}
)";

// The normal goes through the inverse transpose of the model matrix so that it stays perpendicular
// under uneven scaling. With VERTEX_LIT the light sum is taken here and interpolated; otherwise
// vLight is zero and the fragment stage does any lighting.
constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec4 aColor;
layout(location = 5) in mat4 aModel; // per instance
uniform mat4 uViewProj;
uniform vec4 uLightmapST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec2 vUv2;
out vec4 vColor;
out vec3 vLight;
void main() {
    vec4 wp = aModel * vec4(aPos, 1.0);
    vWorldPos = wp.xyz;
    vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vUv = aUv;
    vUv2 = aUv2 * uLightmapST.xy + uLightmapST.zw;
    vColor = aColor;
#ifdef VERTEX_LIT
    vLight = realtimeLight(vWorldPos, vNormal);
#else
    vLight = vec3(0.0);
#endif
    gl_Position = uViewProj * wp;
}
)";

// A lightmap replaces the ambient term, and real-time light is added to either. Detail is doubled,
// so mid grey (0.5) leaves the colour as it is. Projected spots are added after lighting, at full
// strength up to half the radius, and fog comes last so that it covers them too: with start 10 and
// end 30, a point 25 away keeps (30 - 25) / 20 = 0.25 of its own colour.
constexpr const char* kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
in vec3 vLight;
uniform vec4 uColor;
uniform vec4 uAmbient;
uniform vec3 uCameraPos;
uniform float uUseLightmap;
uniform float uUseBump;
uniform float uBumpIntensity;
uniform float uUseDetail;
uniform vec4 uEmitColor;
uniform float uWorldTiling; // metres per repeat; 0: the mesh's UVs
uniform vec4 uFog;      // start, end, on
uniform vec4 uFogColor;
uniform int uProjCount;
uniform mat4 uProjMatrix[2];
uniform vec4 uProjColor[2];
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;
uniform sampler2D uDetail;
uniform sampler2D uEmitTex;
uniform sampler2D uLightmap;
out vec4 fragColor;
vec2 uv;

// Texture coordinates from the world position seen along the normal's dominant
// axis, so surfaces of any size share one texel density without UVs of their own.
vec2 surfaceUv() {
    if (uWorldTiling <= 0.0) return vUv;
    vec3 a = abs(vNormal);
    vec2 p = a.y >= a.x && a.y >= a.z ? vWorldPos.xz
           : a.x >= a.z               ? vWorldPos.zy
                                      : vWorldPos.xy;
    return p / uWorldTiling;
}

// Normal mapping without a tangent attribute: the frame comes from screen-space
// derivatives of the position and UVs.
vec3 bumped(vec3 n) {
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 du1 = dFdx(uv), du2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * du1.x + dp1perp * du2.x;
    vec3 b = dp2perp * du1.y + dp1perp * du2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
    vec3 m = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
    m.xy *= uBumpIntensity;
    return normalize(mat3(t * scale, b * scale, n) * m);
}

void main() {
#ifdef MASK
    fragColor = vec4(0.0);
#else
    uv = surfaceUv();
    vec4 tex = texture(uMainTex, uv);
    vec4 albedo = uColor * tex;
#ifdef UNLIT_VERTEX_COLOR
    vec3 rgb = albedo.rgb * vColor.rgb;
    float alpha = albedo.a * vColor.a;
#else
    vec3 n = normalize(vNormal);
    if (uUseBump > 0.5) n = bumped(n);
    vec3 light = uUseLightmap > 0.5 ? texture(uLightmap, vUv2).rgb : uAmbient.rgb;
#ifdef VERTEX_LIT
    light += vLight;
#else
    light += realtimeLight(vWorldPos, n);
#endif
    vec3 rgb = albedo.rgb * light;
    if (uUseDetail > 0.5) rgb *= texture(uDetail, uv * 4.0).rgb * 2.0;
#ifdef SELF_ILLUM
    rgb += albedo.rgb;
#endif
#ifdef EMISSION
    rgb += texture(uEmitTex, uv).rgb * uEmitColor.rgb;
#endif
    float alpha = albedo.a;
#endif
    for (int i = 0; i < 2; ++i) {
        if (i >= uProjCount) break;
        vec4 pc = uProjMatrix[i] * vec4(vWorldPos, 1.0);
        if (pc.w <= 0.0) continue;
        vec3 nd = pc.xyz / pc.w;
        float r = length(nd.xy);
        if (r < 1.0 && abs(nd.z) <= 1.0)
            rgb += uProjColor[i].rgb * uProjColor[i].a * (1.0 - smoothstep(0.5, 1.0, r));
    }
    if (uFog.z > 0.5) {
        float d = length(vWorldPos - uCameraPos);
        float f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    fragColor = vec4(rgb, alpha);
#endif
}
)";

// The corners arrive in clip space already. Each is taken back to the far plane through the
// inverse matrix, and the difference from the camera gives a view ray; it is left unnormalised
// here so that it interpolates linearly across the triangle.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec4 far = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(aPos.xy, 0.0, 1.0);
}
)";

// Reads the texture as a panorama: the angle around the vertical gives u, the angle down from
// straight up gives v. Direction (1, 0, 0) gives u = 0.25 + 0.5 = 0.75 and v = 0.5. The clamp
// keeps rounding from handing acos a value outside its domain.
constexpr const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, acos(clamp(d.y, -1.0, 1.0)) / 3.1415927);
    fragColor = vec4((uColor * texture(uMainTex, uv)).rgb, 1.0);
}
)";

// Positions are pixels counted from the bottom-left corner: on a 1280 wide screen x = 320 becomes
// 320 / 1280 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

// Must follow the order of U, since get stores the location of name i in slot i.
constexpr const char* kUniformNames[] = {
    "uViewProj",   "uCameraPos",  "uColor",       "uAmbient",    "uLightCount", "uLightPos",
    "uLightDir",   "uLightColor", "uUseLightmap", "uLightmapST", "uUseBump",    "uBumpIntensity",
    "uUseDetail",  "uEmitColor",  "uWorldTiling", "uFog",        "uFogColor",   "uProjCount",
    "uProjMatrix", "uProjColor",  "uInvViewProj", "uScreen",     "uMainTex",    "uBumpMap",
    "uDetail",     "uEmitTex",    "uLightmap"};
static_assert(std::size(kUniformNames) == std::size_t(U::Count));

// Returns the shader object even when compiling fails; the log then holds up to 4096 characters of
// the driver's message, and linking with it fails in turn.
GLuint compile(GLenum stage, const std::string& source) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> info(4096);
        glGetShaderInfoLog(s, GLsizei(info.size()), nullptr, info.data());
        log::error(std::string("shader does not compile: ") + info.data());
    }
    return s;
}

// Diffuse, BumpedDiffuse and TransparentDiffuse take the default and so the same program. Bumps
// are switched by a uniform and transparency by the blend state, neither of which needs code of
// its own.
const char* familyDefines(ShaderFamily f) {
    switch (f) {
    case ShaderFamily::SelfIlluminDiffuse:
        return "#define SELF_ILLUM\n";
    case ShaderFamily::VertexLit:
    case ShaderFamily::TransparentVertexLit:
        return "#define VERTEX_LIT\n";
    case ShaderFamily::SelfIlluminVertexLit:
        return "#define VERTEX_LIT\n#define SELF_ILLUM\n";
    case ShaderFamily::MobileTransparentVertexColor:
        return "#define UNLIT_VERTEX_COLOR\n";
    case ShaderFamily::DiffuseEmission:
        return "#define EMISSION\n";
    case ShaderFamily::Mask:
        return "#define MASK\n";
    default:
        return "";
    }
}

} // namespace

Programs::~Programs() {
    for (auto& [key, p] : programs_)
        glDeleteProgram(p.id);
}

const Program& Programs::surface(ShaderFamily f) {
    // Families that draw alike share one program.
    const std::string defines = familyDefines(f);
    return get("surface" + defines, ProgramKind::Surface, defines);
}

const Program& Programs::sky() {
    return get("sky", ProgramKind::Sky, "");
}
const Program& Programs::ui() {
    return get("ui", ProgramKind::Ui, "");
}

const Program& Programs::get(const std::string& key, ProgramKind kind, const std::string& defines) {
    if (auto it = programs_.find(key); it != programs_.end()) return it->second;
    // GLSL wants the version line first, and ES fragment shaders have no default float precision.
    // The defines follow, ahead of the stage text whose #ifdef lines read them.
    const std::string head =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
    std::string vs, fs;
    switch (kind) {
    case ProgramKind::Surface:
        vs = head + kLighting + kSurfaceVertex;
        fs = head + kLighting + kSurfaceFragment;
        break;
    case ProgramKind::Sky:
        vs = head + kSkyVertex;
        fs = head + kSkyFragment;
        break;
    case ProgramKind::Ui:
        vs = head + kUiVertex;
        fs = head + kUiFragment;
        break;
    }
    Program p;
    p.id = glCreateProgram();
    const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    // A program that fails to link is logged and still stored, so the same key is not built again
    // for each draw.
    if (!ok) {
        std::vector<char> info(4096);
        glGetProgramInfoLog(p.id, GLsizei(info.size()), nullptr, info.data());
        log::error(std::string("shader program does not link: ") + info.data());
    }
    // A uniform that the program does not use yields -1, and GL ignores values sent there, so
    // callers need not check first.
    for (std::size_t i = 0; i < std::size_t(U::Count); ++i)
        p.loc[i] = glGetUniformLocation(p.id, kUniformNames[i]);
    // glUniform1i writes to the bound program, so it is bound here. That goes past the renderer's
    // record of the current program, which is why the renderer calls useProgram right after
    // fetching one.
    glUseProgram(p.id);
    const std::pair<U, GLint> samplers[] = {{U::MainTex, kUnitMain},
                                            {U::BumpMap, kUnitBump},
                                            {U::Detail, kUnitDetail},
                                            {U::EmitTex, kUnitEmit},
                                            {U::Lightmap, kUnitLightmap}};
    for (auto [u, unit] : samplers)
        if (p.at(u) >= 0) glUniform1i(p.at(u), unit);
    // References handed out stay valid as more programs are added, since a std::map does not move
    // its nodes; GlRenderer relies on that when it compares program addresses.
    return programs_.emplace(key, p).first->second;
}

} // namespace creak::gl
