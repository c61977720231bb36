#include "host/MuteSetting.h"

std::filesystem::path MuteSetting::besideProgress(const std::filesystem::path& progressFile) {
    return progressFile.parent_path() / kFileName;
}

MuteSetting::MuteSetting(const std::filesystem::path& settingsFile)
    : store_(std::make_unique<platform::FileStore>(settingsFile)) {}

bool MuteSetting::muted() const {
    return store_->getInt(kKey) != 0;
}

void MuteSetting::setMuted(bool muted) {
    store_->set(kKey, muted ? 1 : 0);
}

bool MuteSetting::toggle() {
    setMuted(!muted());
    return muted();
}
