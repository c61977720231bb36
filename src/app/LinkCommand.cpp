/*
 * Turns a level file into a board code and its link, or a code back into a level file. The options
 * are collected first, then runLinkCommand checks that they ask for exactly one direction and
 * either calls decode() or encodes the level itself. Results go to `out`, messages to `err`, and
 * failures in both directions give status 2.
 */
#include "app/LinkCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "share/BoardCode.h"

namespace {

struct Options {
    std::optional<std::filesystem::path> level;
    std::optional<std::string> decode;
    std::string base{share::kDefaultLinkBase};
    std::optional<std::filesystem::path> out;
};

// The handlers keep a reference to `o`, so it must outlive the returned parser and stay in place.
OptionParser optionsOf(Options& o) {
    OptionParser parser("link", "(LEVEL_FILE | --decode CODE)");
    parser
        .operand("LEVEL_FILE", "print the code of this level file, and its link",
                 [&o](const std::string& file) {
                     if (o.level) throw UsageError("one level file at a time");
                     o.level = pathValue("LEVEL_FILE", file);
                 })
        .value("--base", "URL",
               "the page the link leads to (default " + std::string(share::kDefaultLinkBase) +
                   ", the page that make web serves)",
               [&o](const std::string& text) { o.base = text; })
        .value("--decode", "CODE", "write the level of a code, or of a link that carries one",
               [&o](const std::string& text) { o.decode = text; })
        .value("--out", "FILE", "with --decode: the level file to write (default: standard output)",
               [&o](const std::string& text) { o.out = pathValue("--out", text); });
    return parser;
}

// The code with a mark under the character at `position`, when the code fits on a line.
std::string marked(const std::string& code, std::size_t position) {
    // Positions count from 1, and 0 means that there is no place to mark. For code ABCD and
    // position 3 the second line gets the same indent of two, then two spaces, then the mark under
    // C.
    if (position == 0 || code.size() > 100) return "";
    return "  " + code + "\n  " + std::string(position - 1, ' ') + "^\n";
}

int decode(const Options& o, std::ostream& out, std::ostream& err) {
    // The value may be a bare code or a whole link, so the code is taken out before decoding; a
    // mark from marked() therefore counts within the code, not within the link.
    const std::optional<std::string> code = share::codeInLink(*o.decode);
    if (!code) {
        err << "skystack link: the link carries no board (no \"#b=\" in it)\n";
        return 2;
    }
    LevelDescription level;
    try {
        level = share::decodeBoard(*code);
    } catch (const share::BoardCodeError& e) {
        err << "skystack link: the code is no board's: " << e.what() << '\n'
            << marked(*code, e.position());
        return 2;
    }
    const std::string text = levelFileText(level);
    if (!o.out) {
        out << text;
        return 0;
    }
    std::ofstream file(*o.out);
    file << text;
    // A file that could not be opened is caught here too, because a failed open leaves the stream
    // in a failed state and the write then does nothing.
    if (!file) {
        err << "skystack link: " << o.out->string() << ": cannot write the file\n";
        return 2;
    }
    // With --out the level is in the file, so standard output gets its path instead.
    out << o.out->string() << '\n';
    return 0;
}

}  // namespace

int runLinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    const OptionParser parser = optionsOf(o);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    // The two are equal when both are given or neither is; the parser cannot express "exactly one
    // of these", so it is checked here.
    if (o.level.has_value() == o.decode.has_value()) {
        err << "skystack link: give a level file or --decode CODE\n" << parser.usage();
        return 2;
    }
    if (o.decode) return decode(o, out, err);
    // Reached only with a level file, since --decode has returned above.
    if (o.out) {
        err << "skystack link: --out goes with --decode\n" << parser.usage();
        return 2;
    }
    try {
        const std::string code = share::encodeBoard(readLevelFile(*o.level));
        out << code << '\n' << share::boardLink(o.base, code) << '\n';
        return 0;
    } catch (const LevelFileError& e) {
        err << "skystack link: " << e.what() << '\n';
    } catch (const std::invalid_argument& e) {
        // The path is put in front here because encodeBoard is handed the level's description and
        // not the name of its file.
        err << "skystack link: " << o.level->string() << ": " << e.what() << '\n';
    }
    return 2;
}
