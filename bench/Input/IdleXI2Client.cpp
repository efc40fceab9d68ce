// The floor the typing benchmark compares Penmark with: an X client that listens to the same XInput2 raw
// events on the root window (key presses and releases, button releases) and does nothing with them but
// read them. It runs until it is ended.
//
// Usage: IdleXI2Client [DISPLAY]

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <cstdio>

int main(int argc, char* argv[]) {
    Display* display = XOpenDisplay(argc > 1 ? argv[1] : nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        std::fprintf(stderr, "no XInput 2\n");
        return 1;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    std::printf("listening\n");
    std::fflush(stdout);
    for (;;) {
        XEvent next;
        XNextEvent(display, &next);
        if (next.xcookie.type == GenericEvent && next.xcookie.extension == opcode &&
            XGetEventData(display, &next.xcookie)) {
            XFreeEventData(display, &next.xcookie);
        }
    }
}
