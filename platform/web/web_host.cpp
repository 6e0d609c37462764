// The JavaScript behind web_host.h: each function hands over to the page
// script (page.js), which owns the canvas, the events, sound and storage.
#include "platform/web/web_host.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, torveld_present, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h);
});

// The pointer arrives as a byte address; shifting it by 2 makes it an index into the 32-bit heap
// view. The caller must have room for two integers, width first.
EM_JS(void, torveld_output_size, (std::int32_t* size), {
    const s = Module.page.outputSize();
    HEAP32[size >> 2] = s[0];
    HEAP32[(size >> 2) + 1] = s[1];
});

// Both arrays are views of the program's memory, not copies, so they hold good only while that
// memory stays unchanged. The pixels cover just the w x h area, 4 bytes each, and every rectangle
// takes four integers: a count of 3 passes 12.
EM_JS(void, torveld_show, (const std::uint8_t* rgba, int x, int y, int w, int h, const std::int32_t* rects, int count), {
    Module.page.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), x, y, w, h,
                     HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
});

EM_JS(int, torveld_paused, (), { return Module.page.paused() ? 1 : 0; });

EM_JS(void, torveld_tick_granted, (), { Module.page.ticks++; });

EM_JS(void, torveld_keep_shot, (const char* name, const std::uint8_t* rgba, int width, int height), {
    Module.page.keepShot(UTF8ToString(name), HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// With no event waiting it returns 0 and leaves both buffers untouched. Otherwise it fills all
// four integers, 0 standing in for a missing value, and cuts the text to text_size bytes, the
// closing null included.
EM_JS(int, torveld_next_event, (std::int32_t* event, char* text, int text_size), {
    const e = Module.page.nextEvent();
    if (!e) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(event >> 2) + i] = e.values[i] || 0;
    stringToUTF8(e.text || "", text, text_size);
    return e.kind;
});

// An asynchronous import: its name is not the one callers link against.
EM_ASYNC_JS(void, torveld_wait_async, (int ms, int wake_on_input), {
    await Module.page.wait(ms, wake_on_input !== 0);
});

// FeedAudio takes 0 or less as sound not yet started, and restarts its shaper when the rate
// changes.
EM_JS(int, torveld_audio_rate, (), { return Module.page.audioRate(); });

EM_JS(int, torveld_audio_volume, (), { return Module.page.audioVolume(); });

// In seconds, as FeedAudio compares it with kAudioMostAhead_s.
EM_JS(double, torveld_audio_ahead, (), { return Module.page.audioAhead(); });

// Again a view: FeedAudio refills the same vector for its next block, so samples kept past this
// call must be copied.
EM_JS(void, torveld_audio_queue, (const float* samples, int count), {
    Module.page.audioQueue(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
});

EM_JS(void, torveld_sync_saves, (const char* name), { Module.page.syncSaves(UTF8ToString(name)); });

EM_JS(void, torveld_save_failed, (const char* name), { Module.page.saveFailed(UTF8ToString(name)); });

EM_JS(void, torveld_program_ended, (int status), { Module.page.ended(status); });
// clang-format on

// NOLINTNEXTLINE(readability-identifier-naming): the JavaScript name, as above
void torveld_wait(int ms, int wake_on_input) { torveld_wait_async(ms, wake_on_input); }
