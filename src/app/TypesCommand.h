#pragma once

#include <ostream>

// `skystack types`: every component and asset type that content files may name, with the
// fields each takes, for whoever writes scenes, templates and assets by hand.
int runTypesCommand(std::ostream& out);
