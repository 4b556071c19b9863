// The calculation kind chosen in the calculation-parameter dialog. Kind 4
// (the transient gas simulation) and kind 7 (the water-quality run) decide
// which medium definition is in force. The dialog itself is not built yet;
// its choice is kept here.
#pragma once

inline constexpr int CALCKIND_TRANSIENTGAS = 4;
inline constexpr int CALCKIND_WATERQUALITY = 7;

// Stores the chosen kind.
void SetCalcKind(int Kind);
// The chosen kind; 0 until one is chosen.
int GetCalcKind();
