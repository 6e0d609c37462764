// The instructions, TORVELD3.DOC, page by page in tiles.
#pragma once

namespace torveld3 {

// Shows the document from its start: up to 15 lines a page, a "WAIT" line
// ends a page early; any key turns the page, Esc leaves at once.
void ShowDocument();

}  // namespace torveld3
