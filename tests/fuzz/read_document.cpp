// TORVELD3.DOC as the pager reads it, page by page to its end (the pages
// drawn in the mode of the game, without the keys that turn them). Each
// page takes at least a line, so the pager must reach the end within as
// many pages as the file has bytes; and a page must never fail: an empty
// file (or one whose text a Ctrl+Z ends at once) is the only one it cannot
// read.
#include <string>

#include "fuzz_reader.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The characters' tiles; the tiles themselves stay blank, which the
    // pages do not need.
    static const bool tables = (torveld3::FillCharTile(), true);
    (void)tables;
    fuzz::WriteInput(torveld3::kDocumentFile, fuzz::Text(data, size));
    std::size_t pages = 0;
    fuzz::RunReader([&] {
        SysSetMode(kVgaScreen);
        SysOpen(torveld3::kDocumentFile, OpenMode::kInput, torveld3::kDocumentChannel);
        while (!torveld3::ShowDocumentPage())
            if (++pages > size) fuzz::Finding("the pager does not reach the end of the file");
        SysClose(torveld3::kDocumentChannel);
    });
    // A Ctrl+Z ends a text file: one that starts with it is empty too.
    if (size == 0 || data[0] == 0x1A) fuzz::ExpectStopOneOf({"Input past end of file"});
    else if (!platform::StopMessage().empty()) fuzz::Finding("a page failed: " + platform::StopMessage());
    return 0;
}
