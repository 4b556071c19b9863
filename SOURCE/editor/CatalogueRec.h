// Reading one record of a catalogue table for the catalogue code.
#pragma once

#include <cstdint>
#include <memory>

class CDbObj;

// Opens the table read-only (a path without a directory lies in the
// master directory) and reads record Rec. An unreadable file is reported
// (text 2216), an empty table gives message 1407, a record number outside
// the table message 2659 with record, path and count; then null.
std::unique_ptr<CDbObj> OpenCatalogueRec(const char* Path, int32_t Rec);
// Runs dialog Res by number in selection mode with Value (256 bytes) as
// the key to preselect; the chosen key comes back in Value in the table's
// code page. 1 when an entry was chosen; 0 after Cancel (Value unchanged,
// gDlgData.SelRec -1).
int SelectInCatalogueDlog(int Res, char* Value);
