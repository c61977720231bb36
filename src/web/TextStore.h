#pragma once

// The progress store on a key-value store of texts, as a browser's localStorage is: each
// integer is kept as its decimal text under its own key ("Brevant_CurrentLevel" = "3").
//
// - A read goes to the texts every time (another tab may have written, and a level passed
//   there counts here too); a text that is not a 32-bit decimal integer reads as a missing
//   key, and it is kept under "<key>.unreadable" (or "<key>.unreadable-2", ...), with one
//   warning naming it. Where that copy is refused, it is still never written over unkept.
// - Another tab may write between this one's reads: the game reads a value before it moves it
//   on, so a level passed there counts here too. A write onto a value that changed since
//   this tab last saw it is reported through onMovedOn(), with the value written.
// - A write goes to the texts at once. Where they are unavailable or refuse it (private
//   browsing, a full quota, storage switched off), the value is kept in memory for this
//   visit, a warning says so once, and from then on reads of that key answer the kept value:
//   the game plays on and forgets the progress when the page closes.
// - The texts' backend is handed in, so that the rules above are tested without a browser
//   (web/LocalStorageStore.h is the browser's).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Store.h"
#include "platform/StoreMerge.h"

namespace web {

// The texts under their keys. Every call may fail: the backend is then unavailable for that
// call, which is different from a missing key.
class TextBackend {
public:
    enum class Status { Done, Missing, Unavailable };
    struct Read {
        Status status = Status::Missing;
        std::string text;  // with Done
    };

    virtual ~TextBackend() = default;
    virtual Read read(std::string_view key) const = 0;
    // Done, or Unavailable when the text could not be stored.
    virtual Status write(std::string_view key, std::string_view text) = 0;
    virtual Status erase(std::string_view key) = 0;
};

// The integer a stored text stands for: optional spaces around an optional sign and decimal
// digits within the 32-bit range. None for anything else ("", "12abc", "1e3", "3000000000").
std::optional<std::int32_t> parseStoredInteger(std::string_view text);

class TextStore final : public platform::IntStore {
public:
    // `name` names where the texts live, in warnings ("this browser").
    TextStore(std::unique_ptr<TextBackend> backend, std::string name);

    std::optional<std::int32_t> find(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void remove(std::string_view key) override;

    // Whether some value lives only in memory because the backend refused it.
    bool keepsValuesInMemory() const { return !kept_.empty(); }

    void onMovedOn(std::function<void(const platform::MovedOn&)> listener) {
        onMovedOn_ = std::move(listener);
    }

private:
    void warnOnce(const std::string& message) const;
    // Notes a value read: one other than this tab last saw was written by another tab.
    void see(std::string_view key, std::optional<std::int32_t> value) const;
    // False when the key holds a text that is no number and it could not be kept aside.
    bool keepAsideIfUnreadable(std::string_view key);
    // Copies `text`, which `key` holds and is no number, to a key of its own ("<key>.unreadable")
    // and says so; false when the backend refused the copy.
    bool keepAside(std::string_view key, const std::string& text) const;

    std::unique_ptr<TextBackend> backend_;
    std::string name_;
    // Values the backend refused (none: a removal it refused), by key.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> kept_;
    mutable std::set<std::string, std::less<>> warned_;
    // The texts kept aside, by key: one that still stands there is not kept again.
    mutable std::map<std::string, std::string, std::less<>> keptAside_;
    // Each key's value as this tab last read or wrote it, and the keys another tab has
    // changed since.
    mutable std::map<std::string, std::optional<std::int32_t>, std::less<>> seen_;
    mutable std::set<std::string, std::less<>> changedElsewhere_;
    std::function<void(const platform::MovedOn&)> onMovedOn_;
};

}  // namespace web
