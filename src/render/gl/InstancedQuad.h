#pragma once

// The vertex layout of the passes that draw camera-facing or screen-space quads, one
// instance each: attribute 0 holds the quad's corners (-1..1, a four-vertex triangle strip),
// and the instance attributes 2, 3, ... are `vec4sPerInstance` vec4s packed one after
// another in `instances`.

#include "render/gl/Gl.h"

namespace render::gl {

void setUpInstancedQuad(const VertexArray& vertexArray, const Buffer& corners,
                        const Buffer& instances, GLuint vec4sPerInstance);

}  // namespace render::gl
