// Reading a network clipboard block whole before anything of it is used:
// the header is checked against the receiving network and against the
// block's length, then every manager's part is read and checked (its
// table structure, its project records or its object records), so that a
// damaged block, whichever process put it on the clipboard, is refused
// before the network changes.
#pragma once

#include "SOURCE/edit/ClipFormat.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Texts of the refusals: a block of another format, version or network
// layout, and an object size that does not fit the receiving manager.
inline constexpr int kTextClipBadFormat = 2132;
inline constexpr int kTextClipBadObjSize = 2135;

// What the receiving network tells of one of its managers.
struct ClipMngrInfo {
    // The manager's objects carry table records (a structure block
    // precedes them in the block).
    int HasTable = 0;
    // Its present object size (compared for managers without table).
    int32_t ObjSize = 0;
    // Labels (type 1018) keep a size of their own without table.
    int IsLabel = 0;
};
using ClipMngrInfoFn = std::function<ClipMngrInfo(uint16_t mngr)>;

// One object of the block: its number in the copying network and its
// image of ObjSize[x] bytes.
struct ClipObjImage {
    int32_t ArrNo = 0;
    std::string_view Data;
};

// One manager's part of the block, in CopiedTypes order. Manager 13 has
// SelectCount project records (Records) and no objects.
struct ClipMngrPart {
    uint16_t Mngr = 0;
    std::vector<std::string_view> Records;
    std::vector<ClipObjImage> Objs;
};

// A block read and checked: its bytes (the views point into them), the
// header with the structure of every manager with table in DBSetup, and
// the parts.
struct ClipBlock {
    std::vector<char> Bytes;
    CBDataHeader Header;
    std::vector<ClipMngrPart> Parts;
};

// Why a block was refused: Text is 2132 or 2135 (a message the caller
// shows), or 0 after an assertion, whose expression is Assertion. For
// 2135 Mngr, BlockSize and PresentSize name the manager and both sizes.
struct ClipReadError {
    int Text = 0;
    std::string Assertion;
    uint16_t Mngr = 0;
    int32_t BlockSize = 0;
    int32_t PresentSize = 0;
};

// Checks the header of a block of blockSize bytes for a network of
// mngrCount managers: format text and number, manager count, a
// CopiedTypes list of distinct indices 1 .. the manager count ended by 0
// that names exactly the managers with objects, counts and sizes that are
// not negative and fit in the block. 0, or 2132 (why says what).
int CheckCopyHeader(const CBDataHeader& h, int64_t blockSize, int mngrCount, std::string* why);

// Reads the whole block: the header (CheckCopyHeader with the network's
// manager count, then the object sizes of managers without table), then
// every part. 0 with out filled, or -1 with err: nothing of a refused
// block is kept. The failing read's assertion is reported as it happens;
// 2132 and 2135 are left to the caller to show.
int ReadClipBlock(std::string bytes, int mngrCount, const ClipMngrInfoFn& info, ClipBlock& out,
                  ClipReadError& err);
