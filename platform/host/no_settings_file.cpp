// The page has no settings file (the browser keeps only the program's own
// files): the options start from the defaults.
#include "platform/host/settings.h"

namespace platform {

std::string SettingsPath() { return {}; }

Settings LoadSettings(const std::string&, std::vector<std::string>*) { return DefaultSettings(); }

}  // namespace platform
