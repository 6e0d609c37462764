#include "torveld3/document.h"

#include <cstddef>
#include <string>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/data_files.h"
#include "torveld3/display.h"
#include "torveld3/message.h"

namespace torveld3 {

namespace {

constexpr int kPageLines = 15;
constexpr std::size_t kLineWidth = 22;
constexpr const char* kEsc = "\x1b";

// A line starting with a blank is flush left, any other is centred.
void DrawDocumentLine(const std::string& line, int row) {
    if (!line.empty() && line[0] == ' ') DrawText(line, 0, row);
    else DrawText(line, 10 - static_cast<int>(line.size()) / 2, row);
}

}  // namespace

bool ShowDocumentPage() {
    SysCls();
    InvalidateScreen();
    int i = 0;
    while (true) {
        std::string line = general::UpperCase(SysReadLine(kDocumentChannel));
        if (line == "WAIT") {
            // A break right after a full page would only give an empty one.
            if (i > 0) break;
        } else {
            if (line.size() > kLineWidth) line.resize(kLineWidth);
            DrawDocumentLine(line, i);
            ++i;
        }
        if (i >= kPageLines || SysEof(kDocumentChannel)) break;
    }
    return SysEof(kDocumentChannel);
}

void ShowDocument() {
    SysOpen(kDocumentFile, OpenMode::kInput, kDocumentChannel);
    while (true) {
        const bool last = ShowDocumentPage();
        const std::string key = WaitForKey();
        if (last || key == kEsc) break;
    }
    SysClose(kDocumentChannel);
    SysCls();
    InvalidateScreen();
}

}  // namespace torveld3
