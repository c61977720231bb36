/*
 * Keeps one yes-or-no setting as an integer in a store, and asks the store on each read instead of
 * holding a copy.
 */
#include "host/MuteSetting.h"

std::filesystem::path MuteSetting::besideProgress(const std::filesystem::path& progressFile) {
    return progressFile.parent_path() / kFileName;
}

MuteSetting::MuteSetting(const std::filesystem::path& settingsFile)
    : store_(std::make_unique<platform::FileStore>(settingsFile, std::vector<std::string>{kKey})) {}

MuteSetting::MuteSetting(std::unique_ptr<platform::IntStore> store, std::string key)
    : store_(std::move(store)), key_(std::move(key)) {}

// Any number other than 0 counts as muted, though setMuted writes only 0 and 1.
bool MuteSetting::muted() const {
    return store_->getInt(key_) != 0;
}

void MuteSetting::setMuted(bool muted) {
    store_->set(key_, muted ? 1 : 0);
}

bool MuteSetting::toggle() {
    setMuted(!muted());
    return muted();
}
