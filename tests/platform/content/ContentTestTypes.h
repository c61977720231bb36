/*
 * Declares the components, the asset and the helpers that the content tests build on. The types
 * cover the kinds of field a content file can fill in, from plain numbers to references, and
 * become usable in JSON once registerContentTestTypes has run.
 */
#pragma once

// Component and asset types that the content tests write into their files.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Template.h"

namespace contenttest {

enum class Shade { Light, Dark };

// One field for each kind of plain value. The fixture's speed, turns, clockwise and shade differ
// from these defaults, so a field that was not read shows up.
class TestSpinner : public platform::Component {
public:
    float speed = 0.0f;
    int turns = 0;
    bool clockwise = false;
    std::string label;
    platform::Vec3 axis;
    platform::Quat tilt;
    platform::Color tint;
    Shade shade = Shade::Light;
    std::vector<int> steps;
};

class TestSettings : public platform::Asset {
public:
    int level = 0;
    std::string sceneName;
    platform::Prefab<> levelTemplate;
    // Refers to its own type, so assets can form chains and also loops.
    platform::AssetRef<TestSettings> next;
};

// The field type decides what the JSON must hold: {"ref": ...} for a Handle, {"template": ...} for
// a Prefab and {"asset": ...} for an AssetRef.
class TestLinker : public platform::Component {
public:
    platform::Handle<platform::SceneObject> target;
    platform::Handle<TestSpinner> spinner;
    std::vector<platform::Handle<platform::SceneObject>> chain;
    platform::Prefab<> spawn;
    platform::Prefab<TestSpinner> spinnerTemplate;
    platform::AssetRef<TestSettings> settings;
};

// Writes "<label>.<hook>" into hookLog() for every hook it receives.
class TestHookLog : public platform::Component {
public:
    std::string label;
    // Lets a test give this component a reference that cannot be resolved.
    platform::Handle<TestHookLog> buddy;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) const;
};

std::vector<std::string>& hookLog();

void registerContentTestTypes();

// The shipped fixture folder, tests/data/content.
std::filesystem::path fixtureContent();

// A content folder of its own, removed again with everything in it.
class ScratchContent {
public:
    ScratchContent();
    // Copying is disabled because two owners would each remove the same folder.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;
    ~ScratchContent();

    const std::filesystem::path& root() const { return root_; }
    // Creates missing parent folders and replaces an existing file; throws if writing fails.
    void write(const std::filesystem::path& relative, const std::string& text) const;

private:
    std::filesystem::path root_;
};

}  // namespace contenttest

template <>
struct platform::EnumNames<contenttest::Shade> {
    // Kept in the order of the enumerators: Shade::Dark has the value 1, and names[1] is "Dark".
    static constexpr const char* names[] = {"Light", "Dark"};
};
