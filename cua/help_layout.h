// Turning the text of one help topic into display lines of a given width:
// paragraphs are joined and re-wrapped, links become character 17 .. 16 and
// are never broken.
#pragma once

#include <functional>
#include <string>

namespace cua {

inline constexpr char kLinkStart = 17;
inline constexpr char kLinkEnd = 16;

// The navigation links shown on top of every topic.
inline constexpr const char* kHelpNavigation = "|CONTENTS| |INDEX| |BACK| |Using Help|";

// Every "|" of the line replaced, alternately, by kLinkStart and kLinkEnd.
std::string MarkLinks(const std::string& line);

enum class LayoutEnd {
    kTopicEnd,   // a line beginning with "{" ended the topic
    kFileEnd,    // the file ended; the paragraph in hand is dropped
    kTooNarrow,  // a word or link does not fit into the width
};

// Lays out the navigation line and then the lines that `next` hands over
// (false at the end of the file) into lines of at most `width` characters,
// each passed to `emit`. With emitLast the paragraph in hand when the topic
// ends on a "{" line is emitted as the last line.
LayoutEnd LayoutTopic(int width, const std::function<bool(std::string&)>& next,
                      const std::function<void(const std::string&)>& emit, bool emitLast);

}  // namespace cua
