// The list of the open network's element types in a list control: the
// types chosen by flag bits, sorted by name, optionally behind a none
// line, each line carrying its manager index in an identifier table
// attached to the control. The two tables are static (one dialog can show
// two type lists): the control never owns them, and freeing a control's
// list data leaves them alone.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

// Flag bits of FillObjTypeList.
inline constexpr uint32_t OTL_GRAPHIC_ONLY = 0x1; // only types with graphic objects
inline constexpr uint32_t OTL_NONE_LINE = 0x2;    // line 0 is the none line
inline constexpr uint32_t OTL_FREE_TABLE = 0x4;   // the table editor's free table too
inline constexpr uint32_t OTL_OPEN_TABLE = 0x10;  // only types whose table is open
inline constexpr uint32_t OTL_CHECK_ROWS = 0x20;  // rows of an owner-drawn check list
inline constexpr uint32_t OTL_OPEN_TABLE2 = 0x40; // only types whose table is open
inline constexpr uint32_t OTL_MARKED_MNGR = 0x80; // only managers whose own flag bit 1 is set
inline constexpr uint32_t OTL_RECORD_COUNT = 0x400; // " (%ld)" with the number of records
inline constexpr uint32_t OTL_USER_TYPES = 0x800;   // types of flag bit 2 with a user-defined file
inline constexpr uint32_t OTL_SECOND_TABLE = 0x1000; // fill the second identifier table
inline constexpr uint32_t OTL_PARENT_NAME = 0x2000;  // the parent type's name

// More element types than this do not fit the identifier table.
inline constexpr int MAXOBJCOUNT = 255;

// The identifier table of a type list: the manager index of each line and
// whether line 0 is the none line.
struct ObjTypeListData {
    uint16_t Ids[256];
    int32_t HasNoneLine;
};

// 1 when Data is one of the type lists' static identifier tables.
bool IsObjTypeListData(const void* Data);

// Fills list C with the element types chosen by Flags and selects the line
// of manager Sel (with the none line: Sel 0 selects it).
void FillObjTypeList(WINDOW C, int Sel, uint32_t Flags);
// FillObjTypeList where flag OTL_MARKED_MNGR keeps the types marked by the
// caller instead of those whose manager flag is set.
void FillObjTypeListMarked(WINDOW C, int Sel, uint32_t Flags, const std::vector<int>& Marked);
// FillObjTypeList with the manager of the type tag (an unknown tag is
// reported with text 2684 and selects index 0).
void FillObjTypeListByTag(WINDOW C, const char* Tag, uint32_t Flags);
// The manager index of the selected line, 0 when none is selected.
int GetListSelId(WINDOW C);
// The manager index of line Line, 0 for line -1.
int GetListLineId(WINDOW C, int Line);
// 0 when nothing is selected; else the selected line's manager index and
// type tag (TagSize bytes); 1.
int GetListSelObjType(WINDOW C, int* Mngr, char* Tag, int TagSize);
