// The plan window's state that the network list shares with it: the
// largest row and column in use, the element placed last, the insert tool
// with the record it inserts, and the drag rectangle. One object.
#pragma once

#include "qzv32/model/BMRecord.h"

#include <cstdint>

// A rectangle of grid positions.
struct TRasterRechteck {
    int32_t Zei1 = 0, Spa1 = 0, Zei2 = 0, Spa2 = 0;
};

struct TPlanFensterDaten {
    int32_t MaxZeile = 0, MaxSpalte = 0; // largest row and column in use
    TRasterRechteck LetztesRechteck;     // the element placed last
    int32_t Werkzeug = -1;               // kind the tool inserts; -1: none
    BMRecord Vorlage;                    // the record the tool inserts
    TRasterRechteck Ziehrechteck;        // the drag rectangle
    TRasterRechteck LetzteMarkierung;    // the element marked last (0: none)
};

extern TPlanFensterDaten PlanFensterDaten;
