#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack link LEVEL_FILE [--base URL]`: prints the level's board code (share/BoardCode.h)
// on one line and the link that plays it on the next.
// `skystack link --decode CODE [--out FILE]`: writes the level of a code (or of a link that
// carries one) as a level file, to FILE or to standard output.
// Exit status: 0 when done, 2 for a level file that does not read, a level that cannot travel
// as a code, a code that is no board's (what is wrong and where), or a file that cannot be
// written.
int runLinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
