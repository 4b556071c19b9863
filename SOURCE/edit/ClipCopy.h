// Copying network objects to the clipboard: marking the selected objects
// with those they cannot live without, the block header with the sizes of
// every copied manager, the copy itself, and the copy options that turn
// the flows of cut links into loads and pressure settings of the copied
// boundary nodes.
#pragma once

#include "SOURCE/edit/ClipRead.h"

#include <cstdint>
#include <vector>

class CDbObj;
class CKyxObjArr;

// State-word mark of an object to copy (and, while pasting, of an object
// the paste touched).
inline constexpr uint32_t OBJSTATE_COPYMARK = 0x100;

// Texts of the copy.
inline constexpr int kTextClipOpenFailed = 1833;
inline constexpr int kTextCopying = 1834;
inline constexpr int kTextCopyStructFailed = 2530;
inline constexpr int kTextCopyNodeField = 2531;
inline constexpr int kTextCopyTooManyMngrs = 2540;

// The copy box (view units) of MarkObjectsForCopy.
struct CopyBox {
    double x1 = 1200;
    double y1 = 1600;
    double x2 = 0;
    double y2 = 0;
};

// One copied node of the copy options: its number, its load and whether
// a cut link ends at it.
struct LoadKno {
    int32_t KnoNo = 0;
    double Load = 0;
    int32_t Boundary = 0;
};

// Clears the copy mark everywhere, then marks the selected objects (and
// those already marked) in draw order from the last position down, the
// box growing by each; withDependents adds the end nodes of links, the
// bends, on-pipe objects and dependent chains of pipes, the pipe of a
// pipe-dependent object, the node of a node-dependent one, the parts of a
// point client's group and the group object of a free drawing object.
CopyBox MarkObjectsForCopy(int withDependents);

// Fills CurCopyHeader for the marked objects: counts, object sizes, the
// structures of the managers' tables (DBSetup), the projects the objects
// belong to (manager 13), CopiedTypes (types 1100 and 1101 first), the
// box, the source path and the medium. The block's size, or -1 (message
// 2530 for a structure that cannot be prepared, 2532 for a network of
// more than 127 managers).
int32_t BuildCopyHeader();

// The size of a manager's table-structure block, with the structure
// copied into target; -1 when the table has no open structure.
int32_t AllocDbfStruct(CDbObj* table, std::unique_ptr<dfile>& target);

// What a manager of the open network tells the block reader.
ClipMngrInfo NetClipMngrInfo(uint16_t mngr);
// 1 when the manager's objects carry table records in the block.
int ClipMngrHasTable(CKyxObjArr* mngr);

// The copy procedure: header, clipboard, block. With cut the selection is
// deleted once the clipboard took the block; withOptions applies the copy
// options of gClipOptn. 0 when the block is on the clipboard, else -1.
int CopyToClipboard(int cut, int withOptions);

// The block of the marked objects as CopyToClipboard puts it on the
// clipboard (CurCopyHeader built by BuildCopyHeader of size bytes): 0 and
// the bytes, or -1 after the report of the failing step.
int WriteCopyBlock(int32_t size, int loads, int pnodes, std::string& block);

// The three hooks of the copy's source file: a key that reached no sub
// window, the graphic window's picture cache dropped, the end of start-up.
// They do nothing.
void ClipKeyHook(int key);
void ClipPictureCacheHook();
void ClipStartupHook();
