// Registering the game state's members for the harness's "state" and "poke"
// under their own spelling, so the name shown cannot drift from the member.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/registry.h"

namespace torveld3::detail {

template <typename T>
void RegisterMember(std::string name, T& value) {
    if constexpr (std::is_base_of_v<platform::NamedTable, T>) {
        platform::RegisterTable(std::move(name), value);
    } else {
        platform::RegisterScalar(std::move(name), value);
    }
}

}  // namespace torveld3::detail

// TORVELD_REGISTER(s, CurrentPiece.shape) registers s.CurrentPiece.shape as
// "CurrentPiece.shape".
#define TORVELD_REGISTER(state, member) ::torveld3::detail::RegisterMember(#member, (state).member)

// TORVELD_NAME_TABLE(s, TileStore): a table kept out of the state still
// names itself in its bounds errors.
#define TORVELD_NAME_TABLE(state, member) ::platform::NameTable((state).member, #member)
