// The settings file's values as options. New options that the file can set
// are wired here, in one place.
#include "platform/harness.h"

namespace platform {

void ApplySettings(const Settings& settings, const std::string& settingsFile, Options& options) {
    options.settings = settings;
    options.settings_file = settingsFile;
    options.fullscreen = settings.fullscreen;
    options.scale = settings.scale;
    options.volume = settings.volume;
    if (const auto filter = ScaleFilterFromName(settings.filter)) options.filter = *filter;
}

}  // namespace platform
