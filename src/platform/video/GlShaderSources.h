#pragma once

#include <string_view>

namespace ss {

// GLSL for every pass. The sources keep to what GLSL ES 3.00 also accepts (no geometry shaders,
// explicit precision, gl_VertexID full-screen triangles); only the version line differs.
struct GlShaderSources {
    // For the current context: GLSL 3.30 core on desktop GL, GLSL ES 3.00 on OpenGL ES.
    static std::string_view header();
    static const std::string_view colourFunctions;  // sRGB conversion and fog, shared by several passes

    // Goes between the header and the mesh fragment source and sets its shadow filter: no
    // shadows for 0 or less, one filtered tap for 1, 2x2 taps for 2 to 8, 3x3 taps from 9 up.
    static std::string_view shadowTapsDefine(int taps);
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
