// The node link: how a node-dependent object or one end of a link refers
// to its node. Normally it holds the node's number in the node manager of
// the owner's type. In electric networks and in the house-pipe manager it
// also holds client data: an alternative target (another point-like object
// instead of a node) and an own position, used where the owner is not drawn
// at its target (along a bus bar, for instance).
//
// The link lives in the owner's table record: node name and number
// columns, the target's client-identifier columns and the own coordinates,
// one set per side (0: start or the only node, 1: end).
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CCoreGraficObj;
class CDbObj;
class CFldMap;
class CFldRef;
class CGraficObjwDB;
class CKyxDrawObj;
class CKyxObjArr;
class CMoveableObj;

// The alternative target and the own position of a link.
struct ClientData {
    CObjRef mTarget;
    CWorldPoint mPos;
};

// Link flags: the client data is valid.
inline constexpr uint32_t KNOLINK_DATAVALID = 0x1;
// State-word bit of an owner whose link could not be resolved on reading.
inline constexpr uint32_t OBJSTATE_LINKUNRESOLVED = 0x20;

// The column references of one side of a link; null where the field map
// has no entry.
struct CKnoLinkFlds {
    CFldRef* name = nullptr;
    CFldRef* no = nullptr;
    CFldRef* id = nullptr;
    CFldRef* x = nullptr;
    CFldRef* y = nullptr;
};

// Positions in the schematic view are read from and written to the
// schematic columns while this switch is on.
int KnoLinkSchematic();

class CKnoLink {
public:
    CKnoLink() = default;
    // A copy owns a copy of the other link's client data; nothing is
    // shared.
    CKnoLink(const CKnoLink& other);
    CKnoLink& operator=(const CKnoLink& other);
    ~CKnoLink() = default;

    // Clears the data; gives the link empty client data for the house-pipe
    // manager and in electric networks. The node manager is the parent of
    // class code 1001 of the owner's type, manager 1 without owner.
    void Init(CKyxObjArr* owner);
    // The client data when valid, else null.
    ClientData* Data() const;
    // Drops this link's claim on its client data (after the owner was made
    // from another object): the link then works without client data.
    void ForgetData();
    // Frees the client data and forgets the node manager.
    void FreeData();
    CKyxObjArr* KnoMngr() const { return mKnoMngr; }

    // 1 with a valid alternative target or a node number above 0.
    int IsLinked() const;
    // Node mKnoNo while the node manager's objects are in memory and the
    // number is within its count, else the dummy object of manager 1
    // (null without a network).
    CCoreGraficObj* KnoObj() const;
    // 1 when a node is linked and it is drawn as a bar.
    int KnoIsBar() const;
    // The alternative target when it resolves to a point object, else
    // KnoObj.
    CCoreGraficObj* TargetObj() const;
    // With an alternative target: obj is that target; else obj is node
    // mKnoNo of the node manager. Null gives 0.
    int IsLinkedTo(CCoreGraficObj* obj) const;
    int IsNotLinkedTo(CCoreGraficObj* obj) const { return IsLinkedTo(obj) ? 0 : 1; }
    // Links obj (null: no node, no target). 0, or -1 for a node number
    // outside the node manager or a target without ID name.
    int SetKno(CMoveableObj* obj);

    // The position to draw and connect at (mode 0 normal, 1 the own
    // position, 2 the target unless it is a bar); null when none.
    CWorldPoint* Pos(int mode) const;
    // Sets the own position, clamped onto the node's bar when the node is
    // drawn as one; nothing without client data.
    void SetOwnPos(const CWorldPoint& pos);
    // Shifts the own position by off and writes it into the owner's record.
    void MoveOwnPos(const CWorldPoint& off, CKyxDrawObj* owner, int side);
    // "<text 714>", the node's name in double quotes, or the target's
    // description. Gives out (size bytes).
    char* LinkText(CCoreGraficObj* owner, char* out, size_t size) const;

    // The columns of a side from the field map (schematic: the schematic
    // coordinate columns). 0, or -1 without a field map.
    static int GetLinkFlds(CFldMap* map, int side, int schematic, CKnoLinkFlds& out);
    // Links obj and writes it into the owner's record (node name and
    // number, target identifier); unless quiet the owner is updated. 0 or
    // -1.
    [[nodiscard]] int WriteRec(CKyxDrawObj* owner, CMoveableObj* obj, int quiet, int side);
    // Reads or writes the link in the owner's record of table. 0 or -1.
    [[nodiscard]] int ReadWriteDbRec(CKyxDrawObj* owner, CDbObj* table, int write, int bothSets, int side);
    // The same with the owner's own table.
    [[nodiscard]] int ReadWriteObjRec(CKyxDrawObj* owner, int write, int bothSets, int side);
    // After a paste: maps the stored node or target number through the
    // paste map and links the object it now has. 0 or -1.
    int PasteRelink(CKyxDrawObj* owner, int side);

    CKyxObjArr* mKnoMngr = nullptr;
    int32_t mKnoNo = 0;
    uint32_t mLinkFlags = 0;

private:
    // Makes empty client data and marks it valid; a failed allocation is
    // an internal error and leaves the link without.
    void NewData();
    // Reading: the target and node number from the record.
    void ReadTarget(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, const CKnoLinkFlds& flds, int side);
    void ReadKnoNo(CKyxDrawObj* owner, CDbObj* table, const CKnoLinkFlds& flds);
    // Writing: the target's identifier and the node number and name.
    [[nodiscard]] int WriteTarget(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, int side);
    [[nodiscard]] int WriteKnoNo(CKyxDrawObj* owner, CDbObj* table, const CKnoLinkFlds& flds);
    // The own position in the record (other: the other coordinate set).
    void ReadWritePos(CKyxDrawObj* owner, CDbObj* table, CFldMap* map, int write, int side, int schematic);

    std::unique_ptr<ClientData> mData;
};
