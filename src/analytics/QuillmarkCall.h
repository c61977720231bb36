#pragma once

// One call made to the analytics SDK, as its listeners receive it and as its file keeps it:
//
//   {"call":"gameStarted","level":"0"}
//   {"call":"gameFinished","levelComplete":true,"score":0,"level":"0"}
//   {"call":"customEvent","name":"guiClick:retry:4"}
//
// Optional arguments appear in the file only when they were given.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Brevant::Analytics::Scripts {

enum class QuillmarkCallKind { GameStarted, GameFinished, CustomEvent };

using QuillmarkProperties = std::map<std::string, std::string>;

struct QuillmarkCall {
    QuillmarkCallKind call = QuillmarkCallKind::GameStarted;
    std::string level;           // game started, game finished
    bool levelComplete = false;  // game finished
    float score = 0.0f;          // game finished
    std::string eventName;       // custom event
    // The game finished call's extra properties; the custom event's properties.
    std::optional<QuillmarkProperties> properties;
    std::optional<std::string> eventType;               // custom event
    std::optional<std::vector<std::string>> providers;  // custom event

    // The call as one line of JSON, without the line break.
    std::string toJson() const;

    friend bool operator==(const QuillmarkCall&, const QuillmarkCall&) = default;
};

}  // namespace Brevant::Analytics::Scripts
