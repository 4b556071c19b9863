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
