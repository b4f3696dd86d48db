#pragma once
// The web build's stand-in for libepoxy's <epoxy/gl.h>: the renderer is written against OpenGL
// 3.3 core and OpenGL ES 3.0 through libepoxy; in the browser the context is always WebGL 2
// (OpenGL ES 3.0), whose entry points Emscripten links directly, so only the few queries libepoxy
// adds are needed here.
#include <GLES3/gl3.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GLES2/gl2ext.h>

#include <string.h>

// The GPU timer queries exist in WebGL 2 only as EXT_disjoint_timer_query_webgl2.
#define GL_TIME_ELAPSED GL_TIME_ELAPSED_EXT
#define glGetQueryObjectiv glGetQueryObjectivEXT
#define glGetQueryObjectui64v glGetQueryObjectui64vEXT

static inline int epoxy_gl_version(void) { return 30; }
static inline int epoxy_is_desktop_gl(void) { return 0; }

static inline int epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* extension = (const char*)glGetStringi(GL_EXTENSIONS, (GLuint)i);
        if (extension != NULL && strcmp(extension, name) == 0) return 1;
    }
    return 0;
}
