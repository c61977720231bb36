#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Store.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStore;
using platform::LogCapture;
using platform::LogLevel;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FileStoreTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    fs::path path = folder / "progress.json";
};

TEST_F(FileStoreTest, AMissingFileIsAnEmptyStoreAndIsNotCreatedByReading) {
    LogCapture log;
    FileStore store(path);
    EXPECT_EQ(store.find("Brevant_CurrentLevel"), std::nullopt);
    EXPECT_EQ(store.getInt("Brevant_CurrentLevel", 0), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FileStoreTest, EveryWriteLeavesACompleteJsonFileAndNoTemporary) {
    FileStore store(path);
    const std::vector<std::pair<std::string, std::int32_t>> writes{
        {"Brevant_CurrentLevel", 1}, {"Brevant_TotalScore", 100}, {"Brevant_CurrentLevel", 2}};
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : writes) {
        store.set(key, value);
        expected[key] = value;
        const auto onDisk = nlohmann::json::parse(readFile(path), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded()) << "torn file after writing " << key;
        EXPECT_EQ(onDisk, expected);
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"});
    }

    store.remove("Brevant_TotalScore");
    expected.erase("Brevant_TotalScore");
    EXPECT_EQ(nlohmann::json::parse(readFile(path)), expected);
}

TEST_F(FileStoreTest, AWriteCreatesMissingFolders) {
    const fs::path nested = folder / "a" / "b" / "progress.json";
    FileStore(nested).set("k", 5);
    EXPECT_EQ(FileStore(nested).find("k"), 5);
}

TEST_F(FileStoreTest, ATemporaryLeftByAnInterruptedWriteIsIgnoredAndReplaced) {
    FileStore(path).set("k", 1);
    fs::path leftover = path;
    leftover += ".tmp";
    writeFile(leftover, "{\"k\": 9");

    FileStore store(path);
    EXPECT_EQ(store.find("k"), 1);
    store.set("k", 2);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"});
    EXPECT_EQ(FileStore(path).find("k"), 2);
}

TEST_F(FileStoreTest, ACorruptFileWarnsReadsAsMissingAndIsReplacedByTheNextWrite) {
    const std::vector<std::string> corrupt{
        "{\"Brevant_CurrentLevel\": 3", "", "not json at all", "[1, 2, 3]", "42",
        "\"Brevant_CurrentLevel\""};
    for (const auto& text : corrupt) {
        SCOPED_TRACE("file: " + text);
        writeFile(path, text);
        LogCapture log;
        FileStore store(path);

        EXPECT_EQ(store.find("Brevant_CurrentLevel"), std::nullopt);
        const auto warnings = log.messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
        EXPECT_EQ(readFile(path), text) << "reading must not touch the file";

        store.set("Brevant_TotalScore", 50);
        const auto onDisk = nlohmann::json::parse(readFile(path), nullptr, false);
        EXPECT_EQ(onDisk, (nlohmann::json{{"Brevant_TotalScore", 50}}));
        EXPECT_TRUE(log.messages(LogLevel::Error).empty());
    }
}

TEST_F(FileStoreTest, AnUnreadableFileWarnsAndAFailedWriteKeepsTheValueForThisRun) {
    fs::create_directory(path);  // something is in the way that is not a file
    LogCapture log;
    FileStore store(path);
    EXPECT_EQ(store.find("k"), std::nullopt);
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);

    store.set("k", 4);
    EXPECT_EQ(store.find("k"), 4);
    EXPECT_EQ(log.messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"})
        << "the temporary must be cleaned up";
}

TEST_F(FileStoreTest, AValueThatIsNotA32BitIntegerReadsAsMissing) {
    const std::vector<std::string> bad{"2147483648",
                                       "-2147483649",
                                       "18446744073709551615",
                                       "9223372036854775808",
                                       "1.5",
                                       "1e3",
                                       "\"7\"",
                                       "true",
                                       "null",
                                       "[1]",
                                       "{}"};
    for (const auto& value : bad) {
        SCOPED_TRACE("value: " + value);
        writeFile(path, "{\"bad\": " + value + ", \"low\": -2147483648, \"high\": 2147483647}");
        LogCapture log;
        FileStore store(path);
        EXPECT_EQ(store.find("bad"), std::nullopt);
        EXPECT_EQ(store.find("low"), INT32_MIN) << "a good neighbour is lost";
        EXPECT_EQ(store.find("high"), INT32_MAX) << "a good neighbour is lost";
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
    }
}

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

struct EnvCase {
    const char* xdgDataHome;
    const char* home;
    const char* storeOverride;
    fs::path dataDirectory;  // empty: under the current folder
    fs::path storePath;      // empty: progress.json in the data folder
};

TEST(StorePathTest, FollowsXdgDataHomeHomeAndTheOverride) {
    const std::vector<EnvCase> cases{
        {"/xdg/data", "/home/ana", nullptr, "/xdg/data/skystack", {}},
        {nullptr, "/home/ana", nullptr, "/home/ana/.local/share/skystack", {}},
        {"", "/home/ana", nullptr, "/home/ana/.local/share/skystack", {}},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data", "/home/ana", nullptr, "/home/ana/.local/share/skystack", {}},
        {"/xdg/data", "/home/ana", "/tmp/elsewhere.json", "/xdg/data/skystack",
         "/tmp/elsewhere.json"},
        {nullptr, "/home/ana", "", "/home/ana/.local/share/skystack", {}},
        {nullptr, nullptr, nullptr, {}, {}},
        {nullptr, "", nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
                     << " HOME=" << (c.home ? c.home : "(unset)")
                     << " SKYSTACK_STORE=" << (c.storeOverride ? c.storeOverride : "(unset)"));
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedEnv home("HOME", c.home);
        const ScopedEnv store("SKYSTACK_STORE", c.storeOverride);

        const fs::path data = platform::userDataDirectory();
        if (c.dataDirectory.empty()) {
            EXPECT_EQ(data.parent_path(), fs::current_path());
        } else {
            EXPECT_EQ(data, c.dataDirectory);
        }
        const fs::path expectedStore = c.storePath.empty() ? data / "progress.json" : c.storePath;
        EXPECT_EQ(platform::defaultStorePath(), expectedStore);
    }
}

}  // namespace
