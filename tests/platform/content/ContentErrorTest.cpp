/*
 * Checks that content which cannot be loaded fails with a message naming the file, the path inside
 * it and the fault. A table of broken scenes drives one parameterized test: each case is written
 * to a scratch folder beside two templates, built through a fresh ContentLibrary, and its message
 * is searched for two fragments. The scene is then replaced with a good one and built again by the
 * same library, which shows that a failure leaves it usable. A separate test breaks the second of
 * two objects and checks that no hook ran for the first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestTypes.h"

namespace {

using contenttest::hookLog;
using contenttest::ScratchContent;

// The what text serves both as the label in failure output and as the source of the generated test
// name, so its letters and digits alone must tell it apart from the other cases. The place and
// problem texts are searched for as substrings of the message, not compared whole.
struct BadScene {
    const char* what;
    std::string text;
    std::string place;    // where the message must say the fault is
    std::string problem;  // what it must say is wrong
};

// Each scene is scenes/Bad.json in a folder that also holds the templates below.
const std::vector<BadScene>& badScenes() {
    static const std::vector<BadScene> cases = {
        {"not JSON", "{\n  \"objects\": [\n    {\"name\": \"a\",,}\n  ]\n}",
         "scenes/Bad.json:", "not valid JSON at line 3, column 18"},
        {"not JSON at the end", R"({"objects": [)",
         "scenes/Bad.json:", "not valid JSON at line 1, column 14: syntax error"},
        {"a key twice", R"({"objects": [{"name": "a"}, {"name": "a", "tag": "x", "name": "b"}]})",
         "scenes/Bad.json at /objects/1:", "the key \"name\" appears twice in this object"},
        {"not an object", "[]", "scenes/Bad.json:", R"(expected {"objects": [...]}, found [])"},
        {"no objects key", "{}", "scenes/Bad.json:", "missing the required key \"objects\""},
        {"unknown top key", R"({"objects": [], "extra": 1})",
         "scenes/Bad.json at /extra:", "unknown key \"extra\""},
        {"objects not a list", R"({"objects": {}})",
         "at /objects:", "expected an array of objects"},
        {"object without a name", R"({"objects": [{"tag": "x"}]})",
         "at /objects/0:", "missing the required key \"name\""},
        {"unknown key on an object", R"({"objects": [{"name": "a", "colour": 1}]})",
         "at /objects/0/colour:", "unknown key \"colour\"; an object takes name, id"},
        {"unknown key on an instance", R"({"objects": [{"instance": "Plain", "tag": "x"}]})",
         "at /objects/0/tag:", "unknown key \"tag\"; a template instance takes instance"},
        {"a child surviving loads",
         R"({"objects": [{"name": "a", "children": [{"name": "b", "survivesLoads": true}]}]})",
         "at /objects/0/children/0/survivesLoads:", "only the root objects of a scene"},
        {"unknown component type",
         R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "at /objects/0/components/0/type:", "unknown component type \"Nope\""},
        {"component without a type",
         R"({"objects": [{"name": "a", "components": [{"speed": 1}]}]})",
         "at /objects/0/components/0:", "missing the required key \"type\""},
        {"an asset type as a component",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSettings"}]}]})",
         "at /objects/0/components/0/type:", "is an asset type, not a component type"},
        {"unknown field",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker"}, {"type": "TestSpinner", "sped": 1}]}]})",
         "at /objects/0/components/1/sped:",
         "TestSpinner has no field \"sped\" (its fields: speed"},
        {"wrong value type",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "speed": "fast"}]}]})",
         "at /objects/0/components/0/speed:", "expected a number, found \"fast\""},
        {"wrong type in a list",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "steps": [1, "x"]}]}]})",
         "at /objects/0/components/0/steps/1:", "expected an integer"},
        {"unknown enum name",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "shade": "Pink"}]}]})",
         "at /objects/0/components/0/shade:", "unknown value \"Pink\""},
        {"short position", R"({"objects": [{"name": "a", "position": [1, 2]}]})",
         "at /objects/0/position:", "expected [x, y, z]"},
        {"a number beyond a double",
         "{\"objects\": [{\"name\": \"a\",\n  \"position\": [0, 1e309, 0]}]}", "scenes/Bad.json:",
         "not valid JSON at line 2, column 19: the number 1e309 is out of range"},
        {"a float field beyond a float",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "speed": 1e39}]}]})",
         "at /objects/0/components/0/speed:", "the number 1e+39 is out of range for this field"},
        {"a position beyond a float", R"({"objects": [{"name": "a", "position": [0, -4e38, 0]}]})",
         "at /objects/0/position:", "the number -4e+38 is out of range for this field"},
        {"an integer field beyond 64 bits",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "steps": [18446744073709551616]}]}]})",
         "at /objects/0/components/0/steps/0:", "expected an integer"},
        {"enabled not a flag",
         R"({"objects": [{"name": "a", "components": [{"type": "TestSpinner", "enabled": 1}]}]})",
         "at /objects/0/components/0/enabled:", "expected true or false"},
        {"duplicate id", R"({"objects": [{"name": "a", "id": "x"}, {"name": "b", "id": "x"}]})",
         "at /objects/1/id:", "the id \"x\" is already used at /objects/0"},
        {"dangling reference",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "target": {"ref": "ghost"}}]}]})",
         "at /objects/0/components/0/target:", "no object in this file has the id \"ghost\""},
        {"reference inside a list",
         R"({"objects": [{"name": "a", "id": "a", "components": [{"type": "TestLinker", "chain": [{"ref": "a"}, {"ref": "b"}]}]}]})",
         "at /objects/0/components/0/chain/1:", "no object in this file has the id \"b\""},
        {"reference missing the component",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "spinner": {"ref": "b"}}]}, {"name": "b", "id": "b"}]})",
         "at /objects/0/components/0/spinner:", "the object \"b\" has no component"},
        {"malformed reference",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "target": "b"}]}]})",
         "at /objects/0/components/0/target:", R"(expected {"ref": "object id"} or null)"},
        {"unknown template",
         R"({"objects": [{"name": "a", "children": [{"instance": "pieces/Nope"}]}]})",
         "at /objects/0/children/0/instance:",
         "there is no template \"pieces/Nope\": no file templates/pieces/Nope.json in "},
        {"unsafe template name",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "spawn": {"template": "../Bad"}}]}]})",
         "at /objects/0/components/0/spawn:", "the template name \"../Bad\" cannot be used"},
        {"template without the needed component",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "spinnerTemplate": {"template": "Plain"}}]}]})",
         "at /objects/0/components/0/spinnerTemplate:", "does not carry the component"},
        {"unknown asset",
         R"({"objects": [{"name": "a", "components": [{"type": "TestLinker", "settings": {"asset": "Nope"}}]}]})",
         "at /objects/0/components/0/settings:",
         "there is no asset \"Nope\": no file assets/Nope.json"},
        {"a broken template",
         R"({"objects": [{"name": "a", "children": [{"instance": "Broken"}]}]})",
         "templates/Broken.json at /root/oops:",
         "unknown key \"oops\"; an object takes name, id, tag, active, position, rotation, scale, "
         "components, children (needed by scenes/Bad.json at /objects/0/children/0/instance)"},
    };
    // The table is a function-local static, so the returned reference stays valid after the call.
    return cases;
}

// GoogleTest constructs a new fixture for each case, so each one gets its own empty folder. The
// library is a local of the test body and is gone before the folder is removed.
class ContentErrorTest : public ::testing::TestWithParam<BadScene> {
protected:
    // The hook log is shared by the whole process, so it is cleared here to drop entries from
    // earlier tests.
    void SetUp() override {
        contenttest::registerContentTestTypes();
        hookLog().clear();
        content.write("templates/Plain.json", R"({"root": {"name": "Plain"}})");
        // Valid JSON whose only fault is the key oops, so an error reached through an instance
        // must name this template first and then the scene entry that needed it.
        content.write("templates/Broken.json", R"({"root": {"name": "Broken", "oops": 1}})");
    }
    ScratchContent content;
};

TEST_P(ContentErrorTest, NamesTheFileThePathAndTheFault) {
    const BadScene& bad = GetParam();
    content.write("scenes/Bad.json", bad.text);
    // A new library for each case, so nothing loaded by an earlier case can affect the result.
    platform::ContentLibrary library(content.root());
    try {
        library.buildScene("Bad");
        // FAIL returns from the test body, so the recovery check below is skipped when the broken
        // scene builds without an error.
        FAIL() << "no error for: " << bad.what;
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        // Both checks are non-fatal, so a single run shows whether the place, the problem or both
        // are wrong, each time with the full message.
        EXPECT_NE(message.find(bad.place), std::string::npos) << bad.what << ": " << message;
        EXPECT_NE(message.find(bad.problem), std::string::npos) << bad.what << ": " << message;
    }
    // Once the file is fixed the same library reads it: nothing of the failure stuck.
    content.write("scenes/Bad.json", R"({"objects": [{"instance": "Plain"}]})");
    // The entry gives no name of its own, so the object keeps the template's name, "Plain". Using
    // at() turns an empty result into an exception instead of an invalid access.
    EXPECT_EQ(library.buildScene("Bad").at(0)->name(), "Plain");
}

// Test names may hold only letters, digits and underscores here and must be unique, so the label
// is reduced to its letters and digits: "not JSON" becomes "notJSON". Two labels that differ only
// in spaces or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(BadScenes, ContentErrorTest, ::testing::ValuesIn(badScenes()),
                         [](const auto& param) {
                             std::string name;
                             for (const char c : std::string(param.param.what)) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// A plain TEST does not run the fixture's SetUp, so the registration, the clearing of the log and
// the scratch folder are repeated here. The first object is well formed; the second refers to the
// id "x", which no object has, so the build fails after valid content has already been seen.
TEST(ContentErrorTest, NothingBuiltBeforeTheFaultSurvivesOrRunsAHook) {
    contenttest::registerContentTestTypes();
    hookLog().clear();
    ScratchContent content;
    content.write("scenes/Bad.json", R"({"objects": [
        {"name": "fine", "components": [{"type": "TestHookLog", "label": "fine"}]},
        {"name": "bad", "components": [{"type": "TestHookLog", "label": "bad", "buddy": {"ref": "x"}}]}
    ]})");
    platform::ContentLibrary library(content.root());
    // The log is read only after the throw, so it would also show disable or destroy hooks run
    // while the partly built objects were being discarded.
    EXPECT_THROW(library.buildScene("Bad"), platform::ContentError);
    EXPECT_TRUE(hookLog().empty());  // sanitizer builds also catch anything left behind
}

}  // namespace
