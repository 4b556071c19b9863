// The network text file and the type library of the electrical program:
// ZolvQZV.TXT (one line per feed, line, transformer, generator, node,
// choke and asynchronous machine) and ZolvQZV.BIB (the electrical type
// data of the elements under the library names the text file refers to),
// both written into the exchange directory through the text exchange: the
// open network sends, a text network of the tables below receives.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"

#include <string>

// Work marks of a node: an element covers it, it carries a load.
inline constexpr uint32_t QZVMARK_COVERED = 0x100;
inline constexpr uint32_t QZVMARK_LOAD = 0x200;

// One element type of the network text file; its start tag is set by the
// writer.
class CQZVWIN_TXT_Table : public CTEXTTable {
public:
    explicit CQZVWIN_TXT_Table(short Typ);
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override;

private:
    int PutElementNames(int Index);
    int PutNodeColumns(int Index);
};

// One section of the type library.
class CQZVWIN_BIB_Table : public CTEXTTable {
public:
    explicit CQZVWIN_BIB_Table(short Typ);
    // A new line holds a stand-in for the library name: fields separated
    // by blanks can only be placed behind a field that is not empty.
    int AppendRec(int* Pos) override;
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    // The two empty lines and the header line of the section.
    int BeginWrite(CIMEXTable* Partner) override;
};

// A field of both files: a blank feed SPE is written as "N".
class CQZVWIN_TXT_Fld : public CTEXTFld {
public:
    CQZVWIN_TXT_Fld(const CFldRef& Ref, int Typ, int Column, double Multiply = 0);
    int Put(int* Pos, IMEXValueBlock& Block) override;
};

// "%c%d" and "BIB-%c%d" of element Index (0-based) of type Typ.
std::string QzvElementName(short Typ, int Index);
std::string QzvLibraryName(short Typ, int Index);

// Kind 0 writes ZolvQZV.BIB, kind 2 ZolvQZV.TXT. 0, -1 when the networks
// or tables cannot be built or the exchange directory is invalid, else the
// transfer's error code (shown with text 2403).
int QzvWriteNetText(int kind);
// Adds the tables of the text file (of the library); the network, or null
// when a table or field cannot be created or added.
CTEXTNetWork* QzvAddTxtTables(CTEXTNetWork* Net);
CTEXTNetWork* QzvAddBibTables(CTEXTNetWork* Net);
