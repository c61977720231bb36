#include "app/DiffCheckCommand.h"

#include <optional>

#include "app/SearchOptions.h"
#include "diffcheck/DiffCheck.h"
#include "host/ContentFolder.h"
#include "platform/Log.h"

namespace {

const char* kUsage =
    "usage: skystack diffcheck [--seed S] [--boards N] [--content DIR]\n"
    "  --seed S       the first board's seed (default 1)\n"
    "  --boards N     how many boards to play (default 1000)\n"
    "  --content DIR  the content folder (default: the game's own)\n";

}  // namespace

int runDiffCheckCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                        std::ostream& err) {
    std::uint64_t seed = 1;
    int boards = 1000;
    std::optional<std::filesystem::path> content;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--seed") {
                seed = static_cast<std::uint64_t>(
                    wholeNumber(args[i], optionValue(args, i), 0, 1LL << 62));
            } else if (args[i] == "--boards") {
                boards = static_cast<int>(wholeNumber(args[i], optionValue(args, i), 1, 100000000));
            } else if (args[i] == "--content") {
                content = optionValue(args, i);
            } else {
                throw UsageError("unknown option " + args[i]);
            }
        }
    } catch (const UsageError& e) {
        err << "skystack diffcheck: " << e.what() << '\n' << kUsage;
        return 2;
    }

    // The game's log (probes, points) is noise here; its warnings and errors are not.
    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Error) err << "error: " << message << '\n';
        });
    diffcheck::DiffCheckReport report;
    try {
        ProgressLine progress(err, "skystack diffcheck: ");
        report =
            diffcheck::runDiffCheck(seed, boards, findContentFolder(content, argv0), [&](int done) {
                if (done % 10 == 0)
                    progress.show(std::to_string(done) + " of " + std::to_string(boards) +
                                  " boards");
            });
    } catch (const std::exception& e) {
        platform::Log::setSink(previous);
        err << "skystack diffcheck: " << e.what() << '\n';
        return 1;
    }
    platform::Log::setSink(previous);

    const diffcheck::Tally& t = report.tally;
    if (report.mismatch) {
        const diffcheck::Mismatch& m = *report.mismatch;
        out << "The model and the game differ on board " << m.seed << " (skystack diffcheck --seed "
            << m.seed << " --boards 1), swipes " << m.swipes << ":\n"
            << m.what << "\n\nThe board, to play with skystack sim FILE --swipes " << m.swipes
            << ":\n"
            << m.levelFile;
        return 1;
    }
    out << "The model and the game agree on " << t.boards << " boards (seeds " << seed << " to "
        << seed + static_cast<std::uint64_t>(t.boards) - 1 << "): " << t.swipes << " swipes, "
        << t.plus100 << " \"+100\" and " << t.doubles << " \"2x\" notices, " << t.endings
        << " endings.\n";
    return 0;
}
