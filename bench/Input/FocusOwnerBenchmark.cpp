// The cost of the focus question asked at each key press, on a private X server (Xvfb): the focus on
// another program's window, and on a window inside one of ours (a walk up the window tree).
#include "Platform/Input/X11FocusOwner.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

struct Desktop {
    XvfbServer server;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;

    Desktop() {
        ensureCoreApplication();
        QString error;
        if (!server.start(&error)) {
            std::abort();
        }
        connection = xcb_connect(server.displayName().toLocal8Bit().constData(), nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~Desktop() { xcb_disconnect(connection); }

    xcb_window_t window(xcb_window_t parent) {
        const xcb_window_t id = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, parent, 0, 0, 40, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection, id);
        sync();
        return id;
    }
    void focus(xcb_window_t id) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        sync();
    }
    void sync() {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
};

Desktop& desktop() {
    static Desktop instance;
    return instance;
}

void focusQuestion(benchmark::State& state, bool insideOurs) {
    Desktop& d = desktop();
    const xcb_window_t ours = d.window(d.root);
    const xcb_window_t inside = d.window(ours);
    const xcb_window_t theirs = d.window(d.root);
    // A program with a few windows, as Penmark with the tray icon, the digest and a window or two.
    X11FocusOwner owner(
        [&] {
            return std::vector<X11FocusOwner::WindowId>{ours, ours + 100, ours + 200};
        },
        [] { return false; });
    d.focus(insideOurs ? inside : theirs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(owner.focusIsOnOwnWindow(d.connection));
    }
}

void BM_FocusOnAnotherProgram(benchmark::State& state) {
    focusQuestion(state, false);
}
void BM_FocusInsideOurWindow(benchmark::State& state) {
    focusQuestion(state, true);
}
BENCHMARK(BM_FocusOnAnotherProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusInsideOurWindow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
