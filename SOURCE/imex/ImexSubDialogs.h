// The option blocks of a configuration that the buttons of its options
// dialog (210) edit in the dialogs of their tools. Offered so far: the
// connection of free link ends of the reorganisation (button 236, the
// 56-byte block at 2636), the assignment of on-pipe objects (button 203,
// the blocks at 612 and 410), the height interpolation (131, the block at
// 2280), the return network (171, the block at 2352) and the bend-point
// reduction (188, the block at 3598). A block
// that is all zero starts from the tool's defaults (the reorganisation) or
// its current settings (the others); OK of the tool's dialog copies the
// values into the block, Cancel leaves it, and the tools' own settings are
// the same afterwards.
#pragma once

inline constexpr int IMEX_REORG_BUTTON = 236;
inline constexpr int IMEX_ASSIGN_BUTTON = 203;
inline constexpr int IMEX_HIPOL_BUTTON = 131;
inline constexpr int IMEX_NETREDUCT_BUTTON = 188;
inline constexpr int IMEX_RETURNNET_BUTTON = 171;

// Runs the sub-dialog of button Id on the configuration record NetDesc:
// 1 after OK, 0 after Cancel, -1 for a button without one.
int RunImexSubDialog(int Id, unsigned char* NetDesc);
