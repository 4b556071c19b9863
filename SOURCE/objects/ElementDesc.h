// Element type descriptions: one CElementDesc per element type (nodes,
// pipes, fittings, drawing objects, result and user tables ...) with its ID
// tag, display names, class code and object size, table file, field map,
// template table, input mode, parent types, connection rules and type
// flags, and its file descriptor CFileDesc. The descriptors are registered
// in the element manager (ElementMngr.h) at their manager index.
#pragma once

#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/objects/ObjNoList.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFldMap;
class CFldRef;
class CInputMode;
class CKyxDbObj;
class CKyxObjArr;
namespace kit {
struct Picture;
}

// The access modes (bits) of an element type, OBJ_ACCESS_*, are in
// NetworkHooks.h, where the base services ask for them.

inline constexpr int MAXFLDLISTGROUPCOUNT = 24;

// File flags of a type's file descriptor.
inline constexpr uint32_t FILE_REQUIRED = 0x1000000;    // a missing file is reported
inline constexpr uint32_t FILE_FROMMASTER = 0x2000000;  // created from the master with a new network
inline constexpr uint32_t FILE_NOMASTER = 0x4000000;    // no master file, structure not read
inline constexpr uint32_t FILE_NONETFILE = 0x8000000;   // no file in the network directory

// The file of an element type: the letter in front of the network name,
// the extension, the master (template) file and, for result tables, the
// code of their records in result archives.
class CFileDesc {
public:
    CFileDesc(char Letter, const char* Ext, const char* Master, uint32_t Flags);

    // Copies the code (3 characters used).
    void SetArchiveCode(const char* Code);

    char mLetter = 0;
    char mExt[16] = {};
    char mMaster[16] = {};
    char mArchiveCode[19] = {};
    uint32_t mFlags = 0;
};

// The values of the full constructor, in the order of its arguments.
struct ElementDescArgs {
    const char* IDTag = nullptr;
    int32_t MngrNo = 0;
    int CaptionText = 0;
    int NameText = 0; // 0: the caption
    int StemText = 0; // 0: the caption
    uint16_t TypeCode = 0;
    int32_t SearchLevel = 0;
    int32_t LayerCount = 0;
    std::unique_ptr<CInputMode> OpMode;
    CKyxObjArr** PublicMngr = nullptr;
    std::unique_ptr<CKyxDbObj> DB;
    const StaticFldDesc* StaticFldDescs = nullptr;
    std::unique_ptr<CFileDesc> FileDesc;
    std::unique_ptr<CFldMap> FldMap;
    uint32_t Flags = 0;
    std::unique_ptr<CLinkRules> LinkRules;
    int MngrIndex = 0;
    int ModeNo = 0;
    const StaticFldDesc* ExtraFldDescs = nullptr;
    int LoadBitmap = 0;
};

class CElementDesc {
public:
    // The empty descriptor (all fields zero): the fallback for bad types.
    CElementDesc();
    // A descriptor without file for small type tables: ID tag, type flags,
    // class code (0: a table without objects) and static field
    // descriptions (copied); the field map is made for the kind the flags
    // 0x1000, 0x2000 and 0x4000 give (the last that applies wins).
    CElementDesc(const char* IDTag, uint32_t Flags, uint16_t TypeCode, const ::StaticFldDesc* StaticFldDescs);
    // The full constructor of the types with objects.
    explicit CElementDesc(ElementDescArgs Args);
    // The table-only constructor (network-wide and result tables); the
    // flags serve as type flags and file flags.
    CElementDesc(const char* IDTag, int32_t MngrNo, char Letter, const char* Ext, const char* Master,
                 std::unique_ptr<CKyxDbObj> DB, const ::StaticFldDesc* StaticFldDescs, int CaptionText,
                 uint32_t Flags);
    ~CElementDesc();
    CElementDesc(const CElementDesc&) = delete;
    CElementDesc& operator=(const CElementDesc&) = delete;

    // Identity and names.
    const char* IDTag() const { return mIDTag; }
    const char* ShortTag() const { return mShortTag; }
    void SetShortTag(const char* Tag);
    const char* Caption() const { return mCaption; }
    const char* Name() const { return mName; }
    const char* NameStem() const { return mNameStem; }
    const char* DefCaption() const { return mDefCaption; }
    const char* DefName() const { return mDefName; }
    const char* DefNameStem() const { return mDefNameStem; }
    // A null name or stem takes the caption.
    void SetDefNames(const char* Caption, const char* Name, const char* Stem);
    // The current names from the default ones, medium-specific names for a
    // few types once the application is initialised and a network is open.
    void UpdateNames();

    // Class and objects.
    int32_t MngrNo() const { return mMngrNo; }
    uint16_t TypeCode() const { return mTypeCode; }
    int32_t ObjSize() const { return mObjSize; }
    void UpdateObjSize();
    int HasObjects() const { return mHasObjects; }
    int HasRecords() const { return mHasObjects || (mFlags & 0x80000) ? 1 : 0; }
    int32_t SearchLevel() const { return mSearchLevel; }
    int32_t LayerCount() const { return mLayerCount; }
    uint16_t ViewFlags() const { return mViewFlags; }
    uint16_t* ViewFlagsRef() { return &mViewFlags; }

    // Type flags.
    uint32_t Flags() const { return mFlags; }
    int LowMemSkip() const { return FlagBit(0); }
    int HasNdxFile() const { return FlagBit(1); }
    int IsUserType() const { return FlagBit(2); }
    int IsDxfChild() const { return FlagBit(3); }
    int IsNotSelectable() const { return FlagBit(4); }
    int IsGraphicFileType() const { return FlagBit(5); }
    int FlagBit7() const { return FlagBit(7); }
    int IsDxfChildOrPic() const { return IsDxfChild() || mTypeCode == 1030 ? 1 : 0; }

    // Class-code families.
    int IsGisObj() const;
    int IsDrawingObj() const;
    int IsPointClient() const;
    int IsPointSrvr() const;
    int IsInLineStrDep() const;
    int IsStrDep() const;
    int IsKnoDependent() const;
    int IsStrek() const;
    int IsMoveable() const;
    int IsIndependent() const;
    int IsFreeMoveable() const;

    // File descriptor; the letter, extension and master give an internal
    // error (and 0 or "") without one.
    CFileDesc* FileDesc() { return mFileDesc.get(); }
    char FileLetter() const;
    const char* FileName() const;
    const char* Master() const;
    const char* ArchiveCode() const { return mFileDesc ? mFileDesc->mArchiveCode : ""; }
    int IsNetworkFile() const { return FileFlag(FILE_REQUIRED); }
    int IsCreatedFromMaster() const { return FileFlag(FILE_FROMMASTER); }
    int HasMasterFile() const { return mFileDesc && !(mFileDesc->mFlags & FILE_NOMASTER) ? 1 : 0; }
    int HasNetFile() const { return mFileDesc && !(mFileDesc->mFlags & FILE_NONETFILE) ? 1 : 0; }
    // The type's table file and index file in a network named NetName:
    // "%s%s.%s" (letter, name, extension) and "%c%s.NDX"; empty without a
    // file descriptor.
    std::string TableFileName(const char* NetName) const;
    std::string IndexFileName(const char* NetName) const;

    // Template table, input mode and public manager; an internal error
    // when missing.
    CKyxDbObj* DB() const;
    CKyxDbObj* DBIfAny() const { return mDB.get(); }
    CInputMode* OpMode() const;
    CInputMode* OpModeIfAny() const { return mOpMode.get(); }
    CKyxObjArr** PublicMngr() const;
    CKyxObjArr** PublicMngrIfAny() const { return mPublicMngr; }

    // Field map.
    CFldMap* FldMap() { return mFldMap.get(); }
    // A copy of the field map for the caller to own; null without one.
    std::unique_ptr<CFldMap> CopyFldMap() const;

    // Static field descriptions, ended by a record with a null name; null
    // when the type has none.
    const ::StaticFldDesc* StaticFldDescs() const;
    const ::StaticFldDesc* StaticFldDesc(int i) const;
    // Merges a further list into the type's descriptions.
    void AddStaticFldDescs(const ::StaticFldDesc* StaticFldDescs2);

    // Default field definitions, ended by an entry with an empty name; null
    // when the type has none.
    CDefaultFldDef* DefaultFldDefs();
    CDefaultFldDef* DefaultFldDef(int i);
    CDefaultFldDefList& DefaultFldDefList() { return mDefaultFldDefs; }
    // Takes over a list (the empty end entry is added when missing); an
    // empty list drops the definitions.
    void SetDefaultFldDefs(CDefaultFldDefList List);

    // Structure of the master file, once the table storage has read it.
    CDbObj* MasterStruct() { return &mMasterStruct; }
    CDbObj** MasterRef() { return &mMaster; }

    // Local-ID field (not owned).
    CFldRef* LocalIDFld() const { return mLocalIDFld; }
    char* LocalIDBuf() const { return mLocalIDBuf; }
    void SetLocalIDFld(CFldRef* Fld, char* Buf);

    // Field-list group names, " [ %s ]" around the given name; "" when not
    // set; an index from 24 on is an internal error and stores nothing.
    void SetGroupName(int Index, const char* Name);
    const char* GroupName(int Index) const;

    // Parent types.
    int ParentCount() const { return mParentList.Count(); }
    int Parent(int i) { return mParentList.Get(i); }
    int ParentFlags(int i) const { return mParentList.Value(i); }
    int ReadParentCount() const { return mReadParentList.Count(); }
    int ReadParent(int i) { return mReadParentList.Get(i); }
    int ReadParentFlags(int i) const { return mReadParentList.Value(i); }
    // Adds to the parents unless Value has bit 3 (read order only); always
    // to the read parents.
    void AddParent(int Typ, int Value);
    int HasHausLeiParent() const;
    int GetParentMngr(int Code, int Silent) const;
    int HasParentMngr(int Typ, int Recursive, uint8_t* UsedTypes) const;
    int GetChildMngr(int Code, int Silent) const;

    // Connection rules; null for most types.
    CLinkRules* LinkRules() const { return mLinkRules.get(); }

    // The symbol picture of the type; null unless loaded.
    const kit::Picture* Bitmap() const { return mBitmap.get(); }

    // The type whose results this table holds; 0 otherwise.
    int16_t mResultMngr = 0;
    // What may be done with the type's objects (OBJ_ACCESS_ bits).
    uint32_t mAccessFlags = 255;

private:
    int FlagBit(int Bit) const { return (mFlags >> Bit) & 1; }
    int FileFlag(uint32_t Flag) const { return mFileDesc && (mFileDesc->mFlags & Flag) ? 1 : 0; }
    void SetIDTag(const char* IDTag);
    void LoadDefNames(int CaptionText, int NameText, int StemText);
    void BuildTableSetup(const ElementDescArgs& Args, int Kind);
    void CreateInputMode(int MngrIndex, int ModeNo);
    void LoadSymbolBitmap();
    int OwnIndex(int From) const;

    int32_t mMngrNo = 0;
    char mIDTag[16] = {};
    char mShortTag[16] = {};
    char mCaption[32] = {};
    char mName[32] = {};
    char mNameStem[32] = {};
    char mDefCaption[32] = {};
    char mDefName[32] = {};
    char mDefNameStem[32] = {};
    uint16_t mTypeCode = 0;
    int32_t mObjSize = 0;
    int32_t mHasObjects = 0;
    int32_t mSearchLevel = 0;
    uint16_t mViewFlags = 0;
    int32_t mLayerCount = 0;
    uint32_t mFlags = 0;
    std::unique_ptr<CFileDesc> mFileDesc;
    std::unique_ptr<CFldMap> mFldMap;
    std::unique_ptr<CInputMode> mOpMode; // the type's input mode, owned
    std::unique_ptr<CKyxDbObj> mDB;
    CKyxObjArr** mPublicMngr = nullptr;
    COBJNOList mParentList;
    COBJNOList mReadParentList;
    std::unique_ptr<CLinkRules> mLinkRules;
    CDbObj* mMaster = nullptr;
    CDbObj mMasterStruct;
    std::vector<::StaticFldDesc> mStaticFldDescs;
    CDefaultFldDefList mDefaultFldDefs;
    CFldRef* mLocalIDFld = nullptr;
    char* mLocalIDBuf = nullptr;
    std::unique_ptr<std::array<std::string, MAXFLDLISTGROUPCOUNT>> mGroupNames;
    std::unique_ptr<kit::Picture> mBitmap;
};

// 1 for the house-connection types 8 and 35 .. 40.
int IsHausMngr(int Typ);

#include "SOURCE/objects/ElementMngr.h"
