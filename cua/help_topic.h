// One topic of the help file as the viewer reads it: the box its topic
// line asks for, and its text laid out into display lines.
#pragma once

#include <cstdint>
#include <string>

#include "cua/help_lines.h"

namespace cua {

// The channel the viewer reads the help file on.
inline constexpr int kHelpChannel = 1;

struct HelpGeometry {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int text_fg = 0, frame_fg = 0, bg = 0;
};

// The seven numbers after the topic code: box corners and colours.
HelpGeometry ReadTopicGeometry(const std::string& topicLine);

// Lays the topic out from `start` (the byte after its topic line) of the
// file open on kHelpChannel into `lines`, of which the first `lineCount`
// are used; false, with the file closed, when it does not fit the width.
bool LayOutTopicText(int32_t start, int width, HelpLines& lines, int& lineCount);

}  // namespace cua
