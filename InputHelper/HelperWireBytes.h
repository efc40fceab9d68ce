#pragma once

// The bytes the keyboard helper (penmark-inputd) writes to each client on its local socket, one per event,
// and nothing else: the helper's wire format, which it defines here; Penmark's monitor
// (Platform/Input/HelperEventMonitor) reads them from here too. A client
// taken is greeted first; a byte a reader doesn't know comes from a later helper and is skipped.
// Any thread (constants).
namespace HelperWireBytes {

inline constexpr char greeting = 'h';
// A key that ends a word was released (space, tab, return).
inline constexpr char wordEnd = 'd';
// A key that counts as typing was released: one that types a character, and back space, escape, arrows,
// function and navigation keys.
inline constexpr char typing = 'c';
// A mouse button that ends a word was released: the left or the right one.
inline constexpr char mouseButton = 'm';

} // namespace HelperWireBytes
