// Where a frame puts things on the screen: a box through the camera, and a line of text as the
// overlay draws it, shrunk with its line when the line is too long for its label.

#include <gtest/gtest.h>

#include "platform/Renderer.h"
#include "platform/World.h"
#include "render/OnScreen.h"
#include "render/SceneRenderer.h"

namespace {

using platform::Vec3;

// Returns the pose alone; the world and the camera it was read from end with this function.
render::CameraPose straightAhead() {
    platform::World world;
    auto& camera = world.createObject("Camera").addComponent<platform::VirtualCamera>();
    camera.transform().setPosition({0, 0, -10});
    camera.lens.orthographic = true;
    camera.lens.orthographicSize = 5.0f;  // 10 units tall: 20 px a unit on 200 px
    return render::poseOf(camera);
}

// Two units a side, which is 40 pixels under the camera above.
platform::SceneObject& cube(platform::World& world, Vec3 at) {
    platform::SceneObject& o = world.createObject("Cube");
    o.transform().setPosition(at);
    o.addComponent<platform::Renderer>().size = {2, 2, 2};
    return o;
}

TEST(OnScreen, AShapesBoxSpansItsGroupsCornersAndIsNoneForWhatIsNotDrawn) {
    platform::World world;
    platform::SceneObject& middle = cube(world, {0, 0, 0});
    platform::SceneObject& left = cube(world, {-3, 0, 0});
    platform::SceneObject& right = cube(world, {3, 0, 0});
    platform::SceneObject& hidden = cube(world, {0, 0, 0});
    // A fully transparent shape counts as not drawn, though its renderer is still enabled.
    hidden.getComponent<platform::Renderer>()->material.color.a = 0.0f;
    const render::Viewport viewport{200, 200, 1.0f};
    const render::CameraPose camera = straightAhead();

    // The boxes come back one for each group, in the order of the groups. A group with nothing
    // drawn has an empty one, whether it holds just the hidden cube or no object at all.
    const auto boxes =
        render::shapesBoxes(world, camera, viewport, {{&middle}, {&left, &right}, {&hidden}, {}});
    ASSERT_EQ(boxes.size(), 4U);
    const auto& alone = boxes[0];
    ASSERT_TRUE(alone);
    // The world's origin falls on the middle of the screen at 100, and the cube reaches 20 pixels
    // to each side: 80 to 120.
    EXPECT_NEAR(alone->x, 80.0f, 0.01f);
    EXPECT_NEAR(alone->y, 80.0f, 0.01f);
    EXPECT_NEAR(alone->width, 40.0f, 0.01f);
    EXPECT_NEAR(alone->height, 40.0f, 0.01f);

    const auto& both = boxes[1];
    ASSERT_TRUE(both);
    // The outer faces lie at -4 and 4 units, so the box runs from 100 - 80 = 20 to 180 and takes
    // in the gap between the cubes.
    EXPECT_NEAR(both->x, 20.0f, 0.01f);
    EXPECT_NEAR(both->width, 160.0f, 0.01f);

    EXPECT_FALSE(boxes[2]);
    EXPECT_FALSE(boxes[3]);
}

TEST(OnScreen, ATextBoxHoldsItsLettersAndShrinksWithALineTooLongForItsLabel) {
    const render::FontAtlas font =
        render::FontAtlas::bakeFile(render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR));
    platform::TextLabel label;
    render::TextItem text{"Level 15 HELD", {300, 100}, 40.0f};
    // Ties the drawn line to its label; the lookup below goes by this pointer and not by the
    // words, as the label itself has no text set.
    text.source = &label;

    const platform::Rect wide = render::textBox(font, text);
    EXPECT_NEAR(wide.x + wide.width / 2, 300.0f, 3.0f);  // centred on its anchor
    EXPECT_NEAR(wide.y + wide.height / 2, 100.0f, 8.0f);
    EXPECT_GT(wide.width, 150.0f);
    EXPECT_GT(wide.height, 20.0f);
    EXPECT_LT(wide.height, 40.0f);  // capitals and an ascender, no descender: under an em

    // Half the room makes the whole line half as large, so its height halves with its width
    // instead of the letters being squeezed.
    text.maxWidth = wide.width / 2;
    const platform::Rect shrunk = render::textBox(font, text);
    EXPECT_LE(shrunk.width, text.maxWidth);
    EXPECT_NEAR(shrunk.height, wide.height / 2, 1.0f);

    render::SceneSnapshot frame;
    // The item goes in after its width limit is set, so the box found through the frame must equal
    // the shrunk one exactly.
    frame.overlay.emplace_back(text);
    const auto drawn = render::drawnTextBox(font, frame, label);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, shrunk.width);
    const platform::TextLabel other;
    // A label that no item in the frame came from has no box.
    EXPECT_FALSE(render::drawnTextBox(font, frame, other));
}

}  // namespace
