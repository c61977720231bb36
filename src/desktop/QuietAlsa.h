#pragma once

// ALSA's library writes its own lines to standard error when it finds no sound card
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", and seven more), before
// SDL tells us the device cannot open and the game says so once, in its own words. This
// hands ALSA a handler that drops its lines, where the library is on the system; SDL loads
// the same library later and keeps the handler.

namespace desktop {

void quietAlsaMessages();

}  // namespace desktop
