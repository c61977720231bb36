/*
 * Words the farewell by what the store reports: still saving, saved earlier in this run, or
 * nothing saved, the last two with the reason; no store gives no line.
 */
#include "host/StoreExitLine.h"

namespace host {

std::optional<std::string> storeExitLine(const platform::FileStore* store) {
    if (!store) return std::nullopt;
    if (store->saving())
        return "Thanks for playing. Your level is kept in " + store->path().string();
    const std::string why = store->notSavingReason().value_or("");
    if (store->savedThisRun())
        return "Thanks for playing. The last of your progress could not be saved (" + why + "); " +
               store->path().string() + " keeps what was saved before";
    return "Thanks for playing. Nothing was saved: " + why;
}

}  // namespace host
