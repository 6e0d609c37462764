// The program: the port's options, then the DOS program on the chosen backend.
#include "platform/harness.h"
#include "tools/program_stamp.h"
#include "torveld3/data_files.h"
#include "torveld3/identity.h"
#include "torveld3/program.h"
#include "torveld3/window_icon.h"
// The page keeps no settings file, so it has no settings screen either.
#ifndef __EMSCRIPTEN__
#include "setup/settings_screen.h"
#endif

namespace {
// The record the build stamps with the program's checksum, loaded with the
// program so that strip keeps it (tools/program_stamp.h). Only the file's
// copy is ever read.
[[gnu::used, gnu::section(".torveld3_stamp")]] const char kStampRecord[torveld3::stamp::kRecordBytes] = {
    'T', 'V', '3', 'S', 'T', 'A', 'M', 'P'};
}  // namespace

int main(int argc, char** argv) {
    platform::SetIdentity(torveld3::GameIdentity());
    int status = 0;
    auto options = platform::ParseOptions(argc, argv, status);
    if (!options) return status;
    options->icon = torveld3::WindowIcon();
    options->kept_files = {torveld3::kKeptFiles.begin(), torveld3::kKeptFiles.end()};
#ifndef __EMSCRIPTEN__
    if (options->setup) {
        const platform::Options& o = *options;
        return platform::Run(o, [&o] { setup::SetupProgram(o.settings_file, o.settings); });
    }
    options->settings_screen = [file = options->settings_file](platform::Settings& settings) {
        return setup::ChangeSettingsAside(file, settings);
    };
#endif
    return platform::Run(*options, [] { torveld3::ProgramMain(); });
}
