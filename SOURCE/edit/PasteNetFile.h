// Inserting another network's objects into the open network without the
// clipboard: every live record of its element tables is pasted like an
// object of a clipboard block and keeps its coordinates.
#pragma once

// Texts of the insertion.
inline constexpr int kTextMergeSameNet = 3370;
inline constexpr int kTextMergeAsk = 3602;
inline constexpr int kTextMergeLog = 2961;

// Asks for the other network and merges it: mode 0 inserts, mode 1 applies
// the rules of the paste with replacement. 0 when the passes ran, -1 when
// the insertion was refused or cancelled before them.
int PasteNetworkFile(int mode);
