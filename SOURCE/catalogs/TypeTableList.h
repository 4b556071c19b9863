// The catalogue tables (pipe types, pump types, consumption profiles,
// cables, layers ...): the list gTypeTableList of the nineteen table
// definitions, by catalogue table index 0 .. 18. So far each definition
// holds its identity, title, file and the element type it belongs to or
// was registered as, and the match rules say which catalogue applies to
// which element type; reading the catalogue files (their keys and
// dependent fields) and their dialogs come with the catalogue tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SOURCE/catalogs/SortDBF.h"
#include "platform/kit/KitTypes.h"

class CFldRef;
class CGraficObjwDB;

inline constexpr int TABLELISTCOUNT = 19;
// Catalogue flag: the list of keys begins with an empty line (no key).
inline constexpr uint32_t TT_EMPTYLINE = 0x1000000;

class CTypeTableDef {
public:
    CTypeTableDef(const char* IDTag, int32_t TitleTextNo, int16_t MngrIndex, const char* FileName, char TypeLetter,
                  const char* FileExt, uint32_t Attribs, int16_t IDFld, int16_t NameFld);
    virtual ~CTypeTableDef() = default;

    // Index of the definition in gTypeTableList; -1 when absent.
    int GetListIndex() const;
    // Copies the file name into Dst and gives Dst.
    char* CopyFileName(char* Dst) const;
    // 1 when the catalogue offers an empty first line.
    int HasEmptyLine() const { return (mAttribs & TT_EMPTYLINE) != 0 ? 1 : 0; }
    // The catalogue's keys, one list-box line each, in record order; 0 or
    // -1. The catalogue files are not read yet: -1 with a trace line.
    virtual int ListKeys(std::vector<std::string>& Keys);
    // Copies the dependent fields of catalogue record RecNo (from 0) into
    // the object's record: 0, or -1 with a trace line when the table cannot
    // be read or lacks the record. Only the pipe-type and cable catalogues
    // know their dependent fields yet; filling a dialog's controls (Dlg
    // given) is refused with -1 and a trace line.
    virtual int CopyToObj(int RecNo, CGraficObjwDB* Obj, WINDOW Dlg);
    // The path every reader of the table uses: with an open network its
    // network copy (GetNetFileName), else the master copy.
    char* GetFileName(char* Path) const;
    // The master copy in the master directory; for the open network's
    // medium (or Medium when given) first the family variant
    // "<base>_<family key>.<ext>" when that file exists.
    char* GetMasterFileName(char* Path, char Medium) const;
    // The network copy: the element type's network file when the table
    // belongs to one, else "<letter><network name>.<ext>" in Dir; the master
    // copy when that file does not exist (unless PathOnly).
    char* GetNetFileName(char* Path, const std::filesystem::path& Dir, const char* NetName, int PathOnly) const;
    // Copies the dependent fields of the current entry into the new record
    // of Obj: 0 when there is no current entry (nothing to copy); -1 with a
    // trace line when the entry is not in the table; else as CopyToObj for
    // the entry's record.
    int CopyCurEntry(CGraficObjwDB* Obj);
    // The catalogue list ListCtl of the input palette: on E_CREATE the
    // sorted view of the table fills it (nothing when the file does not
    // exist or does not open) with the current entry selected; on
    // E_DESTROY the view goes; on E_CREATE, a control event of ListCtl and
    // one of OK (control 1) the selected record's key becomes the current
    // entry (empty without a record). Flag is not read. 0.
    virtual int PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag);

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
    // The current entry's key as text (the layer table: the decimal ID of
    // the current layer); empty for none.
    char mCurEntry[128] = {};
    // The sorted view of the palette's list while the palette is open.
    std::unique_ptr<CSortDBF> mPalletSortDBF;
};

// The definitions and a null end entry; all null until BuildTypeTableList.
extern std::array<CTypeTableDef*, TABLELISTCOUNT + 1> gTypeTableList;

// Creates the nineteen definitions in their fixed order.
void BuildTypeTableList();
// The definition with that identity (PIPETYPE, CABLETYPE ...); null when
// the list holds none.
CTypeTableDef* FindTypeTable(const char* IDTag);
// The path of catalogue table TableID (GetFileName: 4 the consumption
// profiles PROFIL.DBF, 10 the tank types BEHTABLE.DBF ...) copied into Path
// (512 bytes) and given back; an id outside 0 .. 18 is an assertion and
// gives an empty text.
char* GetTypeTableFileName(int TableID, char* Path);
// Deletes every definition.
void DeleteTypeTableList();

// The catalogue table that applies to the objects of manager Mngr, with
// the object field that holds its key copied into KeyFld (may be null);
// null when none applies.
CTypeTableDef* TypeTableOfMngr(int Mngr, CFldRef* KeyFld);
// The match rules: catalogue Def applies to manager Mngr with the key in
// object field KeyFld (a null Def drops the rule). The catalogue tables
// add their rules as they are built; none is built in yet.
void SetTypeTableMatch(int Mngr, CTypeTableDef* Def, const CFldRef& KeyFld);
void ClearTypeTableMatches();
