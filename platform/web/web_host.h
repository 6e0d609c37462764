// The page's side of the browser backend: the functions of the page script
// (page.js) that the backend calls, through web_host.cpp. Only platform/web/
// includes this.
#pragma once

#include <cstdint>

// The names are those of the JavaScript definitions (EM_JS, web_host.cpp).
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {
// Shows an RGBA picture on the canvas, of which only the rectangle x, y,
// w, h changed.
void torveld_present(const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h);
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
enum class WebEvent : std::int32_t { kNone = 0, kKey = 1, kMouseMove = 2, kMouseButton = 3 };
// Values of a key event: event[1] holds these modifier bits, the text its
// KeyboardEvent.key and, after a tab, its KeyboardEvent.code.
constexpr int kWebShift = 1, kWebCtrl = 2, kWebAlt = 4, kWebAltGraph = 8;

}  // namespace platform
