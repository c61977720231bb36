#pragma once

// A table of `skystack` commands: the dispatch runs it and the usage lists it, so that a
// command cannot be reachable without being listed, or listed without being reachable.
// The tool's table (ToolCommands.h) holds every command; each graphics program holds the one
// that it draws for (PlayMain.cpp, RenderMain.cpp), which the tool hands over to it.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CommandEntry {
    std::string_view name;
    std::string_view summary;  // one line for the list of commands
    // Runs the command with the arguments after its name; returns the exit status. Every
    // command prints its usage and returns 0 for --help.
    int (*run)(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
               std::ostream& err);
};

using CommandTable = std::span<const CommandEntry>;

// The command of that name in `table`, or nullptr.
const CommandEntry* findCommand(CommandTable table, std::string_view name);

// "usage: skystack <command> [options]", then one line for each command of `table`.
std::string mainUsage(CommandTable table);

// A whole command line: `args` are the words after the program's name. No words prints the
// usage and returns 2; "help" or "--help" prints it and returns 0; "help COMMAND" is
// "COMMAND --help"; an unknown command is said, with the usage, and returns 2.
int runCommandLine(CommandTable table, const std::vector<std::string>& args, const char* argv0,
                   std::ostream& out, std::ostream& err);
