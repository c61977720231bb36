#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack types`: every component and asset type that content files may name, with the
// fields each takes, for whoever writes scenes, templates and assets by hand.
int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
