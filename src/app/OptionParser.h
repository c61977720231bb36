#pragma once

// The command line of one `skystack` command: its operands (level files) and its options,
// each declared once with its help, so that the usage text is made from the same list the
// parser reads and cannot leave an option out.
//
//   SimOptions o;
//   OptionParser parser("sim", "(LEVEL_FILE | --levels)");
//   parser.operand("LEVEL_FILE", "play this level file", [&](const std::string& f) { ... })
//       .flag("--trace", "add an \"events\" list", [&] { o.trace = true; })
//       .value("--seed", "N", "seed of the random generator (default 0)",
//              [&](const std::string& text) { o.seed = unsignedNumber("--seed", text); });
//   if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
//
// The conventions: `--name value` or `--name=value`; `--help` or `-h` asks for the usage;
// `--` ends the options. An unknown option, a missing value or a value given to a flag is
// a UsageError that names the option.

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be used; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OptionParser {
public:
    enum class Outcome { Run, Help };

    // `command`: the command's name ("sim"); `operands`: the synopsis of its words before
    // the options, e.g. "LEVEL_FILE..." or "(LEVEL_FILE | --levels)"; options named there
    // are not repeated in the synopsis.
    explicit OptionParser(std::string command, std::string operands = "");

    // A word that is not an option; `read` gets each such word in order. Without an operand
    // a word is a UsageError.
    OptionParser& operand(std::string name, std::string help,
                          std::function<void(const std::string&)> read);
    // An option without a value.
    OptionParser& flag(std::string name, std::string help, std::function<void()> set);
    // An option followed by a value; `placeholder` names the value in the usage ("N").
    OptionParser& value(std::string name, std::string placeholder, std::string help,
                        std::function<void(const std::string&)> read);
    // The option or operand declared last must be given; `missing` is the message when it
    // is not.
    OptionParser& required(std::string missing);

    // A paragraph printed after the options (the keys of `play`, say), wrapped to the
    // usage's width; its lines that begin with a space are kept as they are.
    OptionParser& note(std::string text);

    // Reads `args` into the declared handlers, which may throw UsageError themselves.
    // Returns Help when --help or -h is among them (and reads nothing then).
    Outcome parse(const std::vector<std::string>& args) const;

    const std::string& command() const { return command_; }
    // Every option the parser accepts, "--help" included.
    std::vector<std::string> optionNames() const;
    // "usage: skystack <command> ...", then a line or more for each operand and option.
    std::string usage() const;

private:
    struct Option {
        std::string name;
        std::string placeholder;  // empty for a flag and an operand
        std::string help;
        std::function<void(const std::string&)> read;
        bool isOperand = false;
        bool takesValue = false;
        std::optional<std::string> missing;  // set for a required option
    };

    const Option* find(const std::string& name) const;

    std::string command_;
    std::string operands_;
    std::vector<Option> options_;
    std::vector<std::string> notes_;
};

// Parses `args`. On --help the usage goes to `out` and the result is 0; on a UsageError
// "skystack <command>: <why>" and the usage go to `err` and the result is 2. None when the
// command should run.
std::optional<int> parseCommandLine(const OptionParser& parser,
                                    const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err);
