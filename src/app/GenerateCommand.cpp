#include "app/GenerateCommand.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/SearchOptions.h"
#include "board/LevelFileWriter.h"
#include "model/Generator.h"

namespace {

std::string usage() {
    return "usage: skystack generate --size WxH --colours N --par K [--obstacles M]\n"
           "                        [--buildings B] [--seed S] [--count C] [--tries T] --out "
           "DIR\n"
           "  --size WxH     the board: W cells a row, H rows\n"
           "  --colours N    how many of the game's colours (1 to 7)\n"
           "  --par K        the fewest swipes that end the level\n"
           "  --obstacles M  obstacles on random cells (default 0)\n"
           "  --buildings B  buildings in all (default: two or three of each colour)\n"
           "  --seed S       the first candidate's seed (default 1)\n"
           "  --count C      how many boards to write (default 1)\n"
           "  --tries T      give up after T candidates (default 100000)\n"
           "  --out DIR      the folder for the level files (made when missing)\n"
           "  --max-positions N  the most positions to search for one candidate (default "
           "300000)\n";
}

struct Options {
    model::GeneratorSettings settings;
    std::uint64_t seed = 1;
    long long count = 1;
    long long tries = 100000;
    std::filesystem::path out;
};

Options parse(const std::vector<std::string>& args) {
    Options o;
    bool size = false;
    bool colours = false;
    bool par = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--size") {
            const std::string& text = optionValue(args, i);
            const auto x = text.find('x');
            if (x == std::string::npos) throw UsageError("--size: \"" + text + "\" is not WxH");
            o.settings.width = static_cast<int>(wholeNumber("--size", text.substr(0, x), 1, 20));
            o.settings.height = static_cast<int>(wholeNumber("--size", text.substr(x + 1), 1, 20));
            size = true;
        } else if (arg == "--colours") {
            o.settings.colours = static_cast<int>(wholeNumber(arg, optionValue(args, i), 1, 7));
            colours = true;
        } else if (arg == "--par") {
            o.settings.par = static_cast<int>(wholeNumber(arg, optionValue(args, i), 1, 1000));
            par = true;
        } else if (arg == "--obstacles") {
            o.settings.obstacles = static_cast<int>(wholeNumber(arg, optionValue(args, i), 0, 399));
        } else if (arg == "--buildings") {
            o.settings.buildings = static_cast<int>(wholeNumber(arg, optionValue(args, i), 2, 400));
        } else if (arg == "--seed") {
            o.seed =
                static_cast<std::uint64_t>(wholeNumber(arg, optionValue(args, i), 0, (1LL << 62)));
        } else if (arg == "--count") {
            o.count = wholeNumber(arg, optionValue(args, i), 1, 100000);
        } else if (arg == "--tries") {
            o.tries = wholeNumber(arg, optionValue(args, i), 1, 1LL << 40);
        } else if (arg == "--out") {
            o.out = optionValue(args, i);
        } else if (arg == "--max-positions") {
            o.settings.limits.maxPositions =
                static_cast<std::size_t>(wholeNumber(arg, optionValue(args, i), 1, 1LL << 31));
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    if (!size) throw UsageError("which size? (--size WxH)");
    if (!colours) throw UsageError("how many colours? (--colours N)");
    if (!par) throw UsageError("which par? (--par K)");
    if (o.out.empty()) throw UsageError("which folder? (--out DIR)");
    try {
        model::checkSettings(o.settings);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    return o;
}

std::string fileNameOf(const model::GeneratorSettings& s, std::uint64_t seed) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "-c" +
           std::to_string(s.colours) + "-o" + std::to_string(s.obstacles) +
           (s.buildings ? "-b" + std::to_string(s.buildings) : "") + "-p" + std::to_string(s.par) +
           "-s" + std::to_string(seed) + ".json";
}

}  // namespace

int runGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    try {
        o = parse(args);
    } catch (const UsageError& e) {
        err << "skystack generate: " << e.what() << '\n' << usage();
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(o.out, error);
    if (error) {
        err << "skystack generate: " << o.out.string() << ": cannot make the folder ("
            << error.message() << ")\n";
        return 2;
    }

    long long written = 0;
    long long tried = 0;
    {
        ProgressLine progress(err, "skystack generate: ");
        for (; tried < o.tries && written < o.count; ++tried) {
            const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(tried);
            if (tried % 64 == 0) {
                progress.show(std::to_string(tried) + " candidates tried, " +
                              std::to_string(written) + " kept");
            }
            LevelDescription level = model::candidateBoard(o.settings, seed);
            const model::Proof proof = model::prove(level, o.settings);
            if (!proof.accepted) continue;
            level.solution = model::swipeString(*proof.exploration.shortestEnding);
            level.par = o.settings.par;
            const std::filesystem::path file = o.out / fileNameOf(o.settings, seed);
            std::ofstream stream(file);
            stream << levelFileText(level);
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
    return written == o.count ? 0 : 1;
}
