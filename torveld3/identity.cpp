#include "torveld3/identity.h"

#include "torveld3/data_files.h"

namespace torveld3 {

const platform::Identity& GameIdentity() {
    // The version is the project's (CMakeLists.txt).
    static const platform::Identity identity{"Torveld III", TORVELD_VERSION, "torveld3", kShippedFiles};
    return identity;
}

}  // namespace torveld3
