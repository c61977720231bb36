/*
 * Tries candidate boards from consecutive seeds and keeps those that the proof accepts, until
 * enough are written or the tries run out. Each kept board gets its solution and par filled in and
 * goes to a file of its own, named after the settings and the seed. The paths written go to `out`,
 * one a line, while progress, errors and the closing count go to `err`, so a script can read the
 * list of files.
 */
#include "app/GenerateCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/SearchOptions.h"
#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "model/Generator.h"

namespace {

struct Options {
    model::GeneratorSettings settings;
    std::uint64_t seed = 1;
    long long count = 1;
    long long tries = 100000;
    std::filesystem::path out;
};

// The generator's options, read into `o`.
OptionParser optionsOf(Options& o) {
    // The handlers write through references into `o`, which must therefore outlive the parser; the
    // caller declares it first.
    model::GeneratorSettings& s = o.settings;
    OptionParser parser("generate");
    parser
        .value("--size", "WxH",
               "the board: W cells a row, H rows (each from 1 to " + std::to_string(kMaxBoardSide) +
                   ", as level files allow)",
               [&s](const std::string& text) {
                   const Size size =
                       sizeOf("--size", text, 1, static_cast<int>(kMaxBoardSide), "7x7");
                   s.width = size.width;
                   s.height = size.height;
               })
        .required("which size? (--size WxH)")
        .value("--colours", "N", "how many of the game's colours (1 to 7)",
               wholeInto("--colours", s.colours, 1, 7))
        .required("how many colours? (--colours N)")
        .value("--par", "K", "the fewest swipes that end the level",
               wholeInto("--par", s.par, 1, 1000))
        .required("which par? (--par K)")
        .value("--obstacles", "M", "obstacles on random cells (default 0)",
               wholeInto("--obstacles", s.obstacles, 0, 399))
        .value("--buildings", "B", "buildings in all (default: two or three of each colour)",
               wholeInto("--buildings", s.buildings, 2, 400))
        .value("--seed", "S", "the first candidate's seed (default 1)",
               wholeInto("--seed", o.seed, 0, 1LL << 62))
        .value("--count", "C", "how many boards to write (default 1)",
               wholeInto("--count", o.count, 1, 100000))
        .value("--tries", "T", "give up after T candidates (default 100000)",
               wholeInto("--tries", o.tries, 1, 1LL << 40))
        .value("--max-positions", "N",
               "the most positions to search for one candidate (default 300000)",
               wholeInto("--max-positions", s.limits.maxPositions, 1,
                         static_cast<long long>(model::kMostPositions)))
        .value("--out", "DIR", "the folder for the level files (made when missing)",
               [&o](const std::string& text) { o.out = pathValue("--out", text); })
        .required("which folder? (--out DIR)");
    return parser;
}

// Size 7x7 with 4 colours, 3 obstacles, par 9 and seed 12 gives "7x7-c4-o3-p9-s12.json". A
// building count of 0 means that none was asked for and is left out; 10 would add "-b10" before
// the par. Seeds differ within a run, so its boards never share a name, but a later run with the
// same settings and seed overwrites the file.
std::string fileNameOf(const model::GeneratorSettings& s, std::uint64_t seed) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "-c" +
           std::to_string(s.colours) + "-o" + std::to_string(s.obstacles) +
           (s.buildings ? "-b" + std::to_string(s.buildings) : "") + "-p" + std::to_string(s.par) +
           "-s" + std::to_string(seed) + ".json";
}

}  // namespace

int runGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    const OptionParser parser = optionsOf(o);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    try {
        // Checked before the folder is made, so refused settings leave nothing on the disk.
        model::checkSettings(o.settings);
    } catch (const std::invalid_argument& e) {
        err << "skystack generate: " << e.what() << '\n' << parser.usage();
        return 2;
    }
    std::error_code error;
    // With the error code a failure is reported here and not thrown. A folder that already exists
    // is no error.
    std::filesystem::create_directories(o.out, error);
    if (error) {
        err << "skystack generate: " << o.out.string() << ": cannot make the folder ("
            << error.message() << ")\n";
        return 2;
    }

    long long written = 0;
    long long tried = 0;
    {
        // The inner block ends the progress line before the closing count is written to the same
        // stream.
        ProgressLine progress(err, "skystack generate: ");
        for (; tried < o.tries && written < o.count; ++tried) {
            // Seed 5 with 3 candidates already tried gives 8. The limits on --seed and --tries,
            // 2^62 and 2^40, keep the sum within 64 bits.
            const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(tried);
            if (tried % 64 == 0) {
                progress.show(std::to_string(tried) + " candidates tried, " +
                              std::to_string(written) + " kept");
            }
            LevelDescription level = model::candidateBoard(o.settings, seed);
            const model::Proof proof = model::prove(level, o.settings);
            // A rejected candidate still counts as tried, since the loop's increment runs after
            // `continue`.
            if (!proof.accepted) continue;
            // Read without a test, so an accepted proof must hold a shortest ending.
            level.solution = swipeString(*proof.exploration.shortestEnding);
            // The par is copied from the settings and not counted from the solution, so the two
            // agree only as long as prove accepts nothing but boards of that par.
            level.par = o.settings.par;
            const std::filesystem::path file = o.out / fileNameOf(o.settings, seed);
            std::ofstream stream(file);
            stream << levelFileText(level);
            // A failed write ends the whole run; the boards written before it stay in the folder.
            if (!stream) {
                err << "skystack generate: " << file.string() << ": cannot write the file\n";
                return 2;
            }
            out << file.string() << '\n';
            ++written;
        }
    }
    err << "skystack generate: " << written << (written == 1 ? " board" : " boards")
        << " written, from " << tried << (tried == 1 ? " candidate" : " candidates") << '\n';
    // Running out of tries gives 1 even when some boards were written, so a caller can tell a
    // short batch from a full one.
    return written == o.count ? 0 : 1;
}
