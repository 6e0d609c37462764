/*
 * Reads a help topic in two steps: the numbers on its topic line give box and colours, then its
 * text is laid out into display lines. Both layout passes read the file already open on
 * kHelpChannel, so each first seeks back to the start.
 */
#include "cua/help_topic.h"

#include <cstddef>

#include "cua/help_layout.h"
#include "cua/number_text.h"
#include "general/general.h"
#include "platform/sys.h"

namespace cua {

HelpGeometry ReadTopicGeometry(const std::string& topicLine) {
    std::string rest = general::TextAfterLast(topicLine, "}");
    int values[7] = {};
    // Each round cuts one field off the front; once the commas run out, rest is empty.
    for (int& v : values) {
        v = RoundNumber(TextNumber(general::TextBeforeFirst(rest, ",")));
        const std::size_t comma = rest.find(',');
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

bool LayOutTopicText(int32_t start, int width, HelpLines& lines, int& lineCount) {
    auto reader = [](std::string& line) {
        if (SysEof(kHelpChannel)) return false;
        line = SysReadLine(kHelpChannel);
        return true;
    };
    int count = 0;
    SysSeek(kHelpChannel, start);
    if (LayoutTopic(
            width, reader, [&](const std::string&) { ++count; }, false) == LayoutEnd::kTooNarrow) {
        SysClose(kHelpChannel);
        return false;
    }
    // The first pass leaves out the closing paragraph, so 10 counted lines can become 11 in the
    // second; the table then holds 13.
    lines.Resize(count + 3);
    lineCount = 0;
    SysSeek(kHelpChannel, start);
    LayoutTopic(
        width, reader, [&](const std::string& line) { lines(++lineCount) = line; }, true);
    return true;
}

}  // namespace cua
