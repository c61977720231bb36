/*
 * Keeps the declared operands and options in one list that serves both parsing and the usage text.
 * parse() walks the words from left to right and hands each value to its handler at once, then
 * checks that the required ones were given. usage() goes through the same list in the order of
 * declaration and wraps the text to the line width. Commands go through parseCommandLine, which
 * turns the outcome into an exit status or into leave to run.
 */
#include "app/OptionParser.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kHelpColumn = 22;  // where an option's help starts

// The words of `text` laid into lines of at most `width` characters, each after `indent`;
// the first line's indent is `first` characters already written.
std::string wrapped(const std::string& text, std::size_t first, std::size_t indent) {
    std::istringstream words(text);
    std::string out;
    std::size_t column = first;
    bool lineStart = true;
    for (std::string word; words >> word;) {
        // The 1 is the space before the word: at column 75 a word of 4 characters ends at 80 and
        // stays, one of 5 moves down. A word longer than a whole line stands alone, since no break
        // is made at the start of a line.
        if (!lineStart && column + 1 + word.size() > kLineWidth) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out;
}

// Whether `name` stands in `text` as a word of its own.
bool mentions(const std::string& text, const std::string& name) {
    // A hit inside a longer word does not count, and the search goes on one character later. In
    // "(LEVEL_FILE | --levels)" the name --levels is found, but --level is not, because an s
    // follows it.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        const bool startsWord = at == 0 || text[at - 1] == ' ' || text[at - 1] == '(' ||
                                text[at - 1] == '[' || text[at - 1] == '|';
        const bool endsWord = end == text.size() || text[end] == ' ' || text[end] == ')' ||
                              text[end] == ']' || text[end] == '|';
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

OptionParser::OptionParser(std::string command, std::string operands)
    : command_(std::move(command)), operands_(std::move(operands)) {}

OptionParser& OptionParser::operand(std::string name, std::string help,
                                    std::function<void(const std::string&)> read) {
    // The values follow the order of the fields in Option; the two booleans are isOperand and
    // takesValue.
    options_.push_back({std::move(name), "", std::move(help), std::move(read), true, false, {}});
    return *this;
}

// The setter is wrapped in a function that ignores its text, so that parse() can call flags,
// values and operands through the same `read`.
OptionParser& OptionParser::flag(std::string name, std::string help, std::function<void()> set) {
    options_.push_back({std::move(name),
                        "",
                        std::move(help),
                        [set = std::move(set)](const std::string&) { set(); },
                        false,
                        false,
                        {}});
    return *this;
}

OptionParser& OptionParser::value(std::string name, std::string placeholder, std::string help,
                                  std::function<void(const std::string&)> read) {
    options_.push_back({std::move(name),
                        std::move(placeholder),
                        std::move(help),
                        std::move(read),
                        false,
                        true,
                        {}});
    return *this;
}

OptionParser& OptionParser::required(std::string missing) {
    // Applies to the last entry of the list, so the call must come straight after the declaration
    // it belongs to. With nothing declared it does nothing.
    if (!options_.empty()) options_.back().missing = std::move(missing);
    return *this;
}

// Null for an unknown name. The pointer leads into options_, so declaring another option may
// invalidate it.
const OptionParser::Option* OptionParser::find(const std::string& name) const {
    for (const Option& option : options_) {
        if (!option.isOperand && option.name == name) return &option;
    }
    return nullptr;
}

OptionParser::Outcome OptionParser::parse(const std::vector<std::string>& args) const {
    // Help wins over every other word, so that a broken command line can still ask for it.
    for (const std::string& arg : args) {
        // Words after -- are operands, so a --help there is not a request. Before it, --help
        // counts even where it would be an option's value, as in "--out --help".
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return Outcome::Help;
    }
    // The first declared operand receives all the plain words; a further one would never be read.
    const auto operand =
        std::find_if(options_.begin(), options_.end(), [](const Option& o) { return o.isOperand; });
    std::set<std::string> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty word are too short to be options and count as operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (operand == options_.end()) {
                throw UsageError("it takes only options, no file or word (got \"" + arg + "\")");
            }
            operand->read(arg);
            given.insert(operand->name);
            continue;
        }
        // Only the first = splits: "--base=a?b=c" gives the name --base and the value "a?b=c".
        // Without one, `equals` is npos and substr returns the whole word.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Option* option = find(name);
        if (!option) throw UsageError("unknown option " + name);
        if (!option->takesValue) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            option->read("");
        } else if (equals != std::string::npos) {
            // The value may be empty here, as in "--out="; refusing that is left to the handler.
            option->read(arg.substr(equals + 1));
        } else {
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            // The next word is taken whatever it looks like, so "--seed -1" hands "-1" to the
            // handler instead of reading it as an option. Moving i on keeps the loop from reading
            // it again.
            option->read(args[++i]);
        }
        given.insert(name);
    }
    // Checked after all words are read, since options may come in any order. With several missing,
    // the one declared first is reported.
    for (const Option& option : options_) {
        if (option.missing && !given.contains(option.name)) throw UsageError(*option.missing);
    }
    return Outcome::Run;
}

std::vector<std::string> OptionParser::optionNames() const {
    std::vector<std::string> names;
    for (const Option& option : options_) {
        if (!option.isOperand) names.push_back(option.name);
    }
    // parse() handles --help itself and it is not in options_, so it is added by hand.
    names.emplace_back("--help");
    return names;
}

OptionParser& OptionParser::note(std::string text) {
    notes_.push_back(std::move(text));
    return *this;
}

std::string OptionParser::usage() const {
    const std::string lead = "usage: skystack " + command_;
    std::string synopsis = operands_;
    for (const Option& option : options_) {
        if (option.isOperand || mentions(operands_, option.name)) continue;
        const std::string shown =
            option.name + (option.takesValue ? " " + option.placeholder : std::string());
        if (!synopsis.empty()) synopsis += ' ';
        // Non-breaking within one option: its name and value stay on one line.
        std::string joined = option.missing ? shown : "[" + shown + "]";
        // wrapped() splits at white space, which \x01 is not, so "[--seed N]" travels as one word
        // of 10 characters. The spaces come back once the lines are laid out.
        std::replace(joined.begin(), joined.end(), ' ', '\x01');
        synopsis += joined;
    }
    // Both columns are just past the lead and its space, so continued lines start under the first
    // word of the synopsis.
    std::string text =
        synopsis.empty() ? lead : lead + " " + wrapped(synopsis, lead.size() + 1, lead.size() + 1);
    std::replace(text.begin(), text.end(), '\x01', ' ');
    text += '\n';

    const auto entry = [&text](const std::string& left, const std::string& help) {
        std::string line = "  " + left;
        // At least one space must separate the two columns: a left part of 21 characters, its
        // indent included, still shares the line with its help, and one of 22 pushes the help to
        // the next line.
        if (line.size() + 1 > kHelpColumn) {
            line += '\n' + std::string(kHelpColumn, ' ');
        } else {
            line += std::string(kHelpColumn - line.size(), ' ');
        }
        text += line + wrapped(help, kHelpColumn, kHelpColumn) + '\n';
    };
    for (const Option& option : options_) {
        entry(option.name + (option.takesValue ? " " + option.placeholder : std::string()),
              option.help);
    }
    entry("-h, --help", "show this text");
    // A note's lines that begin with a space are a table and stand as they are.
    for (const std::string& note : notes_) {
        // Each line of a note is wrapped on its own, so the note's own line breaks are kept.
        std::istringstream lines(note);
        for (std::string line; std::getline(lines, line);)
            text += (line.starts_with(' ') ? line : wrapped(line, 0, 0)) + '\n';
    }
    return text;
}

// Handlers run inside parse(), so a UsageError they throw is reported here like the parser's own.
// Some handlers may have run by then, so the caller should return on any status and not use the
// half-filled options. Other exceptions pass through.
std::optional<int> parseCommandLine(const OptionParser& parser,
                                    const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err) {
    try {
        if (parser.parse(args) == OptionParser::Outcome::Run) return std::nullopt;
        out << parser.usage();
        return 0;
    } catch (const UsageError& e) {
        err << "skystack " << parser.command() << ": " << e.what() << '\n' << parser.usage();
        return 2;
    }
}
