// The frame round the target word on the panel, sized to the word.
#pragma once

namespace torveld3 {

void DrawWordFrame();

}  // namespace torveld3
