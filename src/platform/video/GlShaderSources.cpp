/*
 * Holds the GLSL text of the mesh, shadow, sky, particle, overlay and full-screen passes, with
 * small functions that return the version header and the #define lines choosing a mesh variant. A
 * shader is joined from these pieces in a fixed order: header, defines, colourFunctions where fog
 * or colour conversion is used, then the stage's own text. No stage has a #version line or checks
 * its defines, so a missing piece shows up only when the shader compiles. Attribute locations are
 * fixed in the text, so vertex layouts must match them, and each vertex stage's outputs must keep
 * the names its fragment stage reads.
 */
#include "platform/video/GlShaderSources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace ss {

// Needs a current GL context, because the kind of context picks the text. GLSL ES accepts #version
// only on the very first line, so both strings open with it directly after the parenthesis and
// nothing may be put before them. The precision lines matter on ES, where fragment floats and
// sampler2DShadow have no default precision.
std::string_view GlShaderSources::header() {
    static constexpr std::string_view desktop = R"(#version 330 core
precision highp float;
precision highp int;
precision highp sampler2DShadow;
)";
    static constexpr std::string_view embedded = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2DShadow;
)";
    return epoxy_is_desktop_gl() ? desktop : embedded;
}

// Shared by stages that call toLinear, toDisplay or fogAmount, or read uFogMode. With linear fog
// from 10 to 110, a distance of 60 gives 0.5; the 0.001 floor avoids dividing by zero when start
// and end coincide. With density 0.01, both exponential modes give about 0.63 at 100, but at 50
// the plain one gives 0.39 and the squared one 0.22, so the squared one keeps the foreground
// clearer. toDisplay clamps first, so light above 1 saturates.
const std::string_view GlShaderSources::colourFunctions = R"(
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

// uFogMode: 0 off, 1 linear, 2 exponential, 3 exponential squared; uFogParams: start, end, density.
// FOG_MODE, where defined, fixes the mode at compile time: a software rasteriser evaluates every
// branch of the chain below for every pixel, both exponentials included.
uniform int uFogMode;
uniform vec3 uFogParams;
float linearFog(float distance) {
    return clamp((distance - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
}
float exponentialFog(float distance) { return 1.0 - exp(-uFogParams.z * distance); }
float exponentialSquaredFog(float distance) { float f = uFogParams.z * distance; return 1.0 - exp(-f * f); }
#ifdef FOG_MODE
float fogAmount(float distance) {
#if FOG_MODE == 1
    return linearFog(distance);
#elif FOG_MODE == 2
    return exponentialFog(distance);
#elif FOG_MODE == 3
    return exponentialSquaredFog(distance);
#else
    return 0.0;
#endif
}
#else
float fogAmount(float distance) {
    if (uFogMode == 1) return linearFog(distance);
    if (uFogMode == 2) return exponentialFog(distance);
    if (uFogMode == 3) return exponentialSquaredFog(distance);
    return 0.0;
}
#endif
)";

// uShadowMatrix must map straight to the 0 to 1 range of the shadow map, since the fragment stage
// tests against those limits and nothing divides by w. vNormal goes out unnormalised and is
// normalised again for each pixel. uSunDirection and uShadowParams are declared in both stages and
// are one uniform each, so their types must stay identical. With scale 2 and offset 0.25, a
// texture coordinate of 0.5 becomes 1.25.
const std::string_view GlShaderSources::meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // offset in xy, scale in zw
uniform vec3 uSunDirection;  // towards the sun
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // texel size in map units, normal offset in metres, fade start, fade end
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vShadowCoord;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    vColour = aColour;
    // The sun's projection is affine, so its coordinates interpolate exactly and cost a pixel
    // nothing. The offset along the normal, on the side facing the sun, keeps lit faces from
    // shadowing themselves; faces turned away are never sun-lit, so their side does not matter.
    vec3 n = normalize(vNormal);
    float towardsSun = dot(n, uSunDirection) >= 0.0 ? 1.0 : -1.0;
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * (towardsSun * uShadowParams.y), 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// SHADOW_TAPS, FULL_LIGHTING, TEXTURED and FOG_MODE must all be defined ahead of this text, as
// GLSL does not read an undefined name in #if as 0. Colour uniforms must be on the variant's
// curve: 0.5 becomes about 0.218 with full lighting but 0.25 without. Points outside the shadow
// map count as lit, and shadows fade with distance: with a fade from 40 to 50, a pixel at 45 keeps
// half its shadow. Smoothness 0, 0.5 and 1 give exponents of 2, 64 and 2048. Back faces flip the
// normal, so both sides of a sheet are lit.
const std::string_view GlShaderSources::meshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vShadowCoord;
out vec4 fragColour;

uniform vec4 uColour;  // linear rgb, opacity
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform float uAlphaCutoff;
uniform float uSmoothness;
uniform float uSpecular;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColour;     // linear, times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColour;

uniform bool uReceiveShadows;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // as in the vertex stage

// FULL_LIGHTING adds the sun's highlight and the sky's reflection to the diffuse light.
// SHADOW_TAPS picks the filter at compile time: a software rasteriser runs both sides of every
// branch, so a variant without the taps is the only way not to pay for them.
#if SHADOW_TAPS == 0
float sunShadow(float viewDistance) { return 1.0; }
#else
float sunShadow(float viewDistance) {
    if (!uReceiveShadows) return 1.0;
    vec3 coord = vShadowCoord;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0) return 1.0;
    float lit = 0.0;
#if SHADOW_TAPS == 1
    // One tap filtered by the hardware compare: a 2x2-texel box, the cheapest soft edge.
    lit = texture(uShadowMap, coord);
#elif SHADOW_TAPS == 4
    // 2x2 taps half a texel apart, each filtered by the hardware compare: a 3x3-texel tent.
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i & 1), float(i >> 1)) - 0.5;
        lit += texture(uShadowMap, vec3(coord.xy + offset * uShadowParams.x, coord.z));
    }
    lit *= 0.25;
#else
    // 3x3 taps, each filtered by the hardware compare: soft edges without banding.
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += texture(uShadowMap, vec3(coord.xy + vec2(float(x), float(y)) * uShadowParams.x, coord.z));
        }
    }
    lit /= 9.0;
#endif
    float fade = clamp((viewDistance - uShadowParams.z) / max(uShadowParams.w - uShadowParams.z, 0.001), 0.0, 1.0);
    return mix(lit, 1.0, fade);
}
#endif

#if FULL_LIGHTING
vec3 surfaceToLinear(vec3 c) { return toLinear(c); }
vec3 surfaceToDisplay(vec3 c) { return toDisplay(c); }
#else
// The cheaper levels take the display curve as a power of 2: a product and a square root
// instead of three powers a channel. Their colour uniforms are set on the same curve.
vec3 surfaceToLinear(vec3 c) { return c * c; }
vec3 surfaceToDisplay(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
#endif

vec3 skyColour(vec3 direction) {
    if (direction.y >= 0.0) return mix(uSkyHorizon, uSkyZenith, sqrt(direction.y));
    return mix(uSkyHorizon, uAmbientGround, clamp(-direction.y * 4.0, 0.0, 1.0));
}

void main() {
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
#else
    vec4 texel = vec4(1.0);  // what the white texture would give, without the lookup
#endif
    float alpha = uColour.a * texel.a * vColour.a;
    if (alpha < uAlphaCutoff) discard;
    vec3 albedo = uColour.rgb * surfaceToLinear(texel.rgb * vColour.rgb);
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);
    vec3 colour = albedo;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float nDotL = max(dot(n, uSunDirection), 0.0);
        float shadow = nDotL > 0.0 ? sunShadow(viewDistance) : 1.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        colour = albedo * (ambient + uSunColour * (nDotL * shadow));
#if FULL_LIGHTING
        vec3 v = toCamera / max(viewDistance, 0.0001);
        float shininess = exp2(uSmoothness * 10.0 + 1.0);
        vec3 halfway = normalize(uSunDirection + v);
        float highlight = pow(max(dot(n, halfway), 0.0), shininess) * (shininess + 8.0) / 25.13;
        float fresnel = uSpecular + (1.0 - uSpecular) * pow(1.0 - max(dot(n, v), 0.0), 5.0);
        vec3 reflection = skyColour(reflect(-v, n)) * fresnel * uSmoothness * 0.6;
        colour += uSunColour * (highlight * uSpecular * nDotL * shadow) + reflection * mix(0.4, 1.0, shadow);
#endif
    }
#if FOG_MODE != 0
    colour = mix(colour, uFogColour, fogAmount(viewDistance));
#endif
    fragColour = vec4(surfaceToDisplay(colour), alpha);
}
)";

// Reads the position from location 0, as meshVertex does, so the same vertex arrays serve both
// programs. Texture and opacity play no part, so the shadow follows the geometry alone.
const std::string_view GlShaderSources::shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uWorld;
void main() { gl_Position = uLightViewProjection * (uWorld * vec4(aPosition, 1.0)); }
)";

// Depth is written without any shader output, but OpenGL ES will not link a program that lacks a
// fragment stage, hence the empty main.
const std::string_view GlShaderSources::shadowFragment = R"(
void main() {}
)";

// Out-of-range modes are clamped, so -1 gives mode 0 and 7 gives mode 3. Each define ends in a
// newline because a directive must have its line to itself.
std::string_view GlShaderSources::fogModeDefine(int mode) {
    static constexpr std::array<std::string_view, kFogModes> defines = {"#define FOG_MODE 0\n", "#define FOG_MODE 1\n",
                                                                        "#define FOG_MODE 2\n", "#define FOG_MODE 3\n"};
    return defines[static_cast<std::size_t>(std::clamp(mode, 0, kFogModes - 1))];
}

// The untextured case defines 0 instead of leaving the name out, because the shader tests it with
// #if, not #ifdef. The same holds for fullLightingDefine.
std::string_view GlShaderSources::texturedDefine(bool textured) {
    return textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
}

std::string_view GlShaderSources::fullLightingDefine(bool full) {
    return full ? "#define FULL_LIGHTING 1\n" : "#define FULL_LIGHTING 0\n";
}

// The result is an index below kShadowFilters, used for the define table here and as the size of
// one dimension of GlSceneRenderer's program table. A new filter needs a change to the constant,
// this function, the table and the shader's #if chain together.
int GlShaderSources::shadowFilter(int taps) {
    if (taps <= 0) return 0;
    if (taps == 1) return 1;
    return taps < 9 ? 2 : 3;
}

// The define carries the filter's real tap count, not the requested one: 6 taps become SHADOW_TAPS
// 4 and 16 become 9. The shader compares against 0, 1 and 4 and treats the rest as 3x3.
std::string_view GlShaderSources::shadowTapsDefine(int taps) {
    static constexpr std::array<std::string_view, kShadowFilters> defines = {
        "#define SHADOW_TAPS 0\n", "#define SHADOW_TAPS 1\n", "#define SHADOW_TAPS 4\n", "#define SHADOW_TAPS 9\n"};
    return defines[static_cast<std::size_t>(shadowFilter(taps))];
}

// Full-screen triangle on the far plane; corners (-1,-1), (3,-1), (-1,3).
const std::string_view GlShaderSources::skyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Needs colourFunctions ahead of it for toDisplay and uFogMode; the mode is read from the uniform
// even where FOG_MODE is defined. Fog here ignores distance: every mode but 0 gives the same haze,
// 0.85 at the horizon, 0.425 at a height of 0.11 and none from 0.22 up or down. The disc's soft
// edge starts 0.00015 below uSunDiscCos, so a value such as 2 puts it out of reach. Below the
// horizon the ground colour is reached in full at a height of -1/6.
const std::string_view GlShaderSources::skyFragment = R"(
in vec3 vDirection;
out vec4 fragColour;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform float uSunDiscCos;  // cosine of the disc's angular radius; above 1 hides it
uniform float uSunGlow;
uniform vec3 uFogColour;
void main() {
    vec3 d = normalize(vDirection);
    vec3 colour = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6))
                             : mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
    float towardsSun = max(dot(d, uSunDirection), 0.0);
    // The glow's powers (8 and 180) by squaring: a software rasteriser makes a pow() a log and an exp.
    float t2 = towardsSun * towardsSun;
    float t4 = t2 * t2;
    float t8 = t4 * t4;
    float t16 = t8 * t8;
    float t32 = t16 * t16;
    float t128 = t32 * t32 * t32 * t32;
    colour += uSunColour * uSunGlow * (t8 * 0.12 + t128 * t32 * t16 * t4 * 0.45);
    float disc = smoothstep(uSunDiscCos - 0.00015, uSunDiscCos + 0.00005, towardsSun);
    colour = mix(colour, vec3(1.0, 0.98, 0.92) * 1.5, disc);
    if (uFogMode != 0) colour = mix(colour, uFogColour, (1.0 - smoothstep(0.0, 0.22, abs(d.y))) * 0.85);
    fragColour = vec4(toDisplay(colour), 1.0);
}
)";

// Camera-facing quads expanded in view space, so one upload serves every camera.
const std::string_view GlShaderSources::particleVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;        // -1..1
layout(location = 2) in vec2 aSizeRotation;  // metres, radians
layout(location = 3) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out float vFog;
void main() {
    float c = cos(aSizeRotation.y);
    float s = sin(aSizeRotation.y);
    vec2 offset = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * (aSizeRotation.x * 0.5);
    vec4 viewPosition = uView * vec4(aCentre, 1.0);
    viewPosition.xy += offset;
    vUv = vec2(aCorner.x * 0.5 + 0.5, 0.5 - aCorner.y * 0.5);
    vColour = aColour;
    vFog = fogAmount(length(viewPosition.xyz));
    gl_Position = uProjection * viewPosition;
}
)";

// Works on display colours throughout, so there is no toDisplay at the end and the fog colour must
// already be converted. With fog at 0.25 an additive particle keeps 0.75 of its colour, whereas
// mixing in the fog colour would add that light to the scene. Alpha is left alone in both cases.
const std::string_view GlShaderSources::particleFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vFog;
out vec4 fragColour;
uniform sampler2D uTexture;
uniform bool uAdditive;
uniform vec3 uFogColourDisplay;  // sRGB, as the particle colours
void main() {
    vec4 colour = texture(uTexture, vUv) * vColour;
    // Fog hides an alpha particle behind its colour; an additive one just fades.
    if (uAdditive) colour.rgb *= 1.0 - vFog;
    else colour.rgb = mix(colour.rgb, uFogColourDisplay, vFog);
    fragColour = colour;
}
)";

// Turns pixels into clip space and flips y: on an 800 by 600 screen, (0, 0) becomes (-1, 1), (400,
// 300) the centre and (800, 600) becomes (1, -1). uScreenSize must be in the same units as the
// positions and not zero.
const std::string_view GlShaderSources::overlayVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels from the top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Colours pass through with no curve applied. A texture that reads as white with varying opacity,
// as GlTexture makes from Alpha8 images, takes on the vertex colour.
const std::string_view GlShaderSources::overlayFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
uniform sampler2D uTexture;
void main() { fragColour = texture(uTexture, vUv) * vColour; }
)";

// Meant for a draw of three vertices without attributes: IDs 0, 1 and 2 give corners (-1,-1),
// (3,-1) and (-1,3), with texture coordinates (0,0), (2,0) and (0,2). The part inside the screen
// covers exactly 0 to 1. A core profile still needs some vertex array bound for the draw.
const std::string_view GlShaderSources::fullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const std::string_view GlShaderSources::radialBlurFragment = R"(
in vec2 vUv;
out vec4 fragColour;
uniform sampler2D uScene;
uniform vec2 uCentre;
uniform float uStrength;
const int kSamples = 16;
void main() {
    vec2 fromCentre = vUv - uCentre;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kSamples; ++i) {
        float t = float(i) / float(kSamples - 1);
        sum += texture(uScene, uCentre + fromCentre * (1.0 - uStrength * 0.3 * t)).rgb;
    }
    fragColour = vec4(sum / float(kSamples), 1.0);
}
)";

}  // namespace ss
