/*
 * Turns the words of a command line into one call of a table entry's run function, whose exit
 * status it hands back. Usage that was asked for goes to `out` with status 0; usage printed
 * because of a mistake goes to `err` with status 2.
 */
#include "app/Commands.h"

#include <algorithm>

namespace {

constexpr std::size_t kNameColumn = 13;

std::string commandLine(std::string_view name, std::string_view summary) {
    std::string line = "  " + std::string(name);
    // A short name is padded to the column: "  daily" grows from 7 characters to 13. A name of 11
    // letters already fills it, and the size + 1 still leaves one space before the summary.
    line.resize(std::max(kNameColumn, line.size() + 1), ' ');
    return line + std::string(summary) + '\n';
}

}  // namespace

const CommandEntry* findCommand(CommandTable table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const CommandEntry& c) { return c.name == name; });
    // The pointer leads into the caller's table, so it lasts only as long as that array.
    return found == table.end() ? nullptr : &*found;
}

std::string mainUsage(CommandTable table) {
    std::string text =
        "usage: skystack <command> [options]\n"
        "\n"
        "commands:\n";
    for (const CommandEntry& command : table)
        text += commandLine(command.name, command.summary);
    text += commandLine("help", "this text; help COMMAND (or COMMAND --help) shows its options");
    return text;
}

int runCommandLine(CommandTable table, const std::vector<std::string>& args, const char* argv0,
                   std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << mainUsage(table);
        return 2;
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || (first == "help" && args.size() == 1)) {
        out << mainUsage(table);
        return 0;
    }
    const bool asksForHelp = first == "help";
    // args[1] exists here, since "help" alone has returned above.
    const std::string& name = asksForHelp ? args[1] : first;
    const CommandEntry* command = findCommand(table, name);
    if (!command) {
        err << "skystack: unknown command \"" << name << "\"\n" << mainUsage(table);
        return 2;
    }
    if (asksForHelp) return command->run({"--help"}, argv0, out, err);
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), argv0, out, err);
}
