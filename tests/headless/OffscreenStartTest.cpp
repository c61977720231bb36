#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "headless/EglContext.h"
#include "headless/OffscreenStart.h"

namespace {

using ::testing::HasSubstr;

// The context made on the start's thread is current on the one that asks for it: what it
// draws there is what it reads back.
TEST(OffscreenStart, TheGpuStartedOnAThreadOfItsOwnDrawsOnTheOneThatAsks) {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer misreads the main thread's block of thread-local storage for a driver that
    // another thread loaded first, and faults on it at exit (a block from 0x38d8, some 100 GB
    // long). The sanitizer build loads the driver here first; the start's thread still makes
    // the context and its buffers.
    headless::EglContext loadedHere;
    loadedHere.releaseCurrent();
#endif
    headless::OffscreenStart start(8, 4);
    headless::OffscreenGpu& gpu = start.ready();
    EXPECT_EQ(&start.ready(), &gpu);
    gpu.target.bind();
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const headless::Image picture = gpu.target.read();
    ASSERT_EQ(picture.width, 8);
    ASSERT_EQ(picture.height, 4);
    const std::uint8_t* pixel = picture.at(7, 3);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
}

TEST(OffscreenStart, AFailedStartIsSaidWhenAskedForAndOneNeverAskedForIsLetGo) {
    headless::OffscreenStart refused(1 << 20, 4);
    try {
        refused.ready();
        FAIL() << "a picture a million pixels wide was made";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("beyond this driver's"));
    }
    // Made on its thread and let go on this one, with its context made current here for it.
    const headless::OffscreenStart unasked(8, 4);
}

}  // namespace
