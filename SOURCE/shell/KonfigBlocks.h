// The blocks of a configuration file behind the option variables: the
// field selections, the printer records, the named lists, the program's
// kit font, the window list, the styles, the catalogue-table definitions,
// the layer and status-bar blocks, the zones, the import/export lists, the
// recent search strings and the closing check record, each from the file
// version that brought it and each read apart in its own form.
//
// A block whose holder is not built yet is kept by its owner as read and
// written back unchanged in its place; a file written before any was read
// gets the block's empty form there.
#pragma once

#include "SOURCE/shell/KonfigFile.h"
#include "platform/kit/FontSerial.h"

#include <cstdint>
#include <string>

class CBinFile;
class CPrintRec;

namespace knf {

// Reads (Write 0) or writes the blocks of a file of Version with the part
// selection Parts (on reading). A check pass (CheckOnly) reads every block
// and takes nothing. 0 or -1.
[[nodiscard]] int ReadWriteBlocks(int Write, CBinFile& File, int32_t Version, const KnfPartFlags& Parts,
                                  const std::string& Path, bool CheckOnly = false);

// The printer-record block; Skip passes over the record. 0 or -1.
[[nodiscard]] int ReadWritePrintRec(int Write, CBinFile& File, int32_t Version, int Skip, CPrintRec* Rec);

// The program's kit font (stored in its serialised form); the start puts
// it back to family helvetica, style 0, size 10. DropKeptBlocks forgets
// every block kept as read, the import/export configurations and the style
// list.
XVT_FNTID ProgramKitFont();
void ResetProgramKitFont();
void DropKeptBlocks();

} // namespace knf
