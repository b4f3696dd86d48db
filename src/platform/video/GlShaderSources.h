#pragma once

#include <string_view>

namespace ss {

// GLSL for every pass. The sources keep to what GLSL ES 3.00 also accepts (no geometry shaders,
// explicit precision, gl_VertexID full-screen triangles); only the version line differs.
struct GlShaderSources {
    // For the current context: GLSL 3.30 core on desktop GL, GLSL ES 3.00 on OpenGL ES.
    static std::string_view header();
    static const std::string_view colourFunctions;  // sRGB conversion and fog, shared by several passes

    // The shadow filter a tap count asks for: 0 no shadows (0 or less), 1 one filtered tap (1),
    // 2 a 2x2 square of taps (2 to 8), 3 a 3x3 square (9 and up).
    static constexpr int kShadowFilters = 4;
    static int shadowFilter(int taps);
    // Goes between the header and the mesh fragment source and sets its shadow filter.
    static std::string_view shadowTapsDefine(int taps);
    // Goes before colourFunctions and fixes the fog's mode (a FogMode as a number) at compile time.
    static constexpr int kFogModes = 4;
    static std::string_view fogModeDefine(int mode);
    // Whether the mesh fragment shader reads its material's texture; untextured materials are
    // drawn without the lookup, which is a large part of a fragment's cost on a software rasteriser.
    static std::string_view texturedDefine(bool textured);
    // The mesh fragment shader's lighting: with the sun's highlights and sky reflections, or not.
    static std::string_view fullLightingDefine(bool full);

    static const std::string_view meshVertex;
    static const std::string_view meshFragment;
    static const std::string_view shadowVertex;
    static const std::string_view shadowFragment;
    static const std::string_view skyVertex;
    static const std::string_view skyFragment;
    static const std::string_view particleVertex;
    static const std::string_view particleFragment;
    static const std::string_view overlayVertex;
    static const std::string_view overlayFragment;
    static const std::string_view fullScreenVertex;
    static const std::string_view radialBlurFragment;
};

}  // namespace ss
