/*
 * Holds display lines behind a range-checked index counted from 1; Resize must come before any
 * access, and it discards the text of the topic before.
 */
#include "cua/help_lines.h"

#include <cstddef>

#include "platform/sys.h"

namespace cua {

void HelpLines::Resize(int count) {
    lines_.assign(static_cast<std::size_t>(count < 0 ? 0 : count), std::string());
}

std::string& HelpLines::operator()(int i) {
    if (i < 1 || i > Count()) SysFail("Subscript out of range");
    return lines_[static_cast<std::size_t>(i - 1)];
}

const std::string& HelpLines::operator()(int i) const {
    if (i < 1 || i > Count()) SysFail("Subscript out of range");
    return lines_[static_cast<std::size_t>(i - 1)];
}

}  // namespace cua
