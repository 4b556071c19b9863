// The catalogue tables (pipe types, pump types, consumption profiles,
// cables, layers ...): the list gTypeTableList of the nineteen table
// definitions, by catalogue table index 0 .. 18. So far each definition
// holds its identity, title, file and the element type it belongs to or
// was registered as; the dialogs, match rules and dependent fields come
// with the catalogue tables.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int TABLELISTCOUNT = 19;

class CTypeTableDef {
public:
    CTypeTableDef(const char* IDTag, int32_t TitleTextNo, int16_t MngrIndex, const char* FileName, char TypeLetter,
                  const char* FileExt, uint32_t Attribs, int16_t IDFld, int16_t NameFld);
    virtual ~CTypeTableDef() = default;

    // Index of the definition in gTypeTableList; -1 when absent.
    int GetListIndex() const;
    // Copies the file name into Dst and gives Dst.
    char* CopyFileName(char* Dst) const;

    char mIDTag[16] = {};
    int32_t mTitleTextNo = 0;
    int16_t mMngrIndex = 0; // element type whose table this is; 0 a file of its own
    int16_t mOwnTyp = 0;    // element type registered for the table; 0 until set
    char mFileName[512] = {};
    char mTypeLetter = 0;
    char mFileExt[32] = {};
    uint32_t mAttribs = 0;
    int16_t mIDFld = 0;
    int16_t mNameFld = 0;
};

// The definitions and a null end entry; all null until BuildTypeTableList.
extern std::array<CTypeTableDef*, TABLELISTCOUNT + 1> gTypeTableList;

// Creates the nineteen definitions in their fixed order.
void BuildTypeTableList();
// Deletes every definition.
void DeleteTypeTableList();

class CFldRef;
// The catalogue table that applies to the objects of manager Mngr, with
// the object field that holds its key in KeyFld (may be null); null when
// none applies. Which catalogue applies to which type comes with the
// catalogue tables' match rules; until then none does.
CTypeTableDef* TypeTableOfMngr(int Mngr, CFldRef* KeyFld);
