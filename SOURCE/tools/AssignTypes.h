// The on-pipe types of the assignment: the element types whose objects
// lie inside pipes (or house pipes) and that the assignment attaches to
// the nearest one, in the order the dialog lists them, and the bit of each
// manager's flag word that marks the types chosen for a run.
#pragma once

#include <cstdint>
#include <vector>

// Bit of CKyxObjArr::mFlags: the type takes part in the attachment of
// on-pipe objects of the next run.
inline constexpr uint32_t OBJARR_ASSIGNONPIPE = 0x4;

// 1 when manager mngr is an on-pipe type of the pipes (houseFlag 0) or of
// the house pipes (houseFlag 1): its class lies inside pipes and the first
// entry of its parent list is that pipe type; supports never are.
int IsOnPipeTypeOf(int mngr, int houseFlag);
// The dialog list: the on-pipe types of the pipes, then those of the house
// pipes, each in manager order; bit k of DoHysPipex belongs to entry k.
std::vector<uint16_t> OnPipeTypeList();
// Clears the mark bit of every listed manager and sets it where the
// type's bit in gOptnAssign.DoHysPipex is set.
void ApplyOnPipeTypeMask();
// 1 when the manager's mark bit is set.
int IsOnPipeTypeMarked(uint16_t mngr);
