/*
 * Tests how ContentLibrary turns names into files and what it refuses on the way. Malformed names,
 * missing files, links leading outside, reference cycles and faulty asset files must each produce
 * a particular message or exception type. The tests write small folders of their own, or use the
 * fixture folder where cycles are needed, and collect messages through one helper so that many
 * cases fit in a table. Several then load good content with the same library, to show that a
 * refusal does not disturb later loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestTypes.h"

namespace {

using contenttest::ScratchContent;
using platform::ContentLibrary;

// Copies the text out before the exception is destroyed. When nothing is thrown it returns "(no
// error)", so the caller's comparison fails with a readable value. Anything not derived from
// std::exception passes through and fails the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

class ContentLibraryTest : public ::testing::Test {
protected:
    // The registry has to know the test types before a file naming them is loaded; the library
    // itself may be constructed earlier or later.
    void SetUp() override { contenttest::registerContentTestTypes(); }
};

TEST_F(ContentLibraryTest, RefusesNamesThatCouldLeaveTheirFolder) {
    ScratchContent content;
    // These files exist so that a refusal cannot be mistaken for a missing file: joined to the
    // templates folder, "./x", "views/../x" and "views//WinView" would all reach one of them.
    content.write("templates/x.json", R"({"root": {"name": "x"}})");
    content.write("templates/views/WinView.json", R"({"root": {"name": "WinView"}})");
    ContentLibrary library(content.root());
    struct Case {
        std::string name;
        std::string problem;
    };
    // The last name is built with an explicit length of 3, because the constructor taking only a
    // pointer would stop at the NUL and yield "x", a valid name with a file behind it.
    const std::vector<Case> cases = {
        {"", "cannot be empty"},
        {"../x", "it has a \"..\" segment"},
        {"views/../x", "it has a \"..\" segment"},
        {"./x", "it has a \".\" segment"},
        {"/etc/passwd", "it is an absolute path"},
        {"a\\b", "never backslashes"},
        {"views//WinView", "it has an empty folder name"},
        {"views/", "it has an empty folder name"},
        {std::string("x\0y", 3), "NUL"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf([&] { library.loadTemplate(c.name); });
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.name << ": " << message;
        // Asset names must follow the same rules, so each name is tried there too, this time
        // checking the exception type.
        EXPECT_THROW(library.loadAsset(c.name), platform::ContentNameError) << c.name;
    }
    // A single slash between folder names stays allowed, and the refusals above leave the library
    // working.
    EXPECT_EQ(library.loadTemplate("views/WinView")->root().name(), "WinView");
    EXPECT_EQ(library.loadTemplate("x")->name(), "x");
}

TEST_F(ContentLibraryTest, UnknownNamesSayWhatWasAskedForAndWhereItWasLookedFor) {
    ScratchContent content;
    ContentLibrary library(content.root());
    // The folder is taken from the library because the messages below are compared whole and end
    // in its path, which need not be spelled like the one passed in.
    const std::string folder = library.root().string();
    EXPECT_EQ(
        messageOf([&] { library.loadTemplate("views/Nope"); }),
        "there is no template \"views/Nope\": no file templates/views/Nope.json in " + folder);
    EXPECT_EQ(messageOf([&] { library.loadAsset("Nope"); }),
              "there is no asset \"Nope\": no file assets/Nope.json in " + folder);
    // A missing scene must raise SceneError, so a caller can handle it as a failed scene load.
    EXPECT_THROW(library.buildScene("Nope"), platform::SceneError);
    EXPECT_EQ(messageOf([&] { library.buildScene("Nope"); }),
              "there is no scene \"Nope\": no file scenes/Nope.json in " + folder);
    // Scene names are checked as the world checks them: no folders at all.
    EXPECT_THROW(library.buildScene("../Nope"), platform::SceneError);
    EXPECT_THROW(library.buildScene("sub/Nope"), platform::SceneError);
    // A root folder that does not exist is refused by the constructor, before any name is asked
    // for.
    EXPECT_THROW(ContentLibrary(content.root() / "missing"), platform::ContentError);
}

// The name "away/Secret" has no forbidden segment and the file behind the link exists, so the
// refusal can come only from looking at where the path really leads.
TEST_F(ContentLibraryTest, ALinkOutOfTheContentFolderIsRefused) {
    ScratchContent content;
    ScratchContent outside;
    outside.write("Secret.json", R"({"root": {"name": "Secret"}})");
    // The parent folder must exist first, since creating a symlink does not create it. On cleanup
    // remove_all deletes the link itself and does not follow it.
    std::filesystem::create_directories(content.root() / "templates");
    std::filesystem::create_directory_symlink(outside.root(),
                                              content.root() / "templates" / "away");
    ContentLibrary library(content.root());
    const std::string message = messageOf([&] { library.loadTemplate("away/Secret"); });
    EXPECT_NE(message.find("leads out of the content folder"), std::string::npos) << message;
}

// Each chain starts at the requested file and ends where that file comes up again. The last case
// runs from asset to asset to template and back, so one chain has to cover both kinds.
TEST_F(ContentLibraryTest, TemplatesAndAssetsThatNeedThemselvesAreRefusedWithTheChain) {
    ContentLibrary library(contenttest::fixtureContent());
    struct Case {
        // The loads are stored and run later in the loop; they capture the library by reference,
        // which works because it outlives the table.
        std::function<void()> load;
        std::string chain;
    };
    const std::vector<Case> cases = {
        {[&] { library.loadTemplate("cycle/A"); },
         "templates/cycle/A.json -> templates/cycle/B.json -> templates/cycle/A.json"},
        {[&] { library.loadTemplate("cycle/B"); },
         "templates/cycle/B.json -> templates/cycle/A.json -> templates/cycle/B.json"},
        {[&] { library.loadTemplate("cycle/Self"); },
         "templates/cycle/Self.json -> templates/cycle/Self.json"},
        {[&] { library.loadAsset("loop/First"); },
         "assets/loop/First.json -> assets/loop/Second.json -> templates/cycle/UsesFirst.json -> "
         "assets/loop/First.json"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.load);
        EXPECT_NE(message.find("needs itself: " + c.chain), std::string::npos) << message;
    }
    // The same library goes on reading good content after the refusals.
    EXPECT_EQ(library.loadTemplate("pieces/Tower")->root().name(), "Tower");
    // Asking again must fail again: the earlier refusal must not leave a half-read template that a
    // second request would receive.
    EXPECT_THROW(library.loadTemplate("cycle/A"), platform::ContentError);
}

TEST_F(ContentLibraryTest, CycleErrorsPointAtTheReferenceThatClosesTheLoop) {
    ContentLibrary library(contenttest::fixtureContent());
    const std::string message = messageOf([&] { library.loadTemplate("cycle/A"); });
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    // Loading A leads through its first child to B, whose nested child names A again; the message
    // must begin with that entry in B, followed by the place in A that needed B.
    EXPECT_EQ(message.rfind("templates/cycle/B.json at /root/children/0/children/0/instance: ", 0),
              0u)
        << message;
    EXPECT_NE(message.find("(needed by templates/cycle/A.json at /root/children/0/instance)"),
              std::string::npos)
        << message;
}

// Each file holds one fault, and the message must start with the expected text, though more may
// follow. A missing key is reported at the object that lacks it, hence no path for Untyped, while
// a wrong key is reported at its own path. In NoRoot the unknown key is reported rather than the
// absent root.
TEST_F(ContentLibraryTest, AssetFilesAreCheckedLikeScenes) {
    ScratchContent content;
    content.write("assets/Component.json", R"({"type": "TestSpinner"})");
    content.write("assets/Unknown.json", R"({"type": "Nope"})");
    content.write("assets/Untyped.json", R"({"level": 1})");
    content.write("assets/BadField.json", R"({"type": "TestSettings", "levle": 1})");
    content.write("assets/Ref.json", R"({"type": "TestSettings", "next": {"ref": "x"}})");
    content.write("templates/NoRoot.json", R"({"root2": {}})");
    ContentLibrary library(content.root());
    struct Case {
        std::function<void()> load;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { library.loadAsset("Component"); },
         "assets/Component.json at /type: \"TestSpinner\" is a component type, not an asset type"},
        {[&] { library.loadAsset("Unknown"); },
         "assets/Unknown.json at /type: unknown asset type \"Nope\""},
        {[&] { library.loadAsset("Untyped"); },
         "assets/Untyped.json: missing the required key \"type\""},
        {[&] { library.loadAsset("BadField"); },
         "assets/BadField.json at /levle: TestSettings has no field \"levle\""},
        {[&] { library.loadAsset("Ref"); },
         "assets/Ref.json at /next: expected {\"asset\": \"name\"} or null"},
        {[&] { library.loadTemplate("NoRoot"); },
         "templates/NoRoot.json at /root2: unknown key \"root2\""},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.load);
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
    }
}

}  // namespace
