// What the base services may ask about the open network and its element
// types: whether a network is open, read-only or measured in metres, its
// name, the element managers' counts, tables and statistics, and the
// element types' tags, names, search levels and access flags. The network
// model lives above base; it installs these functions at start-up. Until
// then the defaults answer as for a program without a network: nothing
// open, no element types, no objects, no tables (a validator then reports
// the type as invalid) and no access (an edit is refused).
#pragma once

#include <cstddef>
#include <cstdint>

class CKyxDbObj;

// Access modes (bits) of an element type.
inline constexpr uint32_t OBJ_ACCESS_CREATE = 1;
inline constexpr uint32_t OBJ_ACCESS_DATA = 2;
inline constexpr uint32_t OBJ_ACCESS_GRAPHICS = 4;

struct NetworkHooks {
    // 1 while a network is open.
    int (*IsOpen)() = nullptr;
    // 1 when the open network may not be changed.
    int (*ReadOnly)() = nullptr;
    // 1 when the lengths of the open network are in metres, 0 kilometres.
    int (*LengthInMetres)() = nullptr;
    // The open network's name; "" without one.
    const char* (*NetName)() = nullptr;
    // The highest element-manager index of the network manager (0 none).
    int (*MaxMngr)() = nullptr;
    // The number of objects of manager `mngr`; 0 for an absent manager.
    int32_t (*MngrCount)(int mngr) = nullptr;
    // The table of manager `mngr` (1 .. MaxMngr), or null after the
    // manager's own report that it has none.
    CKyxDbObj* (*TypeTable)(int mngr) = nullptr;
    // 1 when the table of manager `mngr` is open for reading only.
    int (*TypeTableReadOnly)(int mngr) = nullptr;
    // The accounting line of manager `mngr` written into `line`, with its
    // object, field and identifier bytes; null for an absent or empty one.
    const char* (*MngrStatistics)(int mngr, char* line, size_t size, int64_t* objBytes, int64_t* fldBytes,
                                  int64_t* idBytes) = nullptr;
    // The ID tag of element type `type`; null for a type without a
    // description.
    const char* (*TypeIDTag)(int type) = nullptr;
    // The display name of element type `type`; "" without a description.
    const char* (*TypeName)(int type) = nullptr;
    // The search level of element type `type`; 0 without a description.
    int (*TypeSearchLevel)(int type) = nullptr;
    // The access bits (OBJ_ACCESS_*) of element type `type`.
    uint32_t (*TypeAccessFlags)(int type) = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back). Install before the first
// worker thread starts.
NetworkHooks SetNetworkHooks(const NetworkHooks& hooks);
const NetworkHooks& CurNetworkHooks();

// Short forms of the calls the base services make.
int BaseIsNetworkOpen();
int BaseNetworkReadOnly();
int BaseMaxMngr();
int32_t BaseMngrCount(int mngr);
