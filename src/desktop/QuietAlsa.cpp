#include "desktop/QuietAlsa.h"

#include <dlfcn.h>

namespace desktop {
namespace {

extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void quietAlsaMessages() {
    // Never closed: the handler must stay in place for as long as the library is loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;  // no ALSA here: nothing to quiet
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&dropAlsaMessage);
}

}  // namespace desktop
