/*
 * Forwards to the level, doing nothing once its handle is empty.
 */
#include "level/UndoCommand.h"

#include "level/TowerStackingLevel.h"

void UndoCommand::Execute() {
    if (TowerStackingLevel* level = level_.get()) level->RestoreBeforeLastSwipe();
}
