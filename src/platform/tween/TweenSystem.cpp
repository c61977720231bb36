#include "platform/tween/TweenSystem.h"

namespace platform {

void TweenSystem::update(float) {}
void TweenSystem::killAll() {}
bool TweenSystem::anyPlaying() const { return false; }
std::size_t TweenSystem::playingCount() const { return 0; }

}  // namespace platform
