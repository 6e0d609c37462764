// The settings file's values and problems into the options.
#include "platform/harness.h"

namespace platform {

void ApplySettings(const LoadedSettings& loaded, const std::string& settingsFile, Options& options) {
    options.settings = loaded.settings;
    options.settings_file = settingsFile;
    options.settings_notes = loaded.messages;
}

}  // namespace platform
