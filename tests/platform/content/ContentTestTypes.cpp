/*
 * Supplies what the content tests share: the registration of their types, a process-wide hook log
 * and scratch folders on disk. Tests register the types before loading files that name them, clear
 * the log before they rely on it, and let each folder's lifetime bound its files.
 */
#include "platform/content/ContentTestTypes.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace contenttest {

void TestHookLog::note(const char* hook) const {
    hookLog().push_back(label + "." + hook);
}

std::vector<std::string>& hookLog() {
    // Created on first use and shared by all tests in the process, so entries stay until a test
    // clears them.
    static std::vector<std::string> log;
    return log;
}

// Called before each content test, so the registry has to accept the same names repeatedly. The
// strings are the keys the JSON files use. An error test expects the listing of TestSpinner's
// fields to begin with speed, the first one registered.
void registerContentTestTypes() {
    auto& registry = platform::TypeRegistry::global();
    registry.component<TestSpinner>("TestSpinner")
        .field("speed", &TestSpinner::speed)
        .field("turns", &TestSpinner::turns)
        .field("clockwise", &TestSpinner::clockwise)
        .field("label", &TestSpinner::label)
        .field("axis", &TestSpinner::axis)
        .field("tilt", &TestSpinner::tilt)
        .field("tint", &TestSpinner::tint)
        .field("shade", &TestSpinner::shade)
        .field("steps", &TestSpinner::steps);
    registry.asset<TestSettings>("TestSettings")
        .field("level", &TestSettings::level)
        .field("sceneName", &TestSettings::sceneName)
        .field("levelTemplate", &TestSettings::levelTemplate)
        .field("next", &TestSettings::next);
    registry.component<TestLinker>("TestLinker")
        .field("target", &TestLinker::target)
        .field("spinner", &TestLinker::spinner)
        .field("chain", &TestLinker::chain)
        .field("spawn", &TestLinker::spawn)
        .field("spinnerTemplate", &TestLinker::spinnerTemplate)
        .field("settings", &TestLinker::settings);
    registry.component<TestHookLog>("TestHookLog")
        .field("label", &TestHookLog::label)
        .field("buddy", &TestHookLog::buddy);
}

std::filesystem::path fixtureContent() {
    return std::filesystem::path(SKYSTACK_TEST_DATA_DIR) / "content";
}

ScratchContent::ScratchContent() {
    static int made = 0;
    // The process id separates test programs running at once, and the counter separates folders
    // within one program.
    root_ = std::filesystem::temp_directory_path() /
            ("skystack-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Clears leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

ScratchContent::~ScratchContent() {
    std::error_code ignored;
    // The overload taking an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove_all(root_, ignored);
}

void ScratchContent::write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Opening truncates an existing file, which lets a test replace a scene. Binary mode keeps
    // line ends as written.
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Also catches a failed open, since the stream then stays in its failed state.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace contenttest
