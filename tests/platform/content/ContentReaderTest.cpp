/*
 * Checks what good content turns into: objects, components, references, template copies and shared
 * assets. Nearly everything is read from the fixture folder through a ContentLibrary, and the
 * expected values mirror the Board scene, the pieces/Tower template and the levels/Level1 asset,
 * so a change to those files needs a matching change here. Identity matters as much as value:
 * addresses are compared to tell a shared template from a fresh copy. The last test drives the
 * reading functions directly, with JSON from memory and a loader that has nothing to offer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentTestTypes.h"

namespace {

using contenttest::Shade;
using contenttest::TestLinker;
using contenttest::TestSettings;
using contenttest::TestSpinner;
using platform::SceneObject;
using platform::Vec3;

class ContentReaderTest : public ::testing::Test {
protected:
    void SetUp() override { contenttest::registerContentTestTypes(); }
    // Constructed before SetUp registers the types, which works because files are read only in the
    // test bodies. Each test gets a new library, so no test depends on what another has loaded.
    platform::ContentLibrary library{contenttest::fixtureContent()};
};

// Compares with a tolerance because angles recovered from a rotation carry rounding errors. A
// mismatch is reported at these lines, not at the caller's.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ContentReaderTest, BuildsNestedObjectsWithTheirPlacementComponentsAndReferences) {
    const auto roots = library.buildScene("Board");
    // Sizes are asserted before indexing, so a changed fixture stops the test instead of reading
    // past the end.
    ASSERT_EQ(roots.size(), 2u);
    const SceneObject& board = *roots[0];
    EXPECT_EQ(board.name(), "Board");
    EXPECT_EQ(board.tag(), "Grid");
    // Building a scene does not place it in a world; the roots are handed back unattached.
    EXPECT_EQ(board.world(), nullptr);
    EXPECT_FALSE(board.survivesSceneLoads());
    EXPECT_TRUE(roots[1]->survivesSceneLoads());
    expectNear(board.transform().localPosition(), {0, 1.5f, -2});
    expectNear(board.transform().localEulerAngles(), {0, 90, 0});

    ASSERT_EQ(board.childCount(), 2u);
    const SceneObject& row = board.child(0);
    expectNear(row.transform().localScale(), {2, 1, 1});
    ASSERT_EQ(row.childCount(), 1u);
    const SceneObject& cell = row.child(0);
    EXPECT_FALSE(cell.activeSelf());

    const auto* spinner = cell.getComponent<TestSpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->enabled());
    // Follows from the component's own flag alone, although the cell is inactive as well.
    EXPECT_FALSE(spinner->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->turns, -3);
    EXPECT_TRUE(spinner->clockwise);
    EXPECT_EQ(spinner->label, "spin");
    EXPECT_EQ(spinner->axis, (Vec3{0, 0, 1}));
    expectNear(spinner->tilt.eulerDegrees(), {0, 0, 45});
    EXPECT_FLOAT_EQ(spinner->tint.r, 1.0f);
    // A channel of 128 out of 255 becomes about 0.502, not exactly one half.
    EXPECT_FLOAT_EQ(spinner->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(spinner->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(spinner->tint.a, 1.0f);
    EXPECT_EQ(spinner->shade, Shade::Dark);
    EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2, 3}));

    // The field's type decides what a reference means: the object, or its component.
    const auto* linker = board.getComponent<TestLinker>();
    ASSERT_NE(linker, nullptr);
    // Compares addresses: the handle must point at the object built in this scene, not at an equal
    // one.
    EXPECT_EQ(linker->target.get(), &cell);
    EXPECT_EQ(linker->spinner.get(), spinner);
    const SceneObject& tower = board.child(1);
    ASSERT_EQ(linker->chain.size(), 3u);
    EXPECT_EQ(linker->chain[0].get(), &row);
    // A null entry keeps its slot in the list, so the references after it do not move up.
    EXPECT_EQ(linker->chain[1].get(), nullptr);
    EXPECT_EQ(linker->chain[2].get(), &tower);

    ASSERT_TRUE(linker->spawn);
    EXPECT_EQ(linker->spawn.get()->name(), "pieces/Tower");
    EXPECT_EQ(linker->spinnerTemplate.shared(), linker->spawn.shared());  // read once, shared
    ASSERT_NE(linker->settings, nullptr);
    EXPECT_EQ(linker->settings->assetName(), "levels/Level1");
    EXPECT_EQ(linker->settings->level, 1);
    EXPECT_EQ(linker->settings->sceneName, "Board");
    EXPECT_EQ(linker->settings->levelTemplate.shared(), linker->spawn.shared());
    EXPECT_EQ(linker->settings->next, nullptr);
}

TEST_F(ContentReaderTest, AnInstanceIsADeepCopyOfTheTemplatePlacedByTheEntry) {
    const auto roots = library.buildScene("Board");
    const SceneObject& tower = roots[0]->child(1);
    EXPECT_EQ(tower.name(), "Tower A");
    // The template's root stands at (0, 0, 7) and the entry at (3, 0, 0). The result has z 0, so
    // the position is replaced; adding the two would have given (3, 0, 7).
    expectNear(tower.transform().localPosition(), {3, 0, 0});  // the entry's, not the template's
    ASSERT_EQ(tower.childCount(), 1u);
    const SceneObject& top = tower.child(0).child(0);
    EXPECT_EQ(top.tag(), "Roof");

    const auto source = library.loadTemplate("pieces/Tower");
    EXPECT_EQ(source->root().name(), "Tower");
    expectNear(source->root().transform().localPosition(), {0, 0, 7});
    // The same place in the tree must be a different object, or changing one instance would change
    // the template.
    EXPECT_NE(&top, &source->root().child(0).child(0));

    // References inside the template point into this copy, not into the template.
    const auto* linker = tower.getComponent<TestLinker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->target.get(), &top);
    // The spinner reference resolves to the component on the copied root, again by address.
    EXPECT_EQ(linker->spinner.get(), tower.getComponent<TestSpinner>());
    EXPECT_EQ(tower.getComponent<TestSpinner>()->label, "base");
}

TEST_F(ContentReaderTest, TemplatesAndAssetsAreReadOnceAndScenesAreBuiltAnew) {
    const auto first = library.loadTemplate("pieces/Tower");
    // Equality of shared pointers means the very same template object, not one with equal content.
    EXPECT_EQ(library.loadTemplate("pieces/Tower"), first);
    EXPECT_EQ(library.loadAsset("levels/Level1"), library.loadAsset("levels/Level1"));

    const auto a = library.buildScene("Board");
    const auto b = library.buildScene("Board");
    // Both scenes are still held, so different addresses prove that they are separate objects.
    EXPECT_NE(a[0].get(), b[0].get());
    // The scene's prefab field receives the template that was loaded by name before the scene was
    // built.
    EXPECT_EQ(a[0]->getComponent<TestLinker>()->spawn.shared(), first);
}

TEST_F(ContentReaderTest, ReadsFromMemoryWithAnyLoader) {
    // Throws for every name, so the first two reads below succeed only if content without
    // references never asks the loader for anything.
    struct NoContent : platform::ContentLoader {
        std::shared_ptr<const platform::Template> loadTemplate(std::string_view name) override {
            throw platform::ContentNameError("no template " + std::string(name));
        }
        std::shared_ptr<const platform::Asset> loadAsset(std::string_view name) override {
            throw platform::ContentNameError("no asset " + std::string(name));
        }
    } loader;
    const auto root = platform::readTemplateRoot(
        platform::Json::parse(R"({"root": {"name": "Solo", "children": [{"name": "Kid"}]}})"),
        "memory", loader);
    EXPECT_EQ(root->name(), "Solo");
    EXPECT_EQ(root->child(0).name(), "Kid");

    const auto asset = platform::readAsset(
        platform::Json::parse(R"({"type": "TestSettings", "level": 4})"), "memory", loader);
    // The cast to a reference throws if the asset has another type, which fails the test.
    EXPECT_EQ(dynamic_cast<const TestSettings&>(*asset).level, 4);

    try {
        platform::readAsset(
            platform::Json::parse(R"({"type": "TestSettings", "next": {"asset": "x"}})"), "memory",
            loader);
        FAIL() << "expected a ContentError";
    } catch (const platform::ContentError& e) {
        // The loader knows only the name. The reader must put the source label and the path of the
        // field in front of the loader's own text.
        EXPECT_STREQ(e.what(), "memory at /next: no asset x");
    }
}

}  // namespace
