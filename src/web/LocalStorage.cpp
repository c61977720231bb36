/*
 * Connects TextStore to the browser's window.localStorage. Three JavaScript functions make the
 * calls, catch what these throw and answer with a status code, which LocalStorageBackend turns
 * into a TextBackend::Status. A read has two results, so its status travels through a pointer and
 * its text in a heap buffer. makeLocalStorageStore puts the backend under a TextStore and hooks up
 * the notice that progress has moved on.
 */
#include "web/LocalStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "host/GameSession.h"

// clang-format off
// The text under `key`, as a malloc'ed UTF-8 string the caller frees, or null.
EM_JS(char*, skystack_storage_read, (const char* key, int* status), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        // An absent key gives null, but a stored empty text gives "", which must count as found.
        // The pointer is a byte address, and the shift by 2 makes it an index into the 32-bit heap
        // view.
        if (text === null) { HEAP32[status >> 2] = 1; return 0; }
        // One byte more than the text, for the closing zero.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        HEAP32[status >> 2] = 0;
        return out;
    } catch (e) {
        HEAP32[status >> 2] = 2;
        return 0;
    }
});

EM_JS(int, skystack_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return 2;
    }
});

EM_JS(int, skystack_storage_erase, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 0;
    } catch (e) {
        return 2;
    }
});
// clang-format on

namespace {

// Status codes shared with the JavaScript above: 0 done, 1 missing, 2 unavailable.
constexpr int kDone = 0;
constexpr int kMissing = 1;

using web::TextBackend;

TextBackend::Status statusOf(int code) {
    if (code == kDone) return TextBackend::Status::Done;
    if (code == kMissing) return TextBackend::Status::Missing;
    return TextBackend::Status::Unavailable;
}

class LocalStorageBackend final : public TextBackend {
public:
    Read read(std::string_view key) const override {
        int status = kMissing;
        // A string_view need not end in a zero, so the key is copied into a string that lives
        // until the call returns.
        char* text = skystack_storage_read(std::string(key).c_str(), &status);
        Read result{statusOf(status), text ? std::string(text) : std::string()};
        // The text was copied into the result above; free also accepts the null that comes with a
        // missing key.
        std::free(text);
        return result;
    }
    Status write(std::string_view key, std::string_view text) override {
        return statusOf(
            skystack_storage_write(std::string(key).c_str(), std::string(text).c_str()));
    }
    Status erase(std::string_view key) override {
        return statusOf(skystack_storage_erase(std::string(key).c_str()));
    }
};

}  // namespace

namespace web {

std::unique_ptr<TextBackend> localStorageBackend() {
    return std::make_unique<LocalStorageBackend>();
}

std::shared_ptr<TextStore> makeLocalStorageStore() {
    auto store = std::make_shared<TextStore>(localStorageBackend(), "this browser");
    store->onMovedOn(host::sayProgressMovedOn);
    return store;
}

}  // namespace web
