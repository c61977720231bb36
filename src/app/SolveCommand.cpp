#include "app/SolveCommand.h"

#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/JsonPrinter.h"
#include "board/LevelFile.h"
#include "host/Direction.h"
#include "host/Stage.h"
#include "platform/Log.h"
#include "presentation/Score.h"

namespace {

using Json = nlohmann::ordered_json;
using Dir = host::Direction;

constexpr int kDefaultDepth = 8;
constexpr int kMaxDepth = 14;

const char* kUsage =
    "usage: skystack solve LEVEL_FILE [--depth N]\n"
    "  --depth  the longest sequence to try (default 8, at most 14)\n";

struct Position {
    std::vector<std::string> rows;  // the board in level notation
    std::int32_t score = 0;
    bool ended = false;
};

// Plays one swipe from a position on a fresh board and reports where it leads.
class Board {
public:
    explicit Board(const LevelDescription& level)
        : level_(level), stage_(withoutEnding(level), stageOptions()) {}

    // The level's own start position, as the board writes it.
    Position start() { return {stage_.rows(), 0, false}; }

    Position play(const Position& from, Dir direction) {
        std::vector<std::vector<CellSpec>> rows;
        for (const auto& row : from.rows)
            rows.push_back(parseRow(row));
        stage_.lay(rows);
        stage_.score().scoreValue = from.score;
        stage_.move(direction);
        stage_.settle(60 * 60);
        return {stage_.rows(), stage_.score().scoreValue, stage_.endRaises() > 0};
    }

private:
    // No decorations: the end is raised at once, and the search does not wait for them.
    static LevelDescription withoutEnding(LevelDescription level) {
        level.endingObjects = std::vector<std::string>{};
        return level;
    }
    // No notices or dust to wait for: only the buildings' motions play.
    static host::StageOptions stageOptions() {
        host::StageOptions options;
        options.effects = false;
        return options;
    }

    std::vector<CellSpec> parseRow(const std::string& row) const {
        // The notation the board writes is the notation the level file reads.
        std::string text = R"({"palette": {)";
        bool first = true;
        for (const auto& [letter, color] : level_.palette) {
            text += (first ? "\"" : ", \"") + std::string(1, letter) + "\": [" +
                    std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
                    std::to_string(color.b) + ", " + std::to_string(color.a) + "]";
            first = false;
        }
        text += R"(}, "grid": [")" + row + "\"]}";
        return parseLevelText(text, level_.source).rows.front();
    }

    LevelDescription level_;
    host::Stage stage_;
};

}  // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    int depth = kDefaultDepth;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--depth" && i + 1 < args.size()) {
            const std::string& text = args[++i];
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), depth);
            if (error != std::errc() || end != text.data() + text.size() || depth < 1 ||
                depth > kMaxDepth) {
                err << "skystack solve: --depth: \"" << text
                    << "\" is not a whole number from 1 to " << kMaxDepth << "\n"
                    << kUsage;
                return 2;
            }
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << "skystack solve: unknown option " << args[i] << "\n" << kUsage;
            return 2;
        } else if (levelFile.empty()) {
            levelFile = args[i];
        } else {
            err << "skystack solve: only one level file, please\n" << kUsage;
            return 2;
        }
    }
    if (levelFile.empty()) {
        err << "skystack solve: which level file?\n" << kUsage;
        return 2;
    }

    LevelDescription level;
    try {
        level = readLevelFile(levelFile);
    } catch (const LevelFileError& e) {
        err << "skystack solve: " << e.what() << '\n';
        return 2;
    }

    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel logLevel, std::string_view m) {
            if (logLevel == platform::LogLevel::Error) err << "error: " << m << '\n';
        });
    Board board(level);
    const Position start = board.start();

    // Breadth first over swipe sequences; positions already reached are not tried again.
    std::deque<std::pair<std::string, Position>> frontier{{"", start}};
    std::set<std::vector<std::string>> seen{start.rows};
    std::vector<std::pair<std::string, Position>> solutions;
    std::size_t played = 0;
    for (int length = 1; length <= depth && solutions.empty() && !frontier.empty(); ++length) {
        std::deque<std::pair<std::string, Position>> next;
        for (const auto& [swipes, position] : frontier) {
            for (const Dir direction : host::kDirections) {
                Position reached = board.play(position, direction);
                ++played;
                const std::string sequence = swipes + host::letterOf(direction);
                if (reached.ended) {
                    solutions.emplace_back(sequence, reached);
                } else if (seen.insert(reached.rows).second) {
                    next.emplace_back(sequence, std::move(reached));
                }
            }
        }
        frontier = std::move(next);
    }
    platform::Log::setSink(previous);

    Json result{{"level", level.name}, {"solved", !solutions.empty()}, {"movesPlayed", played}};
    Json list = Json::array();
    for (const auto& [swipes, position] : solutions) {
        list.push_back({{"swipes", swipes}, {"score", position.score}, {"grid", position.rows}});
    }
    result["solutions"] = list;
    printReadableJson(result, out);
    out << '\n';
    return solutions.empty() ? 1 : 0;
}
