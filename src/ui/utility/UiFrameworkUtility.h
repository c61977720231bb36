#pragma once

// The shell's lookups into the UI framework of the current world: canvases by name, views
// by category and name, and the shell's own canvas component of a framework canvas.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiView.h"
#include "ui/canvas/ScreenSpaceCameraCanvas.h"
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"

namespace Brevant::UI::Utility {

class UiFrameworkUtility {
public:
    UiFrameworkUtility() = delete;

    using ViewList = std::vector<platform::Handle<platform::UiView>>;

    // The enabled views of that category and name; with none, `views` becomes empty (no
    // list) and the answer is false.
    static bool TryFindViewWithCategoryAndName(std::string_view uiCategory, std::string_view uiName,
                                               std::optional<ViewList>& views);
    // The enabled framework canvas of that name. With none, `canvas` becomes empty, the
    // name followed by " $ that you search for this is not exist please check " is
    // logged at error level, and the answer is false.
    static bool TryFindCanvasByName(std::string_view canvasName,
                                    platform::Handle<platform::UiCanvas>& canvas);

    // The shell's canvas component on the framework canvas's own object; each raises an
    // error when the object has none of that kind.
    static Canvas::ScreenSpaceOverlayCanvas& GetCanvasScreenSpaceOverlayComponent(
        const platform::UiCanvas& canvas);
    static Canvas::ScreenSpaceCameraCanvas& GetCanvasScreenSpaceCameraComponent(
        const platform::UiCanvas& canvas);
};

}  // namespace Brevant::UI::Utility
