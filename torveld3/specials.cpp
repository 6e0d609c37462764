/*
 * Supplies the special hooks as empty bodies; calling them changes no state.
 */
#include "torveld3/specials.h"

namespace torveld3 {

void StartSpecial(int, int, int) {}
void EndSpecial() {}
void SpecialTickBefore() {}
void SpecialTickAfter() {}

}  // namespace torveld3
