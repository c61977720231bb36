#include "app/GraphicsProgram.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// This program's file: the system's word for it (a program started through PATH has only its
// name in argv[0]), else argv[0] as given.
fs::path runningProgram(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self;
    return fs::weakly_canonical(argv0 ? argv0 : "", error);
}

// Where a graphics program may be, in the order tried: beside this program, then in the
// installed libexec folder when there is one.
std::vector<fs::path> graphicsProgramPlaces(std::string_view program, const char* argv0) {
    const fs::path folder = runningProgram(argv0).parent_path();
    std::vector<fs::path> places{folder / program};
    std::error_code error;
    if (const fs::path libexec = (folder / SKYSTACK_LIBEXEC_FROM_BIN).lexically_normal();
        fs::is_directory(libexec, error))
        places.push_back(libexec / program);
    return places;
}

}  // namespace

int runInGraphicsProgram(const GraphicalCommand& command, const std::vector<std::string>& args,
                         const char* argv0, std::ostream& err) {
    std::vector<std::string> words{argv0 ? argv0 : "skystack", std::string(command.name)};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    fs::path tried;
    int reason = ENOENT;
    for (const fs::path& place : graphicsProgramPlaces(command.program, argv0)) {
        ::execv(place.c_str(), argv.data());
        tried = place;
        reason = errno;
        // A program that is there but cannot run is the one to report, not a later absence.
        if (reason != ENOENT) break;
    }
    err << "skystack: cannot start " << command.starts << ": " << tried.string() << ": "
        << std::generic_category().message(reason) << '\n';
    return 1;
}
