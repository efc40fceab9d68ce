#pragma once

#include "Platform/Input/GlobalEventMonitor.h"

#include <cstdint>
#include <map>
#include <vector>

// A monitor that tests feed by hand. It numbers its handlers and writes down the ones removed.
class FakeEventMonitor : public GlobalEventMonitor {
public:
    InputObservation addMonitor(InputEventMask mask, Handler handler) override {
        const std::uint64_t id = nextId++;
        installed[id] = {mask, std::move(handler)};
        return lifetime.observe([this, id] {
            installed.erase(id);
            removed.push_back(id);
        });
    }

    // Delivers the event to every handler whose mask includes its type, as the system would.
    void send(const InputEvent& event) {
        for (auto& [id, entry] : installed) {
            if (entry.mask & inputEventMask(event.type)) {
                entry.handler(event);
            }
        }
    }

    struct Entry {
        InputEventMask mask;
        Handler handler;
    };
    std::map<std::uint64_t, Entry> installed;
    std::vector<std::uint64_t> removed;
    std::uint64_t nextId = 1;
    InputObservation::Lifetime lifetime; // last: ends first
};
