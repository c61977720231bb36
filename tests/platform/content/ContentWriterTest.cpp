/*
 * Checks that content survives being written and read again, and that the written form stays
 * minimal. Trees come from the fixture library or are built live in a World, go through the
 * writers to Json, and are then compared with literal Json or read back into new objects. The
 * library plays both parts: it supplies the originals and resolves template and asset references
 * when the written form is read.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/ContentWriter.h"

namespace {

using contenttest::TestLinker;
using contenttest::TestSpinner;
using platform::Json;
using platform::SceneObject;

// The library member is constructed before SetUp runs, so the types are registered before a test's
// first build or load, but not before the library itself exists.
class ContentWriterTest : public ::testing::Test {
protected:
    void SetUp() override { contenttest::registerContentTestTypes(); }
    platform::ContentLibrary library{contenttest::fixtureContent()};
};

// Compares two trees object by object; field values are compared in their written form.
void expectSameTree(const SceneObject& a, const SceneObject& b, const std::string& where) {
    EXPECT_EQ(a.name(), b.name()) << where;
    EXPECT_EQ(a.tag(), b.tag()) << where;
    EXPECT_EQ(a.activeSelf(), b.activeSelf()) << where;
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition()) << where;
    EXPECT_EQ(a.transform().localScale(), b.transform().localScale()) << where;
    // Rotations are compared by the angle between them, because a quaternion and its negative are
    // the same rotation and their numbers may be rounded on the way through text.
    EXPECT_LT(platform::angleBetween(a.transform().localRotation(), b.transform().localRotation()),
              0.01f)
        << where;
    // A size mismatch returns from this call at once, which keeps the index below valid for both
    // trees. The caller goes on with its next object.
    ASSERT_EQ(a.components().size(), b.components().size()) << where;
    for (std::size_t i = 0; i < a.components().size(); ++i) {
        EXPECT_EQ(a.components()[i]->typeName(), b.components()[i]->typeName()) << where;
        EXPECT_EQ(a.components()[i]->enabled(), b.components()[i]->enabled()) << where;
    }
    ASSERT_EQ(a.childCount(), b.childCount()) << where;
    for (std::size_t i = 0; i < a.childCount(); ++i) {
        // The path grows with the depth, so a mismatch at the bottom of the tower template would
        // read ".../Tower/Floor/Top".
        expectSameTree(a.child(i), b.child(i), where + "/" + a.child(i).name());
    }
}

TEST_F(ContentWriterTest, AReadSceneWrittenAndReadAgainIsTheSameScene) {
    const auto first = library.buildScene("Board");
    const Json written = platform::writeScene(first);
    // Going through dumped text, not straight from the Json value, puts number formatting and
    // parsing into the round trip too.
    const auto second = platform::readScene(
        platform::parseContentJson(written.dump(2), "dump.json"), "dump.json", library);

    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        expectSameTree(*first[i], *second[i], first[i]->name());
        EXPECT_EQ(first[i]->survivesSceneLoads(), second[i]->survivesSceneLoads());
    }
    // Writing the second scene again covers the component field values, which expectSameTree does
    // not look at.
    EXPECT_EQ(platform::writeScene(second), written);

    // References land on the matching objects of the new tree, not on the old one.
    const SceneObject& board = *second[0];
    const auto* linker = board.getComponent<TestLinker>();
    const SceneObject& cell = board.child(0).child(0);
    EXPECT_EQ(linker->target.get(), &cell);
    EXPECT_EQ(linker->spinner.get(), cell.getComponent<TestSpinner>());
    EXPECT_EQ(linker->chain[2].get(), &board.child(1));
    const auto* towerLinker = board.child(1).getComponent<TestLinker>();
    EXPECT_EQ(towerLinker->target.get(), &board.child(1).child(0).child(0));
    // These two references leave the scene and point into the library, so they must equal what the
    // library returns for the same path. A copy made for each read would fail here.
    EXPECT_EQ(linker->spawn.shared(), library.loadTemplate("pieces/Tower"));
    EXPECT_EQ(linker->settings, library.loadAsset("levels/Level1"));
}

TEST_F(ContentWriterTest, WritesOnlyWhatDiffersFromDefaultsAndIdsOnlyWhereReferenced) {
    const Json written = platform::writeTemplate(*library.loadTemplate("pieces/Tower"));
    // The linker refers to Top and Tower, so those two carry an id, while Floor has none. Leaving
    // out defaults applies to object properties such as Floor's position; component fields are
    // written even when zero, empty or null.
    const Json expected = Json::parse(R"({"root": {
        "name": "Tower", "id": "Tower", "position": [0, 0, 7],
        "components": [
            {"type": "TestSpinner", "speed": 1, "turns": 0, "clockwise": false, "label": "base",
             "axis": [0, 0, 0], "tilt": [0, 0, 0], "tint": [0, 0, 0, 1], "shade": "Light",
             "steps": []},
            {"type": "TestLinker", "target": {"ref": "Top"}, "spinner": {"ref": "Tower"},
             "chain": [], "spawn": null, "spinnerTemplate": null, "settings": null}
        ],
        "children": [{"name": "Floor", "children": [{"name": "Top", "id": "Top", "tag": "Roof"}]}]
    }})");
    EXPECT_EQ(written, expected) << written.dump(2);
}

TEST_F(ContentWriterTest, ALiveTreeIsWrittenWithOutsideReferencesAsNullAndUniqueIds) {
    platform::World world;
    // It shares its name with the two children but lies outside the written root, so it must not
    // use up an id: the first child still gets "Cell" and the second "Cell-2".
    SceneObject& outside = world.createObject("Cell");
    SceneObject& root = world.createObject("Root");
    SceneObject& a = world.createObject("Cell", &root);
    SceneObject& b = world.createObject("Cell", &root);
    b.transform().setLocalPosition({0.1f, 0, 0});
    auto& linker = root.addComponent<TestLinker>();
    linker.chain = {&a, &b, &outside};
    linker.target = &outside;
    linker.setEnabled(false);

    const Json written = platform::writeTemplate(root);
    EXPECT_EQ(written["root"]["components"][0]["chain"],
              Json::parse(R"([{"ref": "Cell"}, {"ref": "Cell-2"}, null])"));
    EXPECT_EQ(written["root"]["components"][0]["target"], nullptr);
    EXPECT_EQ(written["root"]["components"][0]["enabled"], false);
    // The text is compared because 0.1f widened to double would print as 0.10000000149011612; the
    // writer has to give the short form.
    EXPECT_EQ(written["root"]["children"][1]["position"].dump(), "[0.1,0.0,0.0]");

    const auto reread = platform::readTemplateRoot(written, "dump.json", library);
    const auto* copy = reread->getComponent<TestLinker>();
    ASSERT_EQ(copy->chain.size(), 3u);
    EXPECT_EQ(copy->chain[0].get(), &reread->child(0));
    EXPECT_EQ(copy->chain[1].get(), &reread->child(1));
    EXPECT_EQ(copy->chain[2].get(), nullptr);
    EXPECT_FALSE(copy->enabled());
    // Exact equality: the short decimal must parse back to the very same float.
    EXPECT_EQ(reread->child(1).transform().localPosition().x, 0.1f);
}

TEST_F(ContentWriterTest, AnAssetIsWrittenWithItsTypeAndFields) {
    // The level's template is written as a path, not by content, and an unset asset reference as
    // null.
    const Json written = platform::writeAsset(*library.loadAsset("levels/Level1"));
    EXPECT_EQ(written, Json::parse(R"({"type": "TestSettings", "level": 1, "sceneName": "Board",
                                       "levelTemplate": {"template": "pieces/Tower"}, "next": null})"));
}

}  // namespace
