// SysPutImage draws from copies of its images decoded into colour numbers,
// each decoded again as soon as its words differ from the copy's.
#pragma once

namespace platform {

// On by default; off, every put decodes every pixel from the image's bytes
// (the tests compare the two).
void SetImageCache(bool on);

}  // namespace platform
