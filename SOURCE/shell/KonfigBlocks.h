// The blocks of a configuration file behind the option variables: the
// field selections, the printer records, the named lists, the program's
// kit font, the layer and status-bar blocks, the recent search strings and
// the closing check record, each from the file version that brought it.
//
// A block whose holder this program does not have yet cannot be read
// apart: from the first such block on, the rest of a file read whole is
// kept as it was read and written back unchanged; a file written before
// any was read gets the block's empty form there.
#pragma once

#include "SOURCE/shell/KonfigFile.h"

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

// The program's kit font in its serialised form, and the bytes kept from
// the first block this program cannot read apart (empty: none kept).
std::string& KitFontBytes();
void DropKeptBlocks();

} // namespace knf
