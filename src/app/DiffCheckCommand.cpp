/*
 * Reads the seed range and the content folder, hands them to runDiffCheck, and turns its report
 * into text and an exit status. The process's log sink is replaced while the boards are played and
 * put back before any result is printed.
 */
#include "app/DiffCheckCommand.h"

#include <optional>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/SearchOptions.h"
#include "diffcheck/DiffCheck.h"
#include "host/ContentFolder.h"
#include "platform/Log.h"

int runDiffCheckCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                        std::ostream& err) {
    // The range allowed for the seed ends at 2^62, so adding up to 100000000 boards to it cannot
    // overflow 64 bits.
    std::uint64_t seed = 1;
    int boards = 1000;
    std::optional<std::filesystem::path> content;
    OptionParser parser("diffcheck");
    parser
        .value("--seed", "S", "the first board's seed (default 1)",
               wholeInto("--seed", seed, 0, 1LL << 62))
        .value("--boards", "N", "how many boards to play (default 1000)",
               wholeInto("--boards", boards, 1, 100000000))
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&content](const std::string& text) { content = pathValue("--content", text); });
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;

    // The game's log (probes, points) is noise here; its warnings and errors are not.
    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Error) err << "error: " << message << '\n';
        });
    diffcheck::DiffCheckReport report;
    try {
        // The progress line lives only inside the try block, so it is gone before a result or an
        // exception's message is written.
        ProgressLine progress(err, "skystack diffcheck: ");
        report =
            diffcheck::runDiffCheck(seed, boards, findContentFolder(content, argv0), [&](int done) {
                // Shows every tenth count only: 10, 20, 30 and so on.
                if (done % 10 == 0)
                    progress.show(std::to_string(done) + " of " + std::to_string(boards) +
                                  " boards");
            });
    } catch (const std::exception& e) {
        // Both ways out must put the earlier sink back, because the temporary one refers to this
        // call's `err`.
        platform::Log::setSink(previous);
        err << "skystack diffcheck: " << e.what() << '\n';
        return 1;
    }
    platform::Log::setSink(previous);

    const diffcheck::Tally& t = report.tally;
    if (report.mismatch) {
        const diffcheck::Mismatch& m = *report.mismatch;
        // A board depends on its own seed, not on its place in the run, so the printed command
        // repeats just this one with --boards 1.
        out << "The model and the game differ on board " << m.seed << " (skystack diffcheck --seed "
            << m.seed << " --boards 1), swipes " << m.swipes << ":\n"
            << m.what << "\n\nThe board, to play with skystack sim FILE --swipes " << m.swipes
            << ":\n"
            << m.levelFile;
        return 1;
    }
    // The last seed is the first plus the boards less one: seed 5 with 10 boards gives 5 to 14.
    out << "The model and the game agree on " << t.boards << " boards (seeds " << seed << " to "
        << seed + static_cast<std::uint64_t>(t.boards) - 1 << "): " << t.swipes << " swipes, "
        << t.plus100 << " \"+100\" and " << t.doubles << " \"2x\" notices, " << t.endings
        << " endings.\n";
    return 0;
}
