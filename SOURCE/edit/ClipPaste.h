// Pasting network objects from the clipboard block: the block is read and
// checked whole first, then its objects are created in the open network in
// four passes (projects, GIS objects, everything else, in-line objects of
// house pipes), each with a new number, its record converted into the
// receiving table's structure, its references renumbered through
// CurPasteRecNoMap and its place decided by the placement.
#pragma once

#include "SOURCE/edit/ClipRead.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCoreGraficObj;
class CLogFile;

// Texts of the paste.
inline constexpr int kTextPasteClipOpenFailed = 1833;
inline constexpr int kTextPasteNoClipData = 1835;
inline constexpr int kTextPasteNotPrepared = 2133;
inline constexpr int kTextPasteNotPreparedTrace = 2134;
inline constexpr int kTextPasteTitle = 2136;
inline constexpr int kTextPasteNoMap = 2137;
inline constexpr int kTextPasteProgress = 2138;
inline constexpr int kTextPasteOtherMedium = 3309;
inline constexpr int kTextPasteLogHead = 3217;
inline constexpr int kTextPasteAsk = 3869;
inline constexpr int kTextPasteReadOnly = 1723;

// The paste log's kinds of lines.
inline constexpr int kPasteLogInfo = 0x20000;
inline constexpr int kPasteLogError = 0x80000;

// Which managers a pass pastes: 0 the projects (13), 1 GIS objects (type
// 1101), 3 the in-line pipe-dependent types on pipes and house pipes
// except 35, 2 all others. Another pass is an internal error (0).
int PassAccepts(uint16_t x, int pass);

// The work data of one manager while it is pasted: the structure of the
// block (owned by the block's header), a clone of the receiving table's
// structure and the match from the receiving fields to the block's
// fields.
struct PasteTypeData {
    dfile* BlockStruct = nullptr;
    std::unique_ptr<dfile> RecvStruct;
    std::vector<FldMatch> Match;
};

// Matches the receiving table of manager x against the block's structure
// of x: 0, or -1 after the assertion of the failing step.
int PreparePasteStruct(uint16_t x, dfile* blockStruct, PasteTypeData& work);
// Converts one record of the block's structure into the receiving
// structure (fields by name, numbers and texts converted, unmatched
// fields empty); *size becomes the receiving record size. 0 or -1.
int ConvertPasteRecord(const char* data, int32_t* size, uint16_t x, PasteTypeData& work);
// Pastes one object (data of size bytes, position n of manager x in the
// block): -1 stops the paste, 0 inserted nothing (*out the object used or
// null), 1 a new object was inserted (*out).
int PasteObject(const char* data, int32_t size, uint16_t x, int32_t n, PasteTypeData& work, int mode,
                CLogFile* log, CCoreGraficObj** out);
// Writes text textNo of the paste log formatted with the type tag of the
// object's manager, its number and its name.
void PasteLogObj(CLogFile* log, int kind, int textNo, CCoreGraficObj* obj);

// The paste of a whole block of bytes into the open network (mode 0 plain;
// mode 1 the paste with replacement, which matches objects by their ZOLVEX
// ID, may delete what it did not touch and ends with a summary). 0 when
// the passes ran, -1 when the paste was refused or cancelled before them.
int PasteClipBlock(std::string bytes, int mode);
// The paste command's core: the "ZOLV" data of the clipboard pasted
// (messages 1833 and 1835 when there is none).
void PasteFromClipboard(int mode);
// The number of objects on the clipboard the receiving network would
// paste (managers 13 and point servers not counted); 0 after message 1833
// or 1835.
int32_t CountClipboardObjects();
