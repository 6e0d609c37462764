// TORVELD3.HLP as the help viewer reads it: its topics found by their
// markers, each topic's box read from its topic line and its text laid out
// to the box's width, then the cursor taken from link to link with the
// text drawn around it. Finding a topic must give the first place of its
// marker (not the end of the file: the viewer needs a byte after it), and
// no step may end the program: a file's topics are laid out or refused,
// never a reason to stop.
#include <algorithm>
#include <set>
#include <string>

#include "cua/help_box.h"
#include "cua/help_cursor.h"
#include "cua/help_file.h"
#include "cua/help_topic.h"
#include "fuzz_reader.h"
#include "platform/harness.h"
#include "platform/sys.h"

namespace {

constexpr const char* kFile = "TORVELD3.HLP";
constexpr std::size_t kMostTopics = 4;
constexpr int kMostLinkSteps = 6;

// The markers "{CODE}" of the file, the first few, and one that is always
// looked for.
std::set<std::string> Markers(const std::string& file) {
    std::set<std::string> markers{"{CONTENTS}"};
    for (std::size_t at = file.find('{'); at != std::string::npos && markers.size() < kMostTopics;
         at = file.find('{', at + 1)) {
        const std::size_t end = file.find('}', at);
        if (end == std::string::npos) break;
        markers.insert(file.substr(at, end - at + 1));
    }
    return markers;
}

void CheckFound(const std::string& file, const std::string& marker, int32_t from, int32_t found) {
    const std::size_t first = file.find(marker, static_cast<std::size_t>(std::max(from, 1) - 1));
    const bool followed = first != std::string::npos && first + marker.size() < file.size();
    const bool right = found == cua::kTopicNotFound
                           ? !followed
                           : first != std::string::npos && found == static_cast<int32_t>(first) + 1;
    if (!right)
        fuzz::Finding("FindTopic(" + std::to_string(from) + ", " + marker + ") gave " +
                      std::to_string(found));
}

// The viewer's colours; a topic line's own are the toolkit's to refuse.
constexpr int kTextFg = 15, kLinkFg = 14, kBg = 1;

// One topic: its box, its text laid out, the cursor on its links.
void ShowTopic(int32_t position) {
    SysOpen(kFile, OpenMode::kInput, cua::kHelpChannel);
    SysSeek(cua::kHelpChannel, position);
    const std::string topicLine = SysReadLine(cua::kHelpChannel);
    const int32_t textStart = SysSeek(cua::kHelpChannel);
    cua::HelpGeometry box = cua::ReadTopicGeometry(topicLine);
    if (box.x1 == 0) box = {17, 5, 80 - 17, 25 - 4, 0, 0, 0};
    if (box.x1 < 1 || box.y1 < 1 || box.x2 > 80 || box.y2 > 25) {
        SysClose(cua::kHelpChannel);
        return;
    }
    const int width = box.x2 - box.x1 - 3;
    cua::HelpLines lines;
    int lineCount = 0;
    if (!cua::LayOutTopicText(textStart, width, lines, lineCount)) return;
    SysClose(cua::kHelpChannel);
    if (lineCount > lines.Count()) fuzz::Finding("more lines laid out than the table holds");
    int line = 1, column = 1;
    const auto draw = [&] {
        cua::DrawTextWindow(box.x1 + 1, box.y1 + 3, box.x2 - 3, box.y2 - 3, lines, column, line, width,
                            lineCount, kTextFg, kLinkFg, kBg);
    };
    // Drawn at the start and where the steps leave the cursor.
    draw();
    for (int step = 0; step < kMostLinkSteps; ++step) {
        if (lineCount > 0) (void)cua::LinkAt(lines(line), column);
        if (step % 3 == 2) cua::PreviousLink(lines, lineCount, line, column);
        else cua::NextLink(lines, lineCount, line, column);
    }
    draw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::Text(data, size);
    fuzz::WriteInput(kFile, file);
    fuzz::RunReader([&] {
        for (const std::string& marker : Markers(file)) {
            int32_t position = 1;
            cua::FindTopic(position, kFile, marker);
            CheckFound(file, marker, 1, position);
            if (position == cua::kTopicNotFound) continue;
            // Again from just after it: the next one, if any.
            int32_t next = position + 1;
            cua::FindTopic(next, kFile, marker);
            CheckFound(file, marker, position + 1, next);
            ShowTopic(position);
        }
    });
    if (!platform::StopMessage().empty())
        fuzz::Finding("the help file stopped the viewer: " + platform::StopMessage());
    return 0;
}
