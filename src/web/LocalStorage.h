#pragma once

// The browser's localStorage as the texts of a web::TextStore. Where localStorage is
// missing or throws (a privacy setting, a full quota, a sandboxed frame), each call answers
// Unavailable instead of failing; the store then keeps the progress for the visit.

#include <memory>

#include "web/TextStore.h"

namespace web {

std::unique_ptr<TextBackend> localStorageBackend();

// The progress store of the page: a TextStore on localStorage, which says when another tab
// has moved the progress on.
std::shared_ptr<TextStore> makeLocalStorageStore();

}  // namespace web
