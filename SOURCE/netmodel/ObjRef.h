// Object references: one object of the open network named by manager index
// and object number. A reference is checked before every use because
// object numbers shift when earlier objects of the same manager are
// deleted. Manager 12 (the network parameters) has no graphic objects; a
// reference to it means the network as a whole.
//
// Binary form: 2 bytes manager index, then 4 bytes object number, both
// little-endian (6 bytes, nothing between them). Table form: the numeric
// columns CLIENTTYP/CLIENTNO, or CLIENT2TYP/CLIENT2NO for the second
// reference of a record.
#pragma once

#include <cstdint>

class CBinFile;
class CCoreGraficObj;
class CDbObj;
class CFldMap;
class CKyxDbObj;
class CKyxDrawObj;

class CObjRef {
public:
    CObjRef() = default;
    CObjRef(uint16_t typ, int32_t arrNo) : mTyp(typ), mArrNo(arrNo) {}

    // The object's manager index and number; a null object is reported and
    // changes nothing.
    void SetObj(CCoreGraficObj* obj);
    // 1 when the reference names an object (or the network) of the open
    // network, else 0.
    int Valid() const;
    // The referenced object when valid; else null, reported unless silent.
    CKyxDrawObj* GetObj(int silent) const;
    // buf = the object's description when valid, else "<Invalid Ref>".
    // buf holds 256 bytes.
    char* Text(char* buf) const;
    // The object with this ZOLVEX ID, else the node with this local ID, else
    // the network ("NETWORK_PARAMS", any case): 0; -1 and no change when
    // nothing matches.
    int SetByID(const char* id);
    // The referenced manager's table on record mArrNo - 1; a manager
    // without table is reported and the node table is given unpositioned.
    CKyxDbObj* DB() const;
    // The binary form; 0, or -1 as soon as one item is not transferred.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file);
    // The table form through field map fldMap (second: the CLIENT2
    // columns). A column the map does not resolve is skipped; a column the
    // table lacks reads as 0. 0.
    int ReadWriteRec(CDbObj* table, CFldMap* fldMap, int write, int second);

    friend bool operator==(const CObjRef& a, const CObjRef& b) { return a.mTyp == b.mTyp && a.mArrNo == b.mArrNo; }

    uint16_t mTyp = 0;  // manager index, 0 = none
    int32_t mArrNo = 0; // object number, 1 = first
};

// The current object: the object picked last by the interaction modes or
// made current by the editor and the element dialogs (type 0: none).
extern CObjRef gCurObjRef;

// Size of the binary form.
inline constexpr int OBJREF_FILESIZE = 6;
// The manager of the network parameters and the name of a reference to it.
inline constexpr uint16_t OBJREF_NETPARAMS = 12;
inline constexpr const char* OBJREF_NETPARAMS_ID = "NETWORK_PARAMS";
