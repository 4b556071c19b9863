// Reading records of a catalogue table for the catalogue code, and running
// a catalogue's dialog on the caller's text.
#pragma once

#include <cstdint>
#include <memory>

class CDbObj;

// Opens the table read-only (a path without a directory lies in the
// master directory) positioned on record Rec (from 0). An unreadable file
// is reported (text 2216), an empty table gives message 1407 with the
// path, a record number outside the table message 2659 with record, path
// and count; then null.
std::unique_ptr<CDbObj> OpenCatalogueRecord(const char* Path, int32_t Rec);
// Reads up to three fields of record Rec (field numbers above 0; the others
// are skipped) as text without trailing blanks into their outputs (256
// bytes each) and closes the table: 0, or -1 when the record could not be
// opened (nothing is read then).
int ReadCatalogueFlds(const char* Path, int32_t Rec, int16_t Fld1, char* Out1, int16_t Fld2 = 0,
                      char* Out2 = nullptr, int16_t Fld3 = 0, char* Out3 = nullptr);
// Runs dialog Res by number with Value (256 bytes) as its buffer: the list
// choice (gDlgData.SelRec) starts at -1; the chosen key comes back in Value
// in the program's code page. 1 when an entry was chosen; 0 after Cancel
// (Value unchanged, list choice -1) or when a parent dialog's buffer is in
// use (internal error).
int RunDlogOnBuffer(int Res, char* Value);
