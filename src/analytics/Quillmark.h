#pragma once

// Stand-in for the publisher's analytics SDK: a scene component (what the analytics
// manager looks for) with the SDK's three class-wide calls. Nothing goes over the network.
//
// Each call is handed to the listeners of OnCall, where a real SDK can be plugged in, and
// kept as one JSON line (see QuillmarkCall) for a file that the host names (the game's
// hosts put analytics.jsonl beside the progress file). A call never waits for the disk: the
// lines are appended by a Quillmark's per-frame step, at most once per frame, and when a
// Quillmark is destroyed; whatever is still waiting when the program ends is written
// then. Tests and tools can send the lines elsewhere or switch the file off.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analytics/QuillmarkCall.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Brevant::Analytics::Scripts {

class Quillmark : public platform::Component {
public:
    static void GameStarted(std::string level);
    static void GameFinished(bool levelComplete, float score, std::string level,
                             std::optional<QuillmarkProperties> extraProperties = std::nullopt);
    static void CustomEvent(std::string eventName,
                            std::optional<QuillmarkProperties> properties = std::nullopt,
                            std::optional<std::string> eventType = std::nullopt,
                            std::optional<std::vector<std::string>> providers = std::nullopt);

    // Raised with every call as it is made. A listener that throws is logged and does not
    // fail the call.
    static inline platform::Event<const QuillmarkCall&> OnCall;

    // $SKYSTACK_ANALYTICS when set, else analytics.jsonl in the current folder, until a host
    // names the file.
    static std::filesystem::path DefaultOutputPath();
    static std::filesystem::path OutputPath();
    // Lines still waiting go to the previous file first.
    static void SetOutputPath(std::filesystem::path path);
    // Off: calls still reach the listeners, but no line is kept. Waiting lines are written
    // before the file is switched off.
    static bool FileOutputEnabled();
    static void SetFileOutputEnabled(bool enabled);
    // Appends the waiting lines now; false when the file cannot be written (they wait).
    static bool Flush();
    static std::size_t PendingLineCount();

protected:
    void onUpdate(float deltaTime) override;
    void onDestroy() override;

private:
    static void dispatch(const QuillmarkCall& call);
};

}  // namespace Brevant::Analytics::Scripts
