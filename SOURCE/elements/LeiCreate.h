// The connection rules of new pipes: layers and pressure zones of the
// pipes already at both nodes.
#pragma once

#include "SOURCE/objects/ElementClasses.h"

// 0 when the layers (both set) or the pressure zones (both non-empty,
// compared ignoring case) differ while the options forbid it; else 1.
int ZonesCompatible(int layerA, int layerB, const char* zoneA, const char* zoneB);
// 1 when a new pipe of pipeMngr between a and b keeps the rules: with a
// pipe given, every pipe already at a or b must share its layer (and its
// PZONE, when it has one); and the first layer and zone found at a and at
// b must be compatible.
int CheckConnectZones(CKyxObjArr* pipeMngr, CStrObj* pipe, CCoreGraficObj* a, CCoreGraficObj* b);
// The SUPPLY value of a node: -1 when its table has no such column.
int SupplyOf(CMoveableObj* node);
