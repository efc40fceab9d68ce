/* kwin-pointer X Y [CLICKS [BUTTON]]: moves KWin's pointer to X, Y and clicks there, as a mouse would;
 * kwin-pointer key CODE: presses and releases a key (a Linux input event code). Through KWin's fake-input
 * protocol. KWin grants the protocol to a program whose desktop entry names it
 * (X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input); the desktop tests write that entry. */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input* fake_input;
static uint32_t fake_input_version;

static void announce(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3) {
        fake_input_version = version < 4 ? version : 4;
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fake_input_version);
    }
}

static void withdraw(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {announce, withdraw};

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s X Y [CLICKS [BUTTON]]\n", argv[0]);
        return 64;
    }
    const int key = strcmp(argv[1], "key") == 0;
    const double x = atof(argv[1]);
    const double y = atof(argv[2]);
    const int clicks = argc > 3 ? atoi(argv[3]) : 1;
    const uint32_t button = argc > 4 ? (uint32_t)strtoul(argv[4], NULL, 0) : 0x110; /* BTN_LEFT */
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "KWin offers this program no fake input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "Penmark desktop tests", "moves the pointer");
    if (key) {
        if (fake_input_version < 4) {
            fprintf(stderr, "KWin's fake input has no keyboard\n");
            return 1;
        }
        const uint32_t code = (uint32_t)strtoul(argv[2], NULL, 0);
        org_kde_kwin_fake_input_keyboard_key(fake_input, code, 1);
        wl_display_roundtrip(display);
        usleep(50000);
        org_kde_kwin_fake_input_keyboard_key(fake_input, code, 0);
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
        return 0;
    }
    org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
    wl_display_roundtrip(display);
    usleep(200000);
    for (int i = 0; i < clicks; ++i) {
        org_kde_kwin_fake_input_button(fake_input, button, 1);
        wl_display_roundtrip(display);
        usleep(50000);
        org_kde_kwin_fake_input_button(fake_input, button, 0);
        wl_display_roundtrip(display);
        usleep(80000);
    }
    wl_display_disconnect(display);
    return 0;
}
