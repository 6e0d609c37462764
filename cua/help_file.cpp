#include "cua/help_file.h"

#include <cstddef>

#include "platform/sys.h"

namespace cua {

namespace {
constexpr int kChannel = 1;
constexpr int kBlockBytes = 10000;
constexpr int kOrdinaryFiles = 33;  // normal, read-only and archived; no hidden, system or directories
}  // namespace

int FileExists(const std::string& name) {
    // Touch the drive first, so that a changed diskette is read anew.
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = name[0];
        if (drive == 'A' || drive == 'B') SysShell(std::string("CD ") + drive + ":\\");
    } else {
        SysShell("CD .");
    }
    return SysFindFirst(name, kOrdinaryFiles) ? 1 : 0;
}

void FindTopic(int32_t& position, const std::string& file, const std::string& marker) {
    SysOpen(file, OpenMode::kBinary, kChannel);
    if (position < 1) position = 1;
    const int32_t length = SysFileLength(kChannel);
    const auto markerLength = static_cast<int32_t>(marker.size());
    int32_t blockStart = position;
    for (;;) {
        const int32_t left = length - blockStart + 1;
        if (left <= markerLength) {
            SysClose(kChannel);
            position = kTopicNotFound;
            return;
        }
        SysSeek(kChannel, blockStart);
        const std::string block = SysReadChars(left < kBlockBytes ? left : kBlockBytes, kChannel);
        const std::size_t found = block.find(marker);
        if (found != std::string::npos) {
            SysClose(kChannel);
            position = blockStart + static_cast<int32_t>(found);
            return;
        }
        // Overlap the blocks so that a marker across their border is found.
        const int32_t advance = static_cast<int32_t>(block.size()) - (markerLength - 1);
        blockStart += advance > 0 ? advance : 1;
    }
}

}  // namespace cua
