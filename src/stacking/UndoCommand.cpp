/*
 * Calls the restore itself, since Undo() would just queue another command.
 */
#include "stacking/UndoCommand.h"

#include "stacking/TowerStackingLevel.h"

void UndoCommand::Execute() {
    if (TowerStackingLevel* level = level_.get()) level->RestoreBeforeLastSwipe();
}
