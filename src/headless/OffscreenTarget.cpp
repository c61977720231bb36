/*
 * Draws into a multisampled framebuffer and turns it into plain pixels with a shader pass. The
 * constructor builds the shader program, the textures and buffers, and two framebuffers: one to
 * draw into, one to receive the resolved picture. bind() selects the first; read() draws the
 * averaged, flipped picture into the second, copies it to memory and selects the first again. The
 * same context has to be current for construction, use and destruction.
 */
#include "headless/OffscreenTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace headless {
namespace {

// One triangle over the whole target, from the vertex index alone.
constexpr const char* kResolveVertex = R"(#version 310 es
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each pixel the mean of its samples, taken from the row that mirrors it, so that the
// resolved rows come out top first as pictures store them.
constexpr const char* kResolveFragment = R"(#version 310 es
precision highp float;
uniform highp sampler2DMS colour;
uniform int samples;
uniform int height;
out vec4 pixel;
void main() {
    ivec2 at = ivec2(int(gl_FragCoord.x), height - 1 - int(gl_FragCoord.y));
    vec4 sum = vec4(0.0);
    for (int i = 0; i < samples; ++i) sum += texelFetch(colour, at, i);
    pixel = sum / float(samples);
}
)";

GLuint compiled(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so that the message still ends properly when the driver writes no log.
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the offscreen resolve shader: ") + log);
    }
    return shader;
}

// Compiles both shaders and links them. On each failing path the objects made so far are deleted
// before the throw, since the caller has no name to delete them by.
GLuint resolveProgram() {
    const GLuint vertex = compiled(GL_VERTEX_SHADER, kResolveVertex);
    GLuint fragment = 0;
    try {
        fragment = compiled(GL_FRAGMENT_SHADER, kResolveFragment);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        throw std::runtime_error("the offscreen resolve shader does not link");
    }
    return program;
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, int samples)
    : width_(width), height_(height) {
    GLint maxSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxSamples);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        throw std::runtime_error("an offscreen picture of " + std::to_string(width) + "x" +
                                 std::to_string(height) + " is beyond this driver's " +
                                 std::to_string(maxSize) + " pixels");
    }
    // The upper bound is kept at 1 or more, as std::clamp needs its limits in order. Asking for 8
    // samples where the driver allows 4 gives 4.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    resolveProgram_ = resolveProgram();  // before any other object: it may throw
    glGenVertexArrays(1, &emptyVertexArray_);

    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
    // Colour and depth ask for the same sample count. The fixed sample locations (GL_TRUE) are
    // required because the framebuffer mixes a texture with a renderbuffer.
    glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, width, height,
                              GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);

    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colour_,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    // Asked now, because the check looks at the framebuffer bound at this moment and the next one
    // is about to be bound.
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws never reaches the destructor, so the objects are let go by
        // hand.
        release();
        throw std::runtime_error("the offscreen framebuffer is incomplete");
    }
}

OffscreenTarget::~OffscreenTarget() {
    release();
}

// Runs once per object, from the failing constructor or from the destructor; the names are not
// reset to 0 afterwards.
void OffscreenTarget::release() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
    glDeleteTextures(1, &colour_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteProgram(resolveProgram_);
}

void OffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, width_, height_);
}

// Changes GL state and does not put it back: depth test, blending, culling and scissor stay off,
// the colour mask stays open, and no program or vertex array is bound. Drawing code has to set
// what it needs again after a read.
Image OffscreenTarget::read() const {
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glViewport(0, 0, width_, height_);
    // State left over from the drawing could otherwise clip, blend or discard parts of the
    // resolve.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(resolveProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
    glUniform1i(glGetUniformLocation(resolveProgram_, "colour"), 0);
    glUniform1i(glGetUniformLocation(resolveProgram_, "samples"), samples_);
    glUniform1i(glGetUniformLocation(resolveProgram_, "height"), height_);
    glBindVertexArray(emptyVertexArray_);
    // Indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle that covers the
    // whole viewport. At height 100 the bottom row, 0, fetches row 99, the top one; glReadPixels
    // starts at the bottom, so the top row lands first in memory.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glUseProgram(0);

    Image image{width_, height_, {}};
    image.rgba.resize(static_cast<std::size_t>(width_) * 4 * static_cast<std::size_t>(height_));
    // Rows are packed without padding, to match the buffer's exact size. An alignment of 8 would
    // stretch a 3-pixel row from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    bind();
    return image;
}

}  // namespace headless
