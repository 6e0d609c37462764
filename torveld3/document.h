// The instructions, TORVELD3.DOC, page by page in tiles.
#pragma once

#include "torveld3/data_files.h"

namespace torveld3 {

// The channel the document is read on.
inline constexpr int kDocumentChannel = 1;

// Shows the document from its start: up to 15 lines a page, a "WAIT" line
// ends a page early; any key turns the page, Esc leaves at once.
void ShowDocument();
// Draws the next page of the document open on kDocumentChannel; true when
// the file has no more lines after it.
bool ShowDocumentPage();

}  // namespace torveld3
