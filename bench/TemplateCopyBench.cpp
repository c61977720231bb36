// Copying a board-sized template into the world, and reading the same template from JSON.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Template.h"
#include "platform/TreeCopy.h"
#include "platform/World.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentWriter.h"

namespace {

using platform::Handle;
using platform::SceneObject;

// Builds one board of linked rows and cells in memory and times what can be done with it:
// instantiating it in a world, copying it detached, writing it as JSON and reading it back. The
// JSON read is timed whole and also as its two halves, plain parsing and building from a ready
// document, so the three can be compared. Each benchmark makes a World, registers the two
// component types and only then calls makeBoard, which adds components of those types. Setup stays
// outside the timed loop.
class BenchCell : public platform::Component {
public:
    Handle<SceneObject> row;
    Handle<BenchCell> left;
    float height = 0.0f;
    int column = 0;
};

// The downward side of the links: a row lists its cells while each cell points back at its row, so
// the tree holds reference cycles as well as parent and child.
class BenchRow : public platform::Component {
public:
    std::vector<Handle<BenchCell>> cells;
    Handle<SceneObject> board;
};

constexpr int kRows = 20;
constexpr int kColumns = 10;

// Runs once per call of a benchmark function, so the same two types reach the global registry
// repeatedly within one process.
void registerBenchTypes() {
    auto& registry = platform::TypeRegistry::global();
    registry.component<BenchCell>("BenchCell")
        .field("row", &BenchCell::row)
        .field("left", &BenchCell::left)
        .field("height", &BenchCell::height)
        .field("column", &BenchCell::column);
    registry.component<BenchRow>("BenchRow")
        .field("cells", &BenchRow::cells)
        .field("board", &BenchRow::board);
}

// A board of kRows rows of kColumns cells; every cell has a cell component that refers to
// its row and its left neighbour, and a collider; every row lists its cells.
std::shared_ptr<platform::Template> makeBoard() {
    auto board = std::make_shared<platform::Template>("bench/Board");
    SceneObject& root = board->root();
    for (int r = 0; r < kRows; ++r) {
        SceneObject& row = root.adoptChild(SceneObject::createDetached("Row"));
        // Positions are local: row 3 sits at z = 3 and its cell 4 at x = 4 within that row.
        row.transform().setLocalPosition({0, 0, static_cast<float>(r)});
        auto& rowComponent = row.addComponent<BenchRow>();
        rowComponent.board = &root;
        // Reset for each row, so the cell in column 0 has a null left neighbour and no link
        // crosses rows.
        BenchCell* previous = nullptr;
        for (int c = 0; c < kColumns; ++c) {
            SceneObject& cell = row.adoptChild(SceneObject::createDetached("Cell"));
            cell.setTag("GridUnit");
            cell.transform().setLocalPosition({static_cast<float>(c), 0, 0});
            auto& cellComponent = cell.addComponent<BenchCell>();
            cellComponent.row = &row;
            cellComponent.left = previous;
            cellComponent.height = 0.5f * static_cast<float>(c);
            cellComponent.column = c;
            cell.addComponent<platform::BoxCollider>();
            rowComponent.cells.emplace_back(&cellComponent);
            previous = &cellComponent;
        }
    }
    return board;
}

// The board has to be self-contained: a request for another template or asset throws, which keeps
// file loading out of the timings.
struct NoContent final : platform::ContentLoader {
    std::shared_ptr<const platform::Template> loadTemplate(std::string_view name) override {
        throw platform::ContentNameError("no template " + std::string(name));
    }
    std::shared_ptr<const platform::Asset> loadAsset(std::string_view name) override {
        throw platform::ContentNameError("no asset " + std::string(name));
    }
};

// The root, 20 rows and 200 cells make 221 scene objects; components are not counted, so item
// rates are per object.
constexpr int kObjects = 1 + kRows + kRows * kColumns;

void BM_InstantiateBoardTemplate(benchmark::State& state) {
    platform::World world;  // registers the engine's collider type
    registerBenchTypes();
    const auto board = makeBoard();
    for (auto _ : state) {
        SceneObject& copy = world.instantiate(board->root());
        benchmark::DoNotOptimize(&copy);
        // Only the instantiation is timed. Destroying the copy on every pass keeps the world from
        // growing by 221 objects each time.
        state.PauseTiming();
        world.destroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_InstantiateBoardTemplate);

void BM_CopyBoardTreeDetached(benchmark::State& state) {
    platform::World world;
    registerBenchTypes();
    const auto board = makeBoard();
    for (auto _ : state) {
        // The result is local to the pass, so its destruction is timed along with the copy.
        auto copy = platform::copyTree(board->root());
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyBoardTreeDetached);

void BM_ReadBoardTemplateFromJsonText(benchmark::State& state) {
    platform::World world;
    registerBenchTypes();
    // The text is made once, before the loop, so writing is not part of the reading time.
    const std::string text = platform::writeTemplate(*makeBoard()).dump();
    NoContent loader;
    for (auto _ : state) {
        // Parsing and building both happen on each pass, and the finished tree is released within
        // it too.
        auto root =
            platform::readTemplateRoot(platform::parseContentJson(text, "bench"), "bench", loader);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadBoardTemplateFromJsonText);

// The same text through the plain parser, without the content checks: the parser's share.
void BM_ParseBoardJsonPlain(benchmark::State& state) {
    platform::World world;
    registerBenchTypes();
    const std::string text = platform::writeTemplate(*makeBoard()).dump();
    for (auto _ : state) {
        platform::Json document = platform::Json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseBoardJsonPlain);

void BM_BuildBoardTemplateFromParsedJson(benchmark::State& state) {
    platform::World world;
    registerBenchTypes();
    // Comes straight from the writer without passing through text, and every pass reads the same
    // document, so no parsing is timed.
    const platform::Json document = platform::writeTemplate(*makeBoard());
    NoContent loader;
    for (auto _ : state) {
        auto root = platform::readTemplateRoot(document, "bench", loader);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BuildBoardTemplateFromParsedJson);

void BM_WriteBoardTemplate(benchmark::State& state) {
    platform::World world;
    registerBenchTypes();
    const auto board = makeBoard();
    for (auto _ : state) {
        // Stops at the JSON document; turning it into text with dump is not included.
        platform::Json document = platform::writeTemplate(*board);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WriteBoardTemplate);

}  // namespace
