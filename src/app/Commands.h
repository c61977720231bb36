#pragma once

// The commands of `skystack`: one table that the dispatch runs and the usage lists, so that
// a command cannot be reachable without being listed, or listed without being reachable.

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

std::span<const CommandEntry> commands();
// The command of that name, or nullptr.
const CommandEntry* findCommand(std::string_view name);

// "usage: skystack <command> [options]", then one line for each command.
std::string mainUsage();

// The whole tool: `args` are the words after the program's name. No words prints the usage
// and returns 2; "help" or "--help" prints it and returns 0; "help COMMAND" is
// "COMMAND --help"; an unknown command is said, with the usage, and returns 2.
int runCommandLine(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err);
