#pragma once

#include "Platform/Input/GlobalEventMonitor.h"

#include <map>
#include <vector>

// A monitor that tests feed by hand.
class FakeEventMonitor : public GlobalEventMonitor {
public:
    Token addMonitor(InputEventMask mask, Handler handler) override {
        const Token token = nextToken++;
        installed[token] = {mask, std::move(handler)};
        return token;
    }
    void removeMonitor(Token token) override {
        installed.erase(token);
        removed.push_back(token);
    }

    // Delivers the event to every handler whose mask includes its type, as the system would.
    void send(const InputEvent& event) {
        for (auto& [token, entry] : installed) {
            if (entry.mask & inputEventMask(event.type)) {
                entry.handler(event);
            }
        }
    }

    struct Entry {
        InputEventMask mask;
        Handler handler;
    };
    std::map<Token, Entry> installed;
    std::vector<Token> removed;
    Token nextToken = 1;
};
