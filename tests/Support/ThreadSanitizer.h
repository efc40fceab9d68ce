#pragma once

#include <gtest/gtest.h>

// Tests that show a window stop here in ThreadSanitizer builds: Qt's offscreen platform converts the
// window's image, and loads icons and fonts, on Qt's own pooled threads, whose locks the sanitizer cannot
// see as Qt is not built with it. The program's own threads (the store thread and the main queue) are
// checked by the tests that show nothing.
#ifdef __SANITIZE_THREAD__
#define SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER() GTEST_SKIP() << "shows a window"
#else
#define SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif
