#pragma once

// Undo for a board: the board as it stood before each swipe it took, back to its level's
// start, and the way back to it.
//
// - A snapshot is taken as each move command starts to run (CommandHandler's
//   OnCommandExecuting). The queue runs a move only once the moves before it have played
//   out, so the board is whole then: every building, every floor of every tower (its cell,
//   level, floor height, the floor on it and where its object stands) and the score.
// - Swipes that waited together for one move run in one go, before any of them has played
//   (the queue's rule); the board never stands between them, so they make one snapshot and
//   one undo takes them back together.
// - RestoreLast() puts the board back exactly as the last snapshot has it, at once: the
//   moves still playing stop without their completions, the buildings made since (a double
//   stack's copies) go, every other one takes back its fields and its place, and the score
//   its value. Nothing is played backwards; the buildings that were moved settle into
//   place for a moment (a short drop that the next swipe waits for).
// - Moves a board refuses (it has ended) make no snapshot.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/Building.h"
#include "board/Grid.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class Command;
class CommandHandler;

class BoardHistory : public platform::Trackable {
public:
    // Follows the moves of `grid` from now on.
    explicit BoardHistory(Grid& grid);
    ~BoardHistory() override;
    BoardHistory(const BoardHistory&) = delete;
    BoardHistory& operator=(const BoardHistory&) = delete;

    // How many snapshots wait to be restored.
    std::size_t size() const { return snapshots_.size(); }
    // The swipes the board has taken that undos have not taken back.
    std::int32_t swipes() const;
    // Puts the board back as it stood before its last swipe; false, changing nothing, when
    // there is no snapshot or the board is gone.
    bool RestoreLast();

    // How long the moved buildings take to settle after a restore, in seconds.
    static constexpr float kSettleSeconds = 0.16f;

private:
    struct Floor {
        platform::Handle<Building> building;
        GridIndex index;
        std::int32_t level = 1;
        float floorHeight = 0.0f;
        platform::Handle<Building> stacked;
        platform::Vec3 localPosition;
        platform::Quat localRotation;
        platform::Vec3 localScale;
    };
    struct Snapshot {
        int swipes = 1;  // that ran in the go it was taken for
        std::vector<platform::Handle<Building>> free;
        std::vector<Floor> floors;
        std::optional<std::int32_t> score;
    };

    void OnCommandExecuting(const Command& command);
    Snapshot Take() const;
    void Settle(Building& building, platform::Vec3 restPosition);

    platform::Handle<Grid> grid_;
    platform::Handle<CommandHandler> queue_;
    std::vector<Snapshot> snapshots_;
    // The frame in which the last move with a snapshot of its own ran: another move in
    // that frame is part of the same go.
    std::optional<std::uint64_t> lastMoveFrame_;
};
