#pragma once

// The column the views stand in, and the part of the screen they leave to the scene.
//
// Views are laid out for a portrait screen `layoutWidth` canvas units wide. On a portrait
// screen the column covers its parent (the safe area); on a landscape one (the parent at
// least `landscapeFrom` times as wide as it is high) it stands on the right, `columnShare`
// of the parent's width, and the scene has the rest. Wherever the column is narrower than
// `layoutWidth`, it is laid out that wide and drawn smaller (its transform's scale), so
// that no view runs past its edges on a narrow phone or in a side column.
//
// The scene's area: on a portrait screen, the column less the bands its views keep for
// themselves at the top and the bottom, in the column's layout units: the widest SceneBands
// of its shown views, or `topBand` and `bottomBand` while none of them has bands; beside a
// column, the part of the parent left of it.
//
// A column added to an object without a RectTransform adds one.

#include "platform/ui/LayoutController.h"
#include "platform/ui/Rect.h"

namespace platform {

class ViewColumn : public LayoutController {
public:
    float landscapeFrom = 1.0f;
    float columnShare = 0.45f;
    float layoutWidth = 1080.0f;
    float topBand = 0.0f;
    float bottomBand = 0.0f;

    void applyLayout() override;

    // Whether the column stands beside the scene (the screen is landscape).
    bool beside() const;
    // The part of the screen the views leave to the scene, in pixels (origin lower left);
    // the whole screen when the column is not on a screen-space canvas.
    Rect sceneArea() const;

protected:
    void onCreate() override;

private:
    struct Fit {
        Rect column;      // in the parent's layout units
        Rect scene;       // likewise
        float scale = 1;  // drawn size over laid-out size
        bool beside = false;
    };
    // None off a screen-space canvas.
    bool fit(Fit& out) const;
};

}  // namespace platform
