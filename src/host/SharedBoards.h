#pragma once

// Boards that come and go by link, and the daily board, as every host offers them
// (docs/board-links.md):
//
// - open(): a board's code, or a link that carries one, played outside the level list
//   (OneOffBoard.h). A code that is no board's is said as a warning (what is wrong, and at
//   which character), and the game goes on as it stood.
// - playDaily(): the daily board of today's UTC date (share/DailyBoard.h), outside the list,
//   its best kept for its date. The host's DailySource makes it: between frames, for at most
//   kDailySliceSeconds a frame (a candidate at least), so that a Sunday's board, which can
//   take a second or two in all, never holds up one frame for long, or off the main thread
//   altogether in the page. The Daily button says "Making…" meanwhile, and the board starts
//   once it is made. A day's board is made once.
// - share(): the link of the board shown (the list's level or the one outside it) handed to
//   the host: the page's share sheet or clipboard, the window's clipboard, the terminal's
//   line. The host calls shared() once it has gone, and the win view's Share button says so
//   for a moment ("Link copied").
// - afterFrame(): the views say which board plays: the win view of a board outside the list
//   says "Board complete!" and offers "To the levels" instead of "Next level".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/DailySource.h"
#include "host/LevelFiles.h"
#include "host/OneOffBoard.h"
#include "platform/Handle.h"

namespace platform {
class ContentLibrary;
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

namespace host {

struct SharingOptions {
    // The page that a shared link leads to (share::boardLink).
    std::string linkBase;
    // Where a shared link goes; none: share() does nothing.
    std::function<void(const std::string& link)> share;
    // Today's UTC date; none: the system clock's.
    std::function<share::Date()> today;
    // Where the daily board is made (localDaily(), or the page's); none: Daily only says that
    // this game offers no daily board.
    std::unique_ptr<DailySource> daily;
};

// Where the desktop's links lead: $SKYSTACK_LINK_BASE, else share::kDefaultLinkBase.
std::string desktopLinkBase();

// How much of a frame the daily board's making takes at most (a candidate at least).
inline constexpr double kDailySliceSeconds = 0.008;

// How long the Share button says that the link went.
inline constexpr float kSharedNoteSeconds = 2.5f;

class SharedBoards {
public:
    SharedBoards(platform::World& world, platform::ContentLibrary& library, SharingOptions options);

    // False, after the warning, when the text carries no board's code.
    bool open(std::string_view codeOrLink);
    void playDaily();
    void playDaily(const share::Date& date);
    // A daily board is being made: frames are wanted until it plays.
    bool making() const { return making_.has_value(); }
    void share();
    void shared(const std::string& note);

    // The code of the board shown; none before a level is built.
    std::optional<std::string> shownCode();
    // "list", "link" or "daily": which board is shown.
    std::string_view shownKind() const;
    const OneOffBoard& oneOff() const { return oneOff_; }

    void afterFrame();

private:
    // Lets the daily board being made go on for up to a slice; plays it once made.
    void makeDaily();
    void playMade(const share::Date& date, const LevelDescription& level);
    // The label of a view's object, its text as the template had it kept the first time.
    void relabel(platform::SceneObject& view, const char* object, const std::string* text);

    platform::World* world_;
    SharingOptions options_;
    OneOffBoard oneOff_;
    LevelFileCache files_;
    std::map<std::string, std::string> originals_;  // "WinView/Title": the template's text
    std::optional<share::Date> making_;
    struct MadeDaily {
        share::Date date;
        LevelDescription level;
    };
    std::optional<MadeDaily> lastDaily_;  // the board made last, played again at once
    std::optional<std::string> note_;
    platform::Handle<platform::SceneObject> noteTimer_;
};

}  // namespace host
