// The page's side of the browser backend: the functions of the page script
// (page.js) that the backend calls, through web_host.cpp. Only platform/web/
// includes this.
#pragma once

#include <cstdint>

// The names are those of the JavaScript definitions (EM_JS, web_host.cpp).
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {
// Keeps the RGBA picture at its own size (what the tests read back), of
// which only the rectangle x, y, w, h changed.
void torveld_present(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);
// The canvas's size in device pixels, into size[0] and size[1].
void torveld_output_size(std::int32_t* size);
// Shows the picture scaled to w x h (RGBA) at x, y of the canvas; only the
// `count` rectangles of `rects` (x0, y0, x1, y1 each, in the scaled
// picture) changed, unless the canvas was cleared since the last call.
void torveld_show(const std::uint8_t* rgba, int x, int y, int w, int h, const std::int32_t* rects, int count);
// Whether the page holds the game: hidden, or the game without the focus.
int torveld_paused();
// The program has been granted one more tick (the tests count them).
void torveld_tick_granted();
// Keeps the picture under `name` for the tests (the script command "shot").
void torveld_keep_shot(const char* name, const std::uint8_t* rgba, int width, int height);
// Takes the oldest input event into `event` (kind, then its values) and its
// text (a key's name, UTF-8) into `text`; the kind is 0 when none waits.
int torveld_next_event(std::int32_t* event, char* text, int text_size);
// Hands control to the browser for `ms` milliseconds, or until an input
// event arrives when `wake_on_input` is set. Returns at once for ms < 0.
void torveld_wait(int ms, int wake_on_input);
// Web Audio: its sample rate (0 until a key or click has started it), the
// seconds queued ahead of what plays, and a block of samples to queue.
int torveld_audio_rate();
// The page's volume control, 0..100; 0 while muted.
int torveld_audio_volume();
double torveld_audio_ahead();
void torveld_audio_queue(const float* samples, int count);
// Writes the save folder to IndexedDB, after the program saved `name`;
// the page shows it when that fails.
void torveld_sync_saves(const char* name);
// The program's file `name` could not be kept: the page shows it.
void torveld_save_failed(const char* name);
// The program has ended with `status`: the page says so.
void torveld_program_ended(int status);
}
// NOLINTEND(readability-identifier-naming)

namespace platform {

// The kinds of torveld_next_event.
// A mouse event's point is in the canvas's device pixels; a gamepad
// button's text is its name in the settings ("a", "dpup", ...).
enum class WebEvent : std::int32_t { kNone = 0, kKey = 1, kMouseMove = 2, kMouseButton = 3, kPadButton = 4 };
// Values of a key event: event[1] holds these modifier bits, the text its
// KeyboardEvent.key and, after a tab, its KeyboardEvent.code.
constexpr int kWebShift = 1, kWebCtrl = 2, kWebAlt = 4, kWebAltGraph = 8;

}  // namespace platform
