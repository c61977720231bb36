/*
 * Brings boards from outside the level list into play and keeps the views' labels in step with
 * them. A link is decoded and handed to oneOff_ at once, while a new daily board is only begun by
 * playDaily(); later afterFrame() calls poll its source, keep the result in lastDaily_ and play
 * it. Sharing runs the other way: the shown level becomes a code, then a link for the host, whose
 * shared() call sets the note. Without regular afterFrame() calls no new daily board arrives and
 * no label changes.
 */
#include "host/SharedBoards.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "share/BoardCode.h"

namespace host {
namespace {

const std::string kBoardComplete = "Board complete!";
const std::string kToTheLevels = "To the levels";
const std::string kMaking = "Making\u2026";

}  // namespace

// A variable that is set but empty counts as unset.
std::string desktopLinkBase() {
    const char* base = std::getenv("SKYSTACK_LINK_BASE");
    return base && *base ? std::string(base) : std::string(share::kDefaultLinkBase);
}

SharedBoards::SharedBoards(platform::World& world, platform::ContentLibrary& library,
                           SharingOptions options)
    : world_(&world), options_(std::move(options)), oneOff_(library), files_(library.root()) {}

bool SharedBoards::open(std::string_view codeOrLink) {
    const std::optional<std::string> code = share::codeInLink(codeOrLink);
    if (!code) {
        platform::Log::warning(
            "This link holds no board (no \"#b=\" in it): the game goes on with your levels.");
        return false;
    }
    LevelDescription level;
    try {
        level = share::decodeBoard(*code);
    } catch (const share::BoardCodeError& e) {
        platform::Log::warning("The board of this link cannot be played (" + std::string(e.what()) +
                               "): the game goes on with your levels.");
        return false;
    }
    // Built before the call below, which moves the level and its name away; a level named "Corner"
    // gives "Shared board · Corner".
    const std::string title =
        level.name.empty() ? "Shared board" : "Shared board \u00b7 " + level.name;
    try {
        oneOff_.play(std::move(level), OneOffKind::Link, title);
    } catch (const std::exception& e) {
        platform::Log::warning("The board of this link cannot be played (" + std::string(e.what()) +
                               "): the game goes on with your levels.");
        return false;
    }
    return true;
}

void SharedBoards::playDaily() {
    playDaily(options_.today ? options_.today() : share::utcToday());
}

// An empty making_ equals no date, so the first test holds only for the day being made. A
// different day takes its place in making_ and calls begin() again.
void SharedBoards::playDaily(const share::Date& date) {
    if (making_ == date) return;  // on its way
    if (lastDaily_ && lastDaily_->date == date) {
        playMade(lastDaily_->date, lastDaily_->level);  // made once a day is enough
        return;
    }
    if (!options_.daily) {
        platform::Log::warning("This game offers no daily board.");
        return;
    }
    making_ = date;
    options_.daily->begin(date);
}

// play() takes its level by value, so lastDaily_ keeps its own copy for the next time that day is
// asked for.
void SharedBoards::playMade(const share::Date& date, const LevelDescription& level) {
    try {
        oneOff_.play(level, OneOffKind::Daily, "Daily board \u00b7 " + share::dateText(date));
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("The daily board cannot be played: ") + e.what());
    }
}

void SharedBoards::makeDaily() {
    if (!making_) return;
    try {
        std::optional<LevelDescription> level = options_.daily->poll(kDailySliceSeconds);
        if (!level) return;
        // The date is read from making_ before it is cleared, and it is cleared before playing, so
        // making() is already false when the board starts.
        lastDaily_ = MadeDaily{*making_, std::move(*level)};
        making_.reset();
        playMade(lastDaily_->date, lastDaily_->level);
    } catch (const std::exception& e) {
        // lastDaily_ stays as it was, so asking for this day again starts a new attempt.
        making_.reset();
        platform::Log::warning(std::string("There is no daily board today: ") + e.what());
    }
}

std::optional<std::string> SharedBoards::shownCode() {
    const LevelDescription* level = files_.current();
    if (!level) return std::nullopt;
    try {
        return share::encodeBoard(*level);
    } catch (const std::invalid_argument& e) {
        platform::Log::warning(std::string("This board cannot be shared: ") + e.what());
        return std::nullopt;
    }
}

std::string_view SharedBoards::shownKind() const {
    if (!oneOff_.kind()) return "list";
    return *oneOff_.kind() == OneOffKind::Daily ? "daily" : "link";
}

void SharedBoards::share() {
    if (!options_.share) return;
    if (const std::optional<std::string> code = shownCode())
        options_.share(share::boardLink(options_.linkBase, *code));
}

void SharedBoards::shared(const std::string& note) {
    note_ = note;
    // The earlier timer goes first and a new one gets the full time: with notes at 0 s and 2 s,
    // the second stays up until 4.5 s.
    if (noteTimer_) world_->destroy(*noteTimer_);
    platform::SceneObject& timer = world_->createObject("SharedNote");
    world_->destroy(timer, kSharedNoteSeconds);  // the frames go on until it has gone
    noteTimer_ = &timer;
}

// A null text puts back the label's first text. The first call stores that text under the names of
// view and object and try_emplace never overwrites it, so a view built anew under the same name
// shares the entry.
void SharedBoards::relabel(platform::SceneObject& view, const char* object,
                           const std::string* text) {
    platform::SceneObject* found = view.findInTree(object);
    auto* label = found ? found->getComponentInChildren<platform::TextLabel>() : nullptr;
    if (!label) return;
    const std::string key = view.name() + "/" + object;
    const auto original = originals_.try_emplace(key, label->text).first;
    const std::string& wanted = text ? *text : original->second;
    if (label->text != wanted) label->text = wanted;
}

void SharedBoards::afterFrame() {
    makeDaily();
    // An empty handle means the timer object has been destroyed, which is what ends the note.
    if (note_ && !noteTimer_) note_.reset();
    const bool outside = oneOff_.kind().has_value();
    for (platform::UiView* view : world_->ui().views()) {
        platform::SceneObject& object = view->object();
        if (object.name() == "TapToStartView") {
            relabel(object, "DailyButton", making_ ? &kMaking : nullptr);
        } else if (object.name() == "WinView") {
            relabel(object, "Title", outside ? &kBoardComplete : nullptr);
            relabel(object, "NextLevelButton", outside ? &kToTheLevels : nullptr);
            relabel(object, "ShareButton", note_ ? &*note_ : nullptr);
        }
    }
}

}  // namespace host
