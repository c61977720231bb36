#pragma once

// The player's actions on the game itself, as every host performs them (the shell's keys and
// buttons, the tools' steps):
//
// - undo: the last swipe of the level being played is taken back (TowerStackingLevel::Undo);
//   refused before the level starts, before its first swipe and once its ending has begun.
// - retry: the level is played again through the level manager's retry (the level number
//   and the total score are unchanged, the analytics retry event goes out), and starts at
//   once, without a second "Tap to start".
// - skip: the level counts as won and the next one starts at once; on the start view the
//   ready level is started first, so that the skip counts as the level's finish.

namespace host {

// False when the undo is refused.
bool undoLastSwipe();
void retryLevel();
void skipLevel();

}  // namespace host
