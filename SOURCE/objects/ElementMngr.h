// The element manager: the registry of the element type descriptors,
// indexed by manager index Typ (slot 0: the network's main file, types
// 1 .. Count), and the global lookups by index and by ID tag.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class CElementDesc;

inline constexpr int MAXMNGROBJCTS = 128;

// Selects the constructor that builds every object type.
struct AllElementTypes {};

class CElementMngr {
public:
    // An empty registry (descriptors are added with Add).
    CElementMngr();
    // Builds every object type in its fixed order (netmodel/ObjectTypes).
    explicit CElementMngr(AllElementTypes);
    ~CElementMngr();
    CElementMngr(const CElementMngr&) = delete;
    CElementMngr& operator=(const CElementMngr&) = delete;

    // 1 when 0 <= i < mCount and slot i is used; out of range an internal
    // error and 0.
    int HasDesc(int i) const;
    // Descriptor i; a bad index or an empty slot is an internal error and
    // gives the empty fallback descriptor.
    CElementDesc* Get(int i) const;
    // The number of the last element type.
    int Count() const { return mCount - 1; }
    // Registers Desc at Pos (-1: the next free slot); gives 0. A wrong
    // position, a used slot, a full registry or a null Desc is reported and
    // nothing is stored (Desc is then freed).
    int Add(int Pos, std::unique_ptr<CElementDesc> Desc);

private:
    void BuildObjectTypes();
    void AddCatalogueTypes();
    void AddGisTypes();
    void SetTemplateTableFlds();

    std::array<std::unique_ptr<CElementDesc>, MAXMNGROBJCTS> mDescs;
    int32_t mCount = 0;
};

// The element manager; null before it is built. Not owned.
extern CElementMngr* gElementMngr;

// The descriptor of a type; the fallback descriptor for a bad type.
CElementDesc* GetElementDesc(int Typ);
// The first type 1 .. Count whose ID tag equals IDTag exactly; 0 when none.
// Not found: status text 2684 with ShowMsg, else a trace line; nothing for
// an empty or null text.
uint16_t GetMngrIndex(const char* IDTag, int ShowMsg = 0);
uint16_t GetMngrIndexWithMsg(const char* IDTag);
// The ID tag of Typ; "" for 0, "???" for any other bad type.
const char* MngrIDTag(int Typ);
char* CopyMngrIDTag(int Typ, char* Dst);
// The list name (mName) of Typ.
const char* GetElementListName(int Typ);
// UpdateNames on every type.
void UpdateElementNames();
// UpdateObjSize on every registered type.
void UpdateObjSizes();
// Gives every type without a short tag a unique one made from its ID tag.
void MakeShortTagsUnique();
