#pragma once

// Draws the snapshot's overlay (panels and text) over everything, in its order, in one
// instanced draw: rounded rectangles and SDF glyphs share a shader.

#include <vector>

#include "render/FontAtlas.h"
#include "render/SceneSnapshot.h"
#include "render/gl/Program.h"

namespace render::gl {

class OverlayPass {
public:
    // Bakes the font's glyphs as the texts it draws first need them.
    explicit OverlayPass(FontAtlas& font);
    void draw(const SceneSnapshot& scene, FrameStats& stats);
    // Its programs, sent to the driver but not yet checked (Program::check).
    std::vector<Program*> programs() { return {&program_}; }

private:
    void uploadBakedGlyphs();
    void addPanel(const PanelItem& panel);
    void addText(const TextItem& text);
    void addGlyphs(const TextItem& text, platform::Vec2 offset, platform::Color color,
                   float softness, float growth);

    FontAtlas* font_;
    Program program_;
    VertexArray vertexArray_;
    Buffer corners_;
    Buffer instances_;
    Texture atlas_;
    std::vector<float> staging_;
};

}  // namespace render::gl
