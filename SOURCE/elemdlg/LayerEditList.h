// The layer edit lists: the layers as the layer window (the full list) and
// the compact layer list of the layer dialog show them, each with its key,
// flags, own colour, locked attributes, own link and information lines.
// The layer window and the layer dialog fill them; the owner-drawn layer
// rows read them by key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Layer flags read by the layer rows: bits 0 to 4 the five attributes,
// switched off in one view state or the other, hidden, own colour, a
// drawing overlay, the current layer and its exception.
inline constexpr uint32_t LAYER_OFF_IN_STATE = 0x100;
inline constexpr uint32_t LAYER_OFF_OUT_STATE = 0x200;
inline constexpr uint32_t LAYER_HIDDEN = 0x400;
inline constexpr uint32_t LAYER_OWN_COLOR = 0x800;
inline constexpr uint32_t LAYER_OVERLAY = 0x2000;
inline constexpr uint32_t LAYER_NOT_CURRENT = 0x8000;
inline constexpr uint32_t LAYER_CURRENT = 0x10000;

struct CLayerEditItem {
    int Key = 0;
    uint32_t Flags = 0;
    int ColorIndex = 0;     // index into the colour map (with LAYER_OWN_COLOR)
    int LockedAttribs = 0;  // bit i: attribute i may not be changed
    int HasOwnLink = 0;     // the layer has a link of its own
    std::string Info;       // information lines, "\n" between them
};

// Replaces the full (compact 0) or compact (1) list.
void SetLayerEditList(int compact, std::vector<CLayerEditItem> items);
// The record of the layer key in that list; a key that is not there logs
// "GetCurLayerEditListItem, item not found!" and gives the first record
// (null when the list is empty).
const CLayerEditItem* GetCurLayerEditListItem(int key, int compact);
// The locked attribute bits of the layer; 0 with "GetCurLayerLockedAttribs,
// item not found!" when the key is not there.
int GetCurLayerLockedAttribs(int key, int compact);

// The view state the layers are switched against, and whether a layer's
// flags switch it off in that state (0x100 while the state is set, 0x200
// while it is not).
void SetLayerViewState(int on);
int IsLayerSwitchedOff(uint32_t flags);
