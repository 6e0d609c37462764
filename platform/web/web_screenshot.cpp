// Screenshots in the page: no PNG file (the browser build has no libpng);
// the picture is kept by the page under the file's name, where the tests
// read it, and shown on the canvas.
#include "platform/host/screenshot.h"
#include "platform/web/web_host.h"
#include "platform/web/web_picture.h"

namespace platform {

bool WriteScreenshot(const Machine& machine, const std::string& pngPath) {
    Picture picture;
    RenderPicture(machine, BlinkPhase{}, picture);
    std::vector<std::uint8_t> rgba;
    ToRgba(picture, rgba);
    torveld_keep_shot(pngPath.c_str(), rgba.data(), picture.width, picture.height);
    return true;
}

}  // namespace platform
