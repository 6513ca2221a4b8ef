#pragma once
// The lobby's three panels, in the order of LobbyUI::panelsGO; a panel's back button
// passes its own value.

namespace gw {

enum class UIPanel { Armory = 0, Talents = 1, Settings = 2 };

inline constexpr int kPanelCount = 3;

}  // namespace gw
