/*
 * Builds a small world around one board and drives it directly. The constructor sets up the tuning
 * values, the queue and the score before it calls lay(), because laying a board reads the tuning
 * values. lay() can then swap the board again and again; move() starts motions on the current one
 * and settle() runs the world's frames until they are over. rows(), buildingAt() and endRaises()
 * read the board laid out last.
 */
#include "host/Stage.h"

#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "host/GameTypes.h"
#include "host/Rest.h"
#include "platform/ParticleEffect.h"
#include "platform/Reflection.h"
#include "platform/TextLabel.h"
#include "presentation/BuildingMotion.h"
#include "presentation/Score.h"
#include "turn/BoardSwipes.h"
#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

namespace host {

// Listens to one board only; lay() makes a new counter for each board, so the count starts again
// at zero.
struct Stage::EndCounter : platform::Trackable {
    int raises = 0;
    void onEnd() { ++raises; }
};

namespace {

// "Notice": a root with a "Text" child that holds the label, as the notices of the game.
std::shared_ptr<platform::Template> makeNoticeTemplate() {
    auto notice = std::make_shared<platform::Template>("Notice");
    auto& text = notice->root().adoptChild(platform::SceneObject::createDetached("Text"));
    text.addComponent<platform::TextLabel>();
    return notice;
}

std::shared_ptr<platform::Template> makeDustTemplate() {
    auto dust = std::make_shared<platform::Template>("Dust");
    dust->root().addComponent<platform::ParticleEffect>();
    return dust;
}

}  // namespace

Stage::Stage(LevelDescription level, StageOptions options)
    : level_(std::move(level)), options_(std::move(options)) {
    registerGameTypes(platform::TypeRegistry::global());
    world_.setRethrowErrors(options_.rethrowErrors);

    auto& values = world_.createObject("GlobalValues").addComponent<GlobalValues>();
    if (options_.effects) {
        values.notifier = platform::Prefab<>(makeNoticeTemplate());
        values.dustExplosion = platform::Prefab<>(makeDustTemplate());
    }
    CommandHandler::Instance();
    platform::SceneObject& scoreObject = world_.createObject("Score");
    scoreObject.addComponent<platform::TextLabel>();
    score_ = &scoreObject.addComponent<Score>();

    if (!options_.decorations) {
        // Holding `this` works because a stage can be neither copied nor moved; standIns_ keeps
        // the templates as long as the stage lives.
        options_.decorations = [this](const std::string& name) {
            auto standIn = std::make_shared<platform::Template>("Decoration " + name);
            standIns_.push_back(standIn);
            return platform::Prefab<>(standIn);
        };
    }
    lay(level_.rows);
}

// Defaulted here, where EndCounter is complete, as its unique_ptr needs that to delete it.
Stage::~Stage() = default;

Grid& Stage::lay(const std::vector<std::vector<CellSpec>>& rows) {
    if (!boardTemplate_ || rows != boardRows_) {
        // Only the rows of this copy change, so level_ keeps its own. A throw from the build
        // leaves the old board, its template and boardRows_ in place and still matching.
        LevelDescription laid = level_;
        laid.rows = rows;
        BoardLayout layout;
        layout.buildingHeight = GlobalValues::Instance().buildingHeight;
        boardTemplate_ = buildBoardTemplate(laid, layout, options_.decorations);
        boardRows_ = rows;
    }
    if (board_) world_.destroyImmediate(board_->object());
    board_ = world_.instantiate(boardTemplate_->root()).getComponent<Grid>();
    board_->object().addComponent<BuildingMotion>();
    // Attached before Initialize(), so an end raised while the board initialises is counted too.
    endCounter_ = std::make_unique<EndCounter>();
    board_->OnNoMoreMergeAvailable.add(endCounter_.get(), &EndCounter::onEnd);
    if (options_.initialize) {
        board_->Initialize();
        BoardSwipes::Start(*board_);
    }
    return *board_;
}

void Stage::move(Direction direction) {
    MoveBuildingsCommand(direction, board_).Execute();
}

// The default of 6000 frames is 100 s of virtual time.
bool Stage::settle(int maxFrames) {
    return world_.runUntil([this] { return atRest(world_); }, 1.0f / 60.0f, maxFrames);
}

std::vector<std::string> Stage::rows() const {
    return describeBoard(*board_, level_, false);
}

// Handles whose building is gone are passed over.
Building* Stage::buildingAt(GridIndex index) const {
    for (const auto& handle : board_->Buildings()) {
        if (Building* b = handle.get(); b && b->buildingIndex == index) return b;
    }
    return nullptr;
}

int Stage::endRaises() const {
    return endCounter_->raises;
}

}  // namespace host
