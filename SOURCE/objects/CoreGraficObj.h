// CCoreGraficObj, the root of every network element and drawing object:
// its manager, its layer record and its state word, the questions every
// caller asks of any object (type, manager, state, visibility), its number
// within its manager, removal, the base persistence slot of the network
// graphic file and the snapshot for undo and the clipboard.
#pragma once

#include <cstdint>

class CBinFile;
class CKyxObjArr;

// State word bits.
inline constexpr uint32_t OBJSTATE_SHOWN = 0x1;
inline constexpr uint32_t OBJSTATE_DELETED = 0x2;
inline constexpr uint32_t OBJSTATE_MARKED = 0x4;
inline constexpr uint32_t OBJSTATE_STATEHIDDEN = 0x8;
inline constexpr uint32_t OBJSTATE_ZONEINACTIVE = 0x10;

// Layer word: bits 0-3 the layer's colour number, the layer's flags copied
// to bits 4-19 (flag bit n at bit n + 4).
inline constexpr uint32_t LAYER_COLORBITS = 0xF;
inline constexpr uint32_t LAYER_VISIBLE = 0x10;
inline constexpr uint32_t LAYER_AKTIV = 0x20;
inline constexpr uint32_t LAYER_LOCKED = 0x40;
inline constexpr uint32_t LAYER_DRAGLOCKED = 0x80;
inline constexpr uint32_t LAYER_SELLOCKED = 0x100;
inline constexpr uint32_t LAYER_TRANSP = 0x200;
inline constexpr uint32_t LAYER_SONDERABN = 0x400;
inline constexpr uint32_t LAYER_KEEPINMEM = 0x800;
inline constexpr uint32_t LAYER_HIDESCEME = 0x1000;
inline constexpr uint32_t LAYER_HIDETOPO = 0x2000;
inline constexpr uint32_t LAYER_AUTOSHOW = 0x4000;
inline constexpr uint32_t LAYER_FIXEDCOLOR = 0x8000;
inline constexpr uint32_t LAYER_OWNMARKER = 0x10000;
inline constexpr uint32_t LAYER_FLAGBITS = 0xFFFF0;

// Class codes used by the base classes.
inline constexpr int16_t KNOOBJ = 1001;

class CCoreGraficObj {
public:
    // Belongs to `manager`; layer flags VISIBLE and AKTIV, colour and the
    // upper word bits as they were.
    explicit CCoreGraficObj(CKyxObjArr* manager);
    // Objects end with their manager's slot (Remove, or the whole array);
    // they are never copied.
    virtual ~CCoreGraficObj();
    CCoreGraficObj(const CCoreGraficObj&) = delete;
    CCoreGraficObj& operator=(const CCoreGraficObj&) = delete;

    // Sets shown, clears deleted and zone-inactive, SetModified; 0.
    virtual int Activate();
    virtual int CleanUpDependents();
    // Takes the object out of its manager: the object is destroyed and the
    // later objects move down one number. The caller must not use the
    // object afterwards. 0, or -1 when the manager refuses.
    virtual int Remove();
    // Releases what the object owns; may be called more than once.
    virtual int CleanUp();
    virtual const char* ExtraText(char* out);
    // The snapshot of the object for undo and the clipboard: its fields
    // (not its manager) written one by one into dst, at most maxSize bytes,
    // which must be at least the manager's object size. 0 or -1.
    [[nodiscard]] virtual int SaveToBuffer(char* dst, unsigned maxSize);
    // Restores the fields of a snapshot (the object keeps its class and
    // manager), then SetModified. 0 or -1.
    virtual int LoadFromBuffer(const char* src, unsigned size);
    virtual const char* TypeName();
    // "%s %ld (%s)" with the type name, the number and the extra text, or
    // "%s %ld" without extra text.
    virtual const char* Describe(char* buf);
    virtual int16_t Typ() = 0;
    virtual int16_t MngrIndex();
    virtual int IsPointElement();
    virtual int IsSelfPlaced();
    virtual CKyxObjArr* KnoMngr();
    virtual int IsDeleted() const { return (mState & OBJSTATE_DELETED) ? 1 : 0; }
    virtual int IsShown() const { return (mState & OBJSTATE_SHOWN) ? 1 : 0; }
    virtual int IsMarked() const { return (mState & OBJSTATE_MARKED) ? 1 : 0; }
    virtual int IsStateHidden() const { return (mState & OBJSTATE_STATEHIDDEN) ? 1 : 0; }
    virtual int IsVisible() const;
    virtual int IsActive() const;
    // 1 when the object is deleted, its zone is switched off or its layer
    // is not active: such objects take no part in drawing and styles.
    virtual int IsInactive() const;
    virtual int DepFlag() { return 0; }
    virtual int IsPntObj() { return 0; }
    // The base persistence of the network graphic file: nothing before
    // version "3.0"; from then on an obsolete slot of one 16-bit item.
    [[nodiscard]] virtual int ReadWrite(int write, CBinFile& file, int32_t fileVersion);
    virtual int IsDragLocked() const { return (mLayerWord & LAYER_DRAGLOCKED) ? 1 : 0; }
    virtual CCoreGraficObj* SetDeleted(int on);
    virtual int SetShown(int on);
    virtual void SetModified();

    CKyxObjArr* Manager() const { return mManager; }
    // The object's number within its manager (0 for the dummy).
    int32_t ArrNo() const { return mArrNo; }
    // The manager of the parent type with this class code, or null.
    CKyxObjArr* ParentMngr(int typeCode, int silent) const;

    CKyxObjArr* mManager;
    uint32_t mLayerWord = 0;
    uint32_t mLayerKey = 0;
    uint32_t mState = 0;

protected:
    // Bytes of the snapshot fields of this class and its bases.
    virtual unsigned SnapshotSize() const { return 12; }
    // Writes or reads the snapshot fields, one by one, little-endian.
    virtual void PutSnapshot(char* dst) const;
    virtual void GetSnapshot(const char* src);

private:
    friend class CKyxObjArr;
    int32_t mArrNo = 0;
};

// Little-endian 32-bit values in snapshots.
void PutLE32(char* dst, uint32_t v);
uint32_t GetLE32(const char* src);
