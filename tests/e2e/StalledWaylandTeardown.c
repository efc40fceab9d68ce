// The Wayland client's teardown that never ends, for a program this library is preloaded into: closing
// the connection to the compositor waits for ever, as Qt 6.4's ~QWaylandDisplay does now and then when its
// event thread waits for a read nobody makes. Says so on standard error first.
#include <string.h>
#include <unistd.h>

struct wl_display;

void wl_display_disconnect(struct wl_display* display) {
    (void)display;
    static const char said[] = "stalled Wayland teardown: the connection is never closed\n";
    (void)!write(2, said, strlen(said));
    for (;;) {
        pause();
    }
}
