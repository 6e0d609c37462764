// The help file as the viewer reads it: finding files and topic markers.
#pragma once

#include <cstdint>
#include <string>

namespace cua {

// 1 when an ordinary file (read-only and archived ones too, no hidden or
// system files, no directories) of that name exists, else 0.
int FileExists(const std::string& name);

// What FindTopic leaves in position when the marker is not found.
inline constexpr std::int32_t kTopicNotFound = -1;

// Sets position to the byte position (from 1) of the first occurrence of
// marker at or after position in the file, or to kTopicNotFound when there is
// none.
void FindTopic(int32_t& position, const std::string& file, const std::string& marker);

}  // namespace cua
