// The field-reference catalogue: one global field reference per well-known
// column of every element table and of the consumption-profile catalogue,
// the static field descriptions that tell the table layer each column's
// cache type, old column number and empty-cell text, and the shared texts
// that stand for empty cells of some columns.
//
// A catalogue entry holds its column's name and default number from the
// start; once a table of its type has been opened it holds the column's
// number there, or 0 when the table lacks the column. Code that reads
// FldNo() directly must test for 0; CDbObj::CheckFldRef corrects a number
// that belongs to another table of the same type.
#pragma once

#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/tables/DefaultFldDef.h"

#include <memory>
#include <string_view>

// The number of catalogue entries.
inline constexpr int FLDREFCATALOGUE_COUNT = 946;

// The shared texts an empty cell of some columns stands for, by source:
// the general parameters of the open network, two fixed texts and a text of
// the language library. Empty at start; the units and media refresh fills
// them (SetFldDefaultText).
enum FldDefaultTextNo : int {
    DFT_VENL,
    DFT_RORL,
    DFT_DM,
    DFT_RAU,
    DFT_WDZAHL,
    DFT_REGTOL,
    DFT_TEMPR,
    DFT_MINLEN,
    DFT_FIXED80,
    DFT_FIXED0100,
    DFT_ZETAHYD,
    DFT_BUNDESLAND,
    DFT_WINDKLASSE,
    DFT_SWMAPOND,
    DFT_FIXWS,
    DFT_STDANS,
    DFT_X1,
    DFT_TEXT7751,
    DFT_COUNT
};
inline constexpr int FLDDEFAULTTEXT_LEN = 32;

// The buffers themselves; the static field descriptions point into them.
extern char gFldDefaultTexts[DFT_COUNT][FLDDEFAULTTEXT_LEN];

// Copies Text into the buffer of No, cut to 31 bytes; 0, or -1 for a
// number out of range (nothing changed).
int SetFldDefaultText(int No, std::string_view Text);

// The default field definitions of a catalogue table, made from its static
// field descriptions: the consumption-profile table (number 4) has them,
// every other number gives null. The list ends with an empty entry.
std::unique_ptr<CDefaultFldDefList> GetTypeTableDefaultFldDefs(int TableNo);
