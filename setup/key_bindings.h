// The game's keys as the settings screen binds them: a host key (by the name
// the settings file uses) taken by pressing it, bound to one of the PC keys
// the game plays with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace setup {

// The PC keys (by the scripts' names) a player may put on other keys.
const std::vector<std::string>& BindableKeys();

// The host key name of a key string as the emulated keyboard got it ("a"
// -> "A", Enter -> "Return"); empty for a key the window cannot bind (Ctrl
// and Alt combinations).
std::string HostKeyName(const std::string& key);

// The host keys bound to `pcKey`, joined by blanks; "-" when none.
std::string BoundTo(const std::map<std::string, std::string>& keys, const std::string& pcKey);

// Binds `host` to `pcKey` in place of the keys bound to it before.
void Bind(std::map<std::string, std::string>& keys, const std::string& host, const std::string& pcKey);

}  // namespace setup
