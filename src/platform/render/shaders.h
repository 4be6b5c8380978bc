#pragma once
// The renderer's GLSL 3.30 sources.
#include <string>

namespace sr::shaders {

// Instanced meshes: Lambert sun, hemisphere ambient, point lights and fog in one pass.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 m = mat3(iModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vWorld = world.xyz;
    vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
    vColour = iColour;
    gl_Position = uViewProjection * world;
}
)";

// Modelled meshes: each vertex follows up to four bones, whose matrices sit
// three texels apiece in a buffer texture; instanced per model and detail.
// A pattern (a rifle's wood grain) lies in the model's own space, so it
// moves with the model, along its length (z) and across it.
inline constexpr const char* kModelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aWeights;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iTint;
layout(location = 10) in uint iFirstBone;
uniform mat4 uViewProjection;
uniform samplerBuffer uBones;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vPattern; // the pattern's place, and 1 where it shows
mat4 bone(uint i) {
    int at = int(iFirstBone + i) * 3;
    return transpose(mat4(texelFetch(uBones, at), texelFetch(uBones, at + 1), texelFetch(uBones, at + 2), vec4(0, 0, 0, 1)));
}
void main() {
    // most vertices follow one bone: the others are fetched only where they weigh
    mat4 skin = bone(aJoints.x) * aWeights.x;
    if (aWeights.y > 0.0) skin += bone(aJoints.y) * aWeights.y;
    if (aWeights.z > 0.0) skin += bone(aJoints.z) * aWeights.z + bone(aJoints.w) * aWeights.w;
    vec4 own = skin * vec4(aPosition, 1.0);
    vec4 world = iModel * own;
    mat3 m = mat3(iModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vWorld = world.xyz;
    vNormal = m * ((mat3(skin) * aNormal) / max(scale2, vec3(1e-8)));
    vColour = vec4(mix(aColour.rgb, iTint.rgb, iTint.a), 1.0);
    vPattern = vec3(own.z, own.x + own.y, 1.0 - aColour.a);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightColour[8];
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uTextured;
uniform float uTextureScale;
uniform sampler2D uTexture;
#ifdef PATTERNED
in vec3 vPattern;
const float kPatternScale = 8.0; // repeats a metre of the model
#endif
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColour.rgb;
#ifndef UNTEXTURED
    if (uTextured > 0.5) {
        vec3 a = abs(n);
        vec2 uv = a.y > 0.7 ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
        base *= texture(uTexture, uv * uTextureScale).rgb;
    }
#endif
#ifdef PATTERNED
    if (vPattern.z > 0.5) base *= texture(uTexture, vPattern.xy * kPatternScale).rgb;
#endif
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColour * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColour[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    float far = length(vWorld - uCamera) * uFogDensity;
    fragColour = vec4(mix(base * light, uFogColour, 1.0 - exp(-far * far)), 1.0);
}
)";

// kMeshFragment with defines after its version line.
inline std::string meshFragmentWith(const char* defines) {
    const std::string source(kMeshFragment);
    const auto body = source.find('\n') + 1;
    return source.substr(0, body) + defines + source.substr(body);
}

// kMeshFragment for what is never textured: the software rasteriser samples
// the texture of an untaken branch all the same.
inline std::string untexturedMeshFragment() { return meshFragmentWith("#define UNTEXTURED\n"); }

// For the models that wear a pattern on some of their surface, and only those.
inline std::string patternedModelFragment() { return meshFragmentWith("#define UNTEXTURED\n#define PATTERNED\n"); }

// The ground: flat and facing up, so its light is worked out once a frame
// and each pixel only fetches its texture and fades into the fog.
inline constexpr const char* kGroundVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kGroundFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uLitColour;
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uTextureScale;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec3 c = uLitColour * texture(uTexture, vWorld.xz * uTextureScale).rgb;
    float far = length(vWorld - uCamera) * uFogDensity;
    fragColour = vec4(mix(c, uFogColour, 1.0 - exp(-far * far)), 1.0);
}
)";

// One triangle over the whole screen at the far plane (the sky, sky.cpp) or
// at depth 0 (scope mask); the sky's view direction comes per corner, so its
// pixels only blend.
inline constexpr const char* kScreenVertex = R"(#version 330 core
uniform float uDepth;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCamera;
    gl_Position = vec4(p, uDepth, 1.0);
}
)";

// Black outside the scope's circle; inside, nothing is written.
inline constexpr const char* kScopeMaskFragment = R"(#version 330 core
uniform vec2 uCentre;
uniform float uRadius;
out vec4 fragColour;
void main() {
    if (distance(gl_FragCoord.xy, uCentre) < uRadius) discard;
    fragColour = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

} // namespace sr::shaders
