// The overview map's network drawing and its recorded picture: the map
// form of the network (pipes, or for large networks only the nodes) is
// recorded once and replayed while neither the window's size, the map
// scale (beyond 5 %) nor the number of nodes changes.
#pragma once

#include "platform/kit/DrawPict.h"
#include "platform/kit/KitTypes.h"

// The picture of the map window's last network drawing (null: none).
extern PICTURE gMapPict;

// Drops the map picture and lets every map window update when one was
// held: 1 then, else 0 (nothing was held).
int FreeMapWinPict();
// Kind 1 drops the picture only for a large network, kind 2 only for a
// small one.
void FreeMapPictIfSize(int kind);
// More than 5000 objects in the node manager: the map shows nodes only.
bool IsLargeNetwork();
// The network in map form on win at offset (ox, oy), through the picture
// unless `direct` (or while the view has no scale).
void DrawMapNetwork(WINDOW win, int ox, int oy, int direct);
