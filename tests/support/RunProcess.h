#pragma once

// Runs the skystack binary the way a user would, from a shell, and collects what it wrote.

#include <filesystem>
#include <string>

namespace testing_support {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// `arguments` is appended to the binary's path as shell words; quote them yourself.
ProcessResult runSkystack(const std::string& arguments);

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
