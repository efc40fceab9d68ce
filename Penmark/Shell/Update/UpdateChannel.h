#pragma once

#include <optional>

// The update channels, stored by their number. Values; any thread.
enum class UpdateChannel { release = 0, beta = 1 };

// The channel stored under the number; nothing for any other number.
inline std::optional<UpdateChannel> updateChannelFromRawValue(long long rawValue) {
    switch (rawValue) {
    case 0:
        return UpdateChannel::release;
    case 1:
        return UpdateChannel::beta;
    default:
        return std::nullopt;
    }
}
