// Whether the Wayland display offers a seat, asked of its registry before SDL starts.
#include <wayland-client.h>

#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
void Global(void* seen, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(seen) = true;
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener Registry = {Global, GlobalRemoved};
}  // namespace

WaylandSeat WaylandDisplaySeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return WaylandSeat::Unreachable;
    bool seen = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &Registry, &seen);
    // The compositor announces every global it has before it answers the round trip.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return WaylandSeat::Unreachable;
    return seen ? WaylandSeat::Offered : WaylandSeat::Absent;
}
