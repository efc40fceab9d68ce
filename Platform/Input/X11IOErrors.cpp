#include "Platform/Input/X11IOErrors.h"

#include <X11/Xlib.h>
#include <mutex>

namespace {

int returnFromIOError(Display*) {
    return 0;
}

} // namespace

void installSurvivableX11IOErrors() {
    static std::once_flag once;
    std::call_once(once, [] { XSetIOErrorHandler(&returnFromIOError); });
}
