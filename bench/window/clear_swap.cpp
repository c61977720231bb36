// The window's ceiling: an SDL2 window with an OpenGL ES 3.0 context made as the game makes
// its own (double-buffered, 24-bit depth, 8-bit stencil, no multisampling), that only clears
// and swaps, without vsync. What a frame of the game costs beyond this is the game's; what
// this costs (the copy to the X server, the driver's swap) no renderer can save. With --fill,
// each frame also draws one flat triangle over the whole window: the least a frame that
// paints every pixel pays, whatever it paints.
//
// Usage: clear_swap [--size WxH] [--seconds S] [--fill]
// Prints one JSON line: the frames drawn in each whole second, their median and slowest.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gl/FlatFill.h"

namespace {

struct Options {
    int width = 1280;
    int height = 720;
    double seconds = 5.0;
    bool fill = false;
};

bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--fill") {
            options.fill = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (name == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2)
                return false;
        } else if (name == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.seconds >= 1.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: clear_swap [--size WxH] [--seconds S] [--fill]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("clear_swap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_OPENGL);
    if (!window) {
        std::fprintf(stderr, "error: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "error: no OpenGL ES 3.0 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLint colour = -1;
    if (options.fill) {
        program = bench::makeFlatFillProgram();
        if (program == 0) {
            std::fprintf(stderr, "error: the fill's program does not link\n");
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            return 1;
        }
        colour = glGetUniformLocation(program, "colour");
        glGenVertexArrays(1, &vertexArray);
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto secondStart = start;
    std::vector<double> perSecond;
    int frames = 0;
    long long total = 0;
    bool quit = false;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        // A colour that changes, so that no frame can be skipped as the same as the last.
        const float shade = static_cast<float>(total % 64) / 64.0f;
        glClearColor(0.53f, 0.77f, shade, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (options.fill) {
            glUseProgram(program);
            glBindVertexArray(vertexArray);
            glUniform4f(colour, shade, 0.77f, 0.94f, 1.0f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        ++frames;
        ++total;
        const auto now = Clock::now();
        const double second = std::chrono::duration<double>(now - secondStart).count();
        if (second >= 1.0) {
            perSecond.push_back(frames / second);
            frames = 0;
            secondStart = now;
        }
        quit = quit || std::chrono::duration<double>(now - start).count() >= options.seconds;
    }
    if (options.fill) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();

    std::string seconds;
    for (const double fps : perSecond)
        seconds += (seconds.empty() ? "" : ",") + std::to_string(static_cast<int>(fps + 0.5));
    const double slowest =
        perSecond.empty() ? 0.0 : *std::min_element(perSecond.begin(), perSecond.end());
    std::printf(
        "{\"width\":%d,\"height\":%d,\"framesPerSecond\":[%s],\"medianFramesPerSecond\":%.1f,"
        "\"slowestSecondFramesPerSecond\":%.1f}\n",
        options.width, options.height, seconds.c_str(), median(perSecond), slowest);
    return 0;
}
