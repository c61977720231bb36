/*
 * Checks where progress and analytics files go for different environment variables, and which
 * store folders are accepted or created. Each table row sets four variables through scoped guards,
 * asks for the paths and restores the environment before the next row. The environment belongs to
 * the whole process, so these tests must not run beside other threads that read or change it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/UserDataFolder.h"
#include "support/TempFolder.h"

namespace {

using namespace host;

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. A null value clears the variable, while an empty string sets it to
    // nothing.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed rather than restored as "".
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // A copy would restore the old value a second time, at the end of some other scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsXdgDataHomeHomeAndTheVariables) {
    // In the inputs nullptr stands for an unset variable and "" for one set to nothing; the
    // expected paths are the same for both.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* storeVariable;
        const char* analyticsVariable;
        fs::path dataDirectory;  // empty: under the current folder
        std::optional<fs::path> namedStore;
        fs::path analytics;  // for the store /s/p.json
    };
    // An absolute XDG_DATA_HOME wins over HOME, and without either the data goes under the current
    // folder. The two SKYSTACK variables name single files and leave the data directory as it was.
    const std::vector<Case> cases{
        {"/xdg/data",
         "/home/ana",
         nullptr,
         nullptr,
         "/xdg/data/skystack",
         {},
         "/s/analytics.jsonl"},
        {nullptr,
         "/home/ana",
         nullptr,
         nullptr,
         "/home/ana/.local/share/skystack",
         {},
         "/s/analytics.jsonl"},
        {"",
         "/home/ana",
         nullptr,
         nullptr,
         "/home/ana/.local/share/skystack",
         {},
         "/s/analytics.jsonl"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data",
         "/home/ana",
         nullptr,
         nullptr,
         "/home/ana/.local/share/skystack",
         {},
         "/s/analytics.jsonl"},
        {"/xdg/data", "/home/ana", "/tmp/elsewhere.json", "/tmp/a.jsonl", "/xdg/data/skystack",
         "/tmp/elsewhere.json", "/tmp/a.jsonl"},
        {nullptr, "/home/ana", "", "", "/home/ana/.local/share/skystack", {}, "/s/analytics.jsonl"},
        {nullptr, nullptr, nullptr, nullptr, {}, {}, "/s/analytics.jsonl"},
        {nullptr, "", nullptr, nullptr, {}, {}, "/s/analytics.jsonl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
                     << " HOME=" << (c.home ? c.home : "(unset)")
                     << " SKYSTACK_STORE=" << (c.storeVariable ? c.storeVariable : "(unset)"));
        // The guards last for one pass and are undone in reverse order at its end, so no row sees
        // the values of another.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedEnv home("HOME", c.home);
        const ScopedEnv store("SKYSTACK_STORE", c.storeVariable);
        const ScopedEnv analytics("SKYSTACK_ANALYTICS", c.analyticsVariable);

        const fs::path data = userDataDirectory();
        if (c.dataDirectory.empty()) {
            // Only the parent is compared, which leaves the folder's own name open.
            EXPECT_EQ(data.parent_path(), fs::current_path());
        } else {
            EXPECT_EQ(data, c.dataDirectory);
        }
        // The default ignores SKYSTACK_STORE; the named store is a separate answer, empty when the
        // variable is unset or empty.
        EXPECT_EQ(defaultStorePath(), data / "progress.json");
        EXPECT_EQ(storePathFromEnvironment(), c.namedStore);
        EXPECT_EQ(analyticsPathBeside("/s/p.json"), c.analytics);
    }
}

TEST(UserDataFolder, ANamedStoreNeedsAFolderThatExists) {
    const testing_support::TempFolder folder;
    const auto file = folder.write("file", "x");
    // The store file need not exist yet, only the folder that holds it.
    EXPECT_EQ(storeFolderProblem(folder / "p.json"), std::nullopt);
    EXPECT_EQ(storeFolderProblem("p.json"), std::nullopt) << "the current folder";
    EXPECT_EQ(storeFolderProblem(folder / "no" / "p.json"),
              "the folder " + (folder / "no").string() + " does not exist");
    // The parent exists but is a regular file, which gets a message of its own.
    EXPECT_EQ(storeFolderProblem(file / "p.json"), file.string() + " is not a folder");

    // Neither "a" nor "b" exists, so more than one level has to be created.
    const fs::path deep = folder / "a" / "b" / "progress.json";
    makeDefaultStoreFolder(deep);
    EXPECT_TRUE(fs::is_directory(deep.parent_path())) << "only the default folder is made";
}

}  // namespace
