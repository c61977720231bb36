/*
 * Runs FileStore against real files and compares the values it returns with the JSON on disk and
 * the messages it logs. The fixture supplies a fresh folder and a store path, while helpers write
 * prepared files, list what is left and find a file that was moved aside. Captures open just
 * before the step whose messages are counted. Forked children act as other copies of the game, as
 * writers killed during a save and as an unprivileged user. Their memory is separate, so they
 * report through files, exit codes, a pipe or returned text.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Store.h"
#include "support/ForkedChild.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStore;
using platform::LogCapture;
using platform::LogLevel;
using testing_support::inChildProcess;
using testing_support::readFile;

// The store's known keys. A value under one of them that is not a 32-bit integer condemns the
// whole file, while other keys may hold anything and are carried along.
const std::vector<std::string> kKeys{"level", "score"};

// Binary mode puts the text on disk byte for byte, which the comparisons with moved files need.
// The stream closes on return, so a store opened next reads the complete text.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A directory iterator has no fixed order, so the names are sorted to compare with a written list.
// Folders are listed as well as files.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The one file beside the store whose name starts with "progress.json.<kind>-".
std::optional<fs::path> movedAside(const fs::path& folder, const std::string& kind) {
    std::optional<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // With a start position of 0, rfind can match only at the front, so this is a prefix test.
        if (entry.path().filename().string().rfind("progress.json." + kind + "-", 0) == 0) {
            // A second match counts as no match, so has_value() in a test proves that exactly one
            // file was moved aside.
            if (found) return std::nullopt;
            found = entry.path();
        }
    }
    return found;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class FileStoreTest : public ::testing::Test {
protected:
    // Declared before the path, whose initialiser reads it.
    testing_support::TempFolder folder;
    fs::path path = folder / "progress.json";
};

TEST_F(FileStoreTest, AMissingFileIsAnEmptyStoreAndIsNotCreatedByReading) {
    // Opened before the store, so that messages logged while it is constructed are caught too.
    LogCapture log;
    FileStore store(path, kKeys);
    EXPECT_EQ(store.find("level"), std::nullopt);
    EXPECT_EQ(store.getInt("level", 0), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(store.saving());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FileStoreTest, EveryWriteLeavesACompleteJsonFileAndNoTemporary) {
    FileStore store(path, kKeys);
    const std::vector<std::pair<std::string, std::int32_t>> writes{
        {"level", 1}, {"score", 100}, {"level", 2}};
    // Grows with each write and serves as the whole expected file: after the third write it holds
    // level 2 and score 100, not three entries.
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : writes) {
        store.set(key, value);
        expected[key] = value;
        // Without exceptions, a parse failure yields a discarded value, so the assertion below can
        // name the key just written.
        const auto onDisk = nlohmann::json::parse(readFile(path), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded()) << "torn file after writing " << key;
        EXPECT_EQ(onDisk, expected);
        // Checked inside the loop, so a temporary left by one save cannot be hidden by the
        // clean-up of a later one.
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"});
    }
    store.remove("score");
    expected.erase("score");
    EXPECT_EQ(nlohmann::json::parse(readFile(path)), expected);
}

TEST_F(FileStoreTest, ARewriteKeepsTheKeysItDoesNotKnowWhateverTheirValue) {
    // Values that a careless rewrite would change: a fraction, a null, mixed and nested
    // containers, and the largest unsigned 64-bit number, which neither a signed integer nor a
    // double can hold exactly. The nested "level" must not be taken for the known key at the top.
    const nlohmann::json foreign = nlohmann::json::parse(R"({
        "fraction": 1.5, "name": "ana", "flag": true, "none": null, "list": [1, "two"],
        "nested": {"level": "not ours"}, "huge": 18446744073709551615, "negative": -7})");
    nlohmann::json file = foreign;
    file["level"] = 3;
    writeFile(path, file.dump());

    FileStore store(path, kKeys);
    EXPECT_EQ(store.find("level"), 3);
    // An unfit value under a foreign key is merely not found; the file stays in use, unlike one
    // with an unfit value under a known key.
    EXPECT_EQ(store.find("fraction"), std::nullopt) << "not a 32-bit integer";
    EXPECT_EQ(store.find("negative"), -7) << "a foreign key that holds one can be read";
    store.set("level", 4);
    // Starts from the foreign values, so the comparison covers every key and not just the changed
    // one.
    nlohmann::json expected = foreign;
    expected["level"] = 4;
    EXPECT_EQ(nlohmann::json::parse(readFile(path)), expected);
}

TEST_F(FileStoreTest, ADamagedFileIsMovedAsideNamedInTheWarningAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The numeric rows sit just past a limit: 2147483648 is one above the largest 32-bit integer,
    // -2147483649 is one below the smallest, and 1e309 exceeds what a double can hold. Text that
    // does not parse, a key given twice and a top level that is no object are refused as well.
    const std::vector<Case> cases{
        {"torn", R"({"level": 3)", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"not JSON", "level 4, score 900", "is not valid JSON"},
        {"a number beyond a double", R"({"level": 1e309})", "the number 1e309 is out of range"},
        {"a key twice", R"({"level": 3, "level": 4})", "appears twice"},
        {"an array", "[4, 900]", "is not a JSON object"},
        {"a number", "42", "is not a JSON object"},
        {"a known key beyond 32 bits", R"({"level": 2147483648, "score": 900})",
         "holds 2147483648 under \"level\", which is not a 32-bit integer"},
        {"a known key below 32 bits", R"({"score": -2147483649})", "under \"score\""},
        {"a known key with a fraction", R"({"level": 1.5})", "under \"level\""},
        {"a known key as text", R"({"level": "4"})", "holds \"4\" under \"level\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each row keeps the files moved aside apart; two in one folder would make
        // movedAside return nothing.
        testing_support::TempFolder here;
        const fs::path file = here / "progress.json";
        writeFile(file, c.text);
        LogCapture log;
        FileStore store(file, kKeys);

        // Neither key survives, even where one of them is sound: in the row with level 2147483648
        // the valid score of 900 is not read either. The file is taken whole or not at all.
        EXPECT_EQ(store.find("level"), std::nullopt);
        EXPECT_EQ(store.find("score"), std::nullopt);
        EXPECT_FALSE(fs::exists(file));
        const auto aside = movedAside(here.path(), "corrupt");
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(readFile(*aside), c.text) << "the damaged file is kept as it was";
        const auto warnings = log.messages(LogLevel::Warning);
        // One warning has to carry everything a player needs: the store's path, the place the file
        // was moved to and what was wrong with it.
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_TRUE(contains(warnings[0], file.string())) << warnings[0];
        EXPECT_TRUE(contains(warnings[0], aside->string())) << warnings[0];
        EXPECT_TRUE(contains(warnings[0], c.problem)) << warnings[0];

        // The first save makes a new file at the old path, holding only the new value and nothing
        // from the damaged one.
        store.set("level", 1);
        EXPECT_EQ(nlohmann::json::parse(readFile(file)), (nlohmann::json{{"level", 1}}));
        EXPECT_EQ(readFile(*aside), c.text) << "the next write leaves it alone";
        EXPECT_TRUE(log.messages(LogLevel::Error).empty());
    }
}

// What cannot be written is played on without saving, said once, and never touched.
TEST_F(FileStoreTest, AStoreThatCannotBeWrittenKeepsItsValuesForTheRunAndSaysWhyOnce) {
    // Each row prepares an obstacle before the store opens. The last field is what the store
    // should read despite it: 4 where the file is still readable, nothing where there is no file
    // to read.
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder, const fs::path& file)> arrange;
        std::string reason;
        std::optional<std::int32_t> levelRead;
    };
    const std::string held = R"({"level": 4, "score": 900})";
    const std::vector<Case> cases{
        {"a read-only file",
         [&](const fs::path&, const fs::path& file) {
             // The text goes in first, because the next line takes the right to write away.
             writeFile(file, held);
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
         },
         "the file is read-only", 4},
        {"a read-only folder",
         [&](const fs::path& dir, const fs::path& file) {
             writeFile(file, held);
             // Read and search rights let the store open the file inside, but creating, renaming
             // or removing an entry needs write permission on the folder.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "is read-only", 4},
        {"a folder in the file's place",
         [](const fs::path&, const fs::path& file) { fs::create_directory(file); },
         "it is a folder, not a file", std::nullopt},
        {"a missing folder", [](const fs::path&, const fs::path&) {}, "does not exist",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder here;
        // The row is recognised by its reason text, so the two strings must change together. Its
        // store path then lies in a folder that is never created.
        const bool missingFolder = c.reason == "does not exist";
        const fs::path dir = missingFolder ? here / "gone" : here.path();
        const fs::path file = dir / "progress.json";
        c.arrange(dir, file);
        // Mode and text are noted before the store opens, so a change made while opening would
        // show as well as one made by a save.
        const auto before = fs::exists(file) ? fs::status(file).permissions() : fs::perms::none;
        const std::string textBefore = fs::is_regular_file(file) ? readFile(file) : "";

        LogCapture log;
        FileStore store(file, kKeys);
        EXPECT_EQ(store.find("level"), c.levelRead);
        // Two changes meet the same obstacle, which gives the store a chance to repeat its
        // message; the count below allows one.
        store.set("level", 5);
        store.set("score", 1000);
        EXPECT_EQ(store.find("level"), 5) << "kept for this run";
        EXPECT_FALSE(store.saving());
        ASSERT_TRUE(store.notSavingReason().has_value());
        EXPECT_TRUE(contains(*store.notSavingReason(), c.reason)) << *store.notSavingReason();

        // Entries of every level are counted, so a second message at another level would fail the
        // test too.
        const auto said = log.entries();
        ASSERT_EQ(said.size(), 1U) << "said once";
        EXPECT_TRUE(contains(said[0].message, file.string())) << said[0].message;
        EXPECT_TRUE(contains(said[0].message, c.reason)) << said[0].message;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(readFile(file), textBefore);
            EXPECT_EQ(fs::status(file).permissions(), before) << "the file's mode is kept";
        }
        if (missingFolder) {
            EXPECT_FALSE(fs::exists(dir)) << "a missing folder is not made";
        }
        // Deleting an entry needs write permission on its folder, so the read-only folder gets its
        // rights back before clean-up.
        if (fs::exists(dir)) fs::permissions(dir, fs::perms::owner_all);
    }
}

TEST_F(FileStoreTest, AFailedWriteReportsItsRealCauseAndCleansUp) {
    FileStore store(path, kKeys);
    fs::create_directory(path);  // in the way of the rename, after the store opened
    // The obstacle appeared after opening, so the constructor had nothing to report and the first
    // message comes from a save.
    LogCapture log;
    store.set("level", 1);
    store.set("level", 2);
    const auto errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U) << "said once";
    // Renaming a file onto a folder fails with the system's "Is a directory". That text must reach
    // the log, not the error of some later clean-up step.
    EXPECT_TRUE(contains(errors[0], "Is a directory")) << errors[0];
    // The one name left is the folder in the way, since filesIn lists folders too.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"})
        << "the temporary is removed";
    EXPECT_EQ(store.find("level"), 2);
}

TEST_F(FileStoreTest, AWriteKeepsTheFilesPermissions) {
    writeFile(path, R"({"level": 1})");
    // A save puts a new file in place of the old one, so the mode has to be carried over;
    // otherwise the new file would take its mode from the process defaults.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    FileStore(path, kKeys).set("level", 2);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileStoreTest, TemporariesOfWritersThatNoLongerRunAreRemoved) {
    const pid_t gone = ::fork();
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test. Once waitpid has collected it, its process id belongs to no running
    // process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    writeFile(path, R"({"level": 1})");
    // A temporary's name ends in its writer's process id, which tells an abandoned file from one
    // in use. The parent of the test process serves as a writer that is still running.
    const std::string dead = "progress.json.tmp-" + std::to_string(gone);
    const std::string live = "progress.json.tmp-" + std::to_string(::getppid());
    // The temporaries hold level 9 in torn JSON, so a store that read one instead of the real file
    // would not return 1. The name without an id has no writer to check and is removed too.
    for (const std::string& name : {std::string("progress.json.tmp"), dead, live})
        writeFile(folder / name, R"({"level": 9)");

    FileStore store(path, kKeys);
    EXPECT_EQ(store.find("level"), 1);
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"progress.json", live}))
        << "a running writer's temporary stays";
}

// The superuser reads any file; a player cannot read a file of mode 000.
TEST_F(FileStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    writeFile(path, R"({"level": 4, "score": 900})");
    fs::permissions(path, fs::perms::none);
    // Moving the file and creating a new one are changes to the folder, not to the file, so the
    // child needs rights here even though it cannot read the store.
    fs::permissions(folder.path(), fs::perms::all);
    // The child's store and log vanish with its process, so what it saw comes back as one string:
    // the result of the read first, then each message on a line of its own.
    const std::string said = inChildProcess(
        [this] {
            LogCapture log;
            FileStore store(path, kKeys);
            std::string out = store.find("level") ? "read the level" : "empty";
            store.set("level", 1);
            for (const auto& entry : log.entries())
                out += "\n" + entry.message;
            return out;
        },
        true);
    const auto aside = movedAside(folder.path(), "unreadable");
    ASSERT_TRUE(aside.has_value()) << said;
    EXPECT_EQ(readFile(*aside), R"({"level": 4, "score": 900})") << "nothing is lost";
    // The child's save went to a new file, so the unreadable one no longer blocks the store.
    EXPECT_EQ(nlohmann::json::parse(readFile(path)), (nlohmann::json{{"level", 1}}));
    // The expected text joins "empty" directly to the warning, so it also proves that no other
    // message came first.
    EXPECT_TRUE(contains(said, "empty\nthe store " + path.string() +
                                   " cannot be read (Permission denied); it is kept as " +
                                   aside->string()))
        << said;
}

TEST_F(FileStoreTest, AWriteRefusedByTheFolderSaysPermissionDenied) {
    // The child owns the folder, so that it can take its own write permission away.
    if (::geteuid() == 0) {
        // A group of -1 leaves the folder's group as it is.
        ASSERT_EQ(::chown(folder.path().c_str(), testing_support::unprivilegedUserId(), -1), 0);
    }
    const std::string said = inChildProcess(
        [this] {
            // Opened while the folder is still writable; otherwise the store would find the
            // obstacle at once and the save would not reach the system call under test.
            FileStore store(path, kKeys);
            // Taken away after the store opened: the write itself meets the refusal.
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
            LogCapture log;
            store.set("level", 1);
            const auto errors = log.messages(LogLevel::Error);
            return errors.empty() ? std::string("no error") : errors[0];
        },
        true);
    // The parent needs its rights back to clear the folder.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_TRUE(contains(said, "cannot write the store " + path.string() + ": "));
    EXPECT_TRUE(contains(said, "Permission denied")) << said;
    // A step that runs on after the refusal would find no temporary and fail with this text. The
    // message must hold the first cause, not that one.
    EXPECT_FALSE(contains(said, "No such file or directory")) << said;
}

// A writer killed at any moment leaves the old file or the new one, complete. The file is
// large (a long foreign value), so that a torn write would be caught in the act.
TEST_F(FileStoreTest, AWriterKilledAtRandomMomentsNeverLeavesATornFile) {
    // 65536 characters, kept under a foreign key so that each save has to write them again.
    const nlohmann::json keep = std::string(1 << 16, 'k');
    writeFile(path, nlohmann::json{{"keep", keep}, {"level", 0}}.dump());
    // The kills fall within a few saves' time, however long a save takes on this disk and
    // build (a flush to disk under the sanitizers can take longer than a few milliseconds).
    std::chrono::microseconds save{0};
    {
        // Four saves are timed and averaged. The level alternates 1, 0, 1, 0, so each call changes
        // the value and has something to write. The block closes this store before the first
        // writer starts.
        FileStore store(path, kKeys);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 1; i <= 4; ++i)
            store.set("level", i % 2);  // ends at 0, as it began
        save = std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start) /
               4;
    }
    // A fixed seed repeats the same sequence of random draws. The longest delay is three saves but
    // at least 4000 microseconds: a save of 2000 gives a limit of 6000, and one of 500 gives 4000.
    std::mt19937 random(20241223);
    std::uniform_int_distribution<std::int64_t> delay(
        0, std::max<std::int64_t>(4000, 3 * save.count()));
    std::int64_t level = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        if (writer == 0) {
            // The child opens its own store and reads the level the last killed writer left, so
            // its count continues from there.
            FileStore store(path, kKeys);
            const char started = 's';
            // Sent once the store is open, so that the kill falls among saves and not during
            // start-up.
            if (::write(ready[1], &started, 1) != 1) ::_exit(1);
            // The loop has no end: the child leaves it by being killed, so it cannot fall through
            // into the parent's part of the test.
            for (std::int32_t i = store.getInt("level") + 1;; ++i)
                store.set("level", i);
        }
        // The moment is random within the writing, whatever the start-up costs (sanitizers).
        char started = 0;
        // Blocks until the writer reports that its store is open.
        ASSERT_EQ(::read(ready[0], &started, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);

        // The writer has been killed and collected by now, so the file cannot change while it is
        // read.
        const auto onDisk = nlohmann::json::parse(readFile(path), nullptr, false);
        ASSERT_TRUE(onDisk.is_object()) << "round " << round << ": a torn file";
        // The long value must be complete, which a cut-off or mixed write would not leave even if
        // the level looked right.
        ASSERT_EQ(onDisk["keep"], keep) << "round " << round;
        const auto now = onDisk["level"].get<std::int64_t>();
        // Equal is allowed, since a writer may die before its first save completes. A smaller
        // number would mean that an older file had come back.
        ASSERT_GE(now, level) << "round " << round << ": older than the file before it";
        level = now;
    }
    // Without this, a run in which no save ever completed would pass all the rounds above.
    EXPECT_GT(level, 0) << "no write happened between the kills";
    // Opening a store is what clears the abandoned temporaries, so this one is made for its
    // constructor alone.
    FileStore after(path, kKeys);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.json"})
        << "the killed writers' temporaries are cleaned up";
}

// Counters add up and best marks keep the smaller number. Keys without a rule, such as "name"
// below, keep the value of the writer that saves.
platform::MergeRules progressRules() {
    platform::MergeRules rules;
    rules.key("level", platform::Merge::Add).key("score", platform::Merge::Add);
    rules.prefix("best_", platform::Merge::Least);
    return rules;
}

// Two copies of the game on one file: each one's changes join the other's, none is written
// back over, and the copy whose value moved on under it hears of it and reads it.
TEST_F(FileStoreTest, TwoWritersOnOneFileKeepEachOthersChanges) {
    // Both stores open before the file exists, so each starts from nothing and learns of the
    // other's changes only when it saves.
    FileStore terminal(path, kKeys, progressRules());
    FileStore sim(path, kKeys, progressRules());
    std::vector<FileStore::MovedOn> heard;
    // Each report is copied into the list, so it can be examined after the saves are over.
    terminal.onMovedOn([&heard](const FileStore::MovedOn& moved) { heard.push_back(moved); });

    for (int i = 1; i <= 4; ++i)
        sim.set("level", i);  // the sim plays on to level 4
    sim.set("best_a", 9);
    // The terminal never touches this key, so its saves must carry the value over from the file.
    sim.set("name", 7);
    // The terminal still reads 0 and sets 1, while the file holds 4. Its step of 1 is added to the
    // stored value: 4 + (1 - 0) = 5.
    terminal.set("level", terminal.getInt("level") + 1);  // a win at level 0
    // The file already holds 9, and the smaller number wins, so this 12 is dropped.
    terminal.set("best_a", 12);
    terminal.set("score", 100);

    EXPECT_EQ(nlohmann::json::parse(readFile(path)),
              (nlohmann::json{{"level", 5}, {"best_a", 9}, {"name", 7}, {"score", 100}}));
    EXPECT_EQ(terminal.find("level"), 5) << "plays on from the stored level";
    // Two reports for three changes: level and best_a ended up different from what the terminal
    // set, while score met no other value and was stored as given.
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0].key, "level");
    EXPECT_EQ(heard[0].ours, 1);
    EXPECT_EQ(heard[0].kept, 5);
    EXPECT_EQ(heard[1].key, "best_a");
    EXPECT_EQ(sim.find("level"), 4) << "reads follow the file as of a store's own last save";
    // The sim has not seen the terminal's 100, so it sets 0 + 50; the merge adds that step and
    // stores 150. The same save brings in the level of 5.
    sim.set("score", sim.getInt("score") + 50);
    EXPECT_EQ(sim.find("level"), 5);
    EXPECT_EQ(sim.find("score"), 150);
}

// Writers in processes of their own, all at once, each counting up many times: every step of
// every one of them is in the file at the end.
TEST_F(FileStoreTest, WritersAtOnceInManyProcessesLoseNoStep) {
    constexpr int kWriters = 4;
    constexpr int kSteps = 60;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t writer = ::fork();
        // The child must end inside this branch. If it ran on, it would fork writers of its own
        // and repeat the rest of the test run.
        if (writer == 0) {
            FileStore store(path, kKeys, progressRules());
            for (int i = 0; i < kSteps; ++i) {
                // The value read may already be behind the file. That does no harm, because the
                // merge adds only the difference of 1 to whatever the file holds by then.
                store.set("level", store.getInt("level") + 1);
                store.set("score", store.getInt("score") + 10);
            }
            ::_exit(store.saving() ? 0 : 1);
        }
        // All writers are started before the first is waited for, so that their saves overlap.
        writers.push_back(writer);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        // A writer exits with 0 only if its store was still saving at the end, which separates a
        // refused save from a lost step.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto onDisk = nlohmann::json::parse(readFile(path));
    // 4 writers of 60 steps make a level of 240 and a score of 2400. Two saves that overwrote each
    // other would leave less.
    EXPECT_EQ(onDisk["level"], kWriters * kSteps);
    EXPECT_EQ(onDisk["score"], kWriters * kSteps * 10);
}

TEST_F(FileStoreTest, AStoreThatIsALinkIsSavedThroughIt) {
    const fs::path kept = folder / "kept";
    fs::create_directory(kept);
    const fs::path target = kept / "progress.json";
    writeFile(target, R"({"level": 2})");
    // Renaming a new file onto the link itself would replace the link and leave the target at
    // level 2. The save has to go to the file it points to.
    fs::create_symlink(target, path);

    FileStore store(path, kKeys);
    EXPECT_EQ(store.find("level"), 2);
    store.set("level", 3);
    EXPECT_TRUE(fs::is_symlink(path)) << "the link stays a link";
    EXPECT_EQ(nlohmann::json::parse(readFile(target)), (nlohmann::json{{"level", 3}}));
    // The target's folder is checked for a leftover temporary as well, since it is the one being
    // written to.
    EXPECT_EQ(filesIn(kept), std::vector<std::string>{"progress.json"});
}

TEST_F(FileStoreTest, AFailedWriteIsTriedAgainAtTheNextSave) {
    FileStore store(path, kKeys, progressRules());
    fs::create_directory(path);  // in the way, as a full disk would be, for a while
    LogCapture log;
    // The save fails, but the change stays in memory as unsaved and waits for the next attempt.
    store.set("level", 1);
    EXPECT_FALSE(store.saving());
    fs::remove(path);
    // No call asks for a retry: setting another key triggers a save that carries both changes.
    store.set("score", 100);
    EXPECT_TRUE(store.saving());
    EXPECT_FALSE(store.notSavingReason().has_value());
    EXPECT_EQ(nlohmann::json::parse(readFile(path)), (nlohmann::json{{"level", 1}, {"score", 100}}))
        << "the change that failed is saved with the next";
    // The recovery is announced as a warning, so this count leaves out the error logged for the
    // failure.
    const auto warnings = log.messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_TRUE(contains(warnings[0], "saved again")) << warnings[0];
}

}  // namespace
