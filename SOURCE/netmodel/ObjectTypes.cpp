// The element manager's constructor: every object type in its fixed order
// (the built-in types, the catalogue tables, the project's GIS types), the
// result tables, parents and connection rules, unique short tags, the check
// for duplicate tags, and the field definitions of all types.
#include "SOURCE/objects/ElementDesc.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NetFileMngrs.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/netmodel/ObjectTypeTable.h"
#include "SOURCE/netmodel/StaticFldLists.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/objects/TemplateTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <cstdio>
#include <map>
#include <string>
#include <strings.h>

CKyxObjArr* gScenesFileMngr = nullptr;
CKyxObjArr* gTextFileMngr = nullptr;
CKyxObjArr* gListFileMngr = nullptr;

namespace {

using namespace objtypes;

constexpr const char* kSrc = "KYXOBINI";
// Description prefix of the node's other-node fields.
constexpr int kTxtOtherNodePrefix = 3062;

std::unique_ptr<CInputMode> MakeMode(const ModeRow& m)
{
    const int* v = m.Values;
    std::unique_ptr<CInputMode> mode;
    switch (m.Class) {
    case ModeClass::Input:
        mode = std::make_unique<CInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::KDep:
        mode = std::make_unique<CKDepInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::Str:
        mode = std::make_unique<CStrInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::StrKni:
        mode = std::make_unique<CStrKniInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::SDep:
        mode = std::make_unique<CSDepInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::Rect:
        mode = std::make_unique<CRectInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    case ModeClass::Poly:
        mode = std::make_unique<CPolyInputMode>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
    }
    if (m.ElectricIcon || m.ElectricCursor)
        mode->SetElectricCursors(m.ElectricIcon, m.ElectricCursor);
    if (m.GasIcon || m.GasCursor)
        mode->SetGasCursors(m.GasIcon, m.GasCursor);
    // A polygon mode places points of its first type into the polygon of
    // its second, which is the type the row belongs to.
    if (m.SetMngr && m.Class == ModeClass::Poly)
        (void)mode->SetMngr2(m.SetMngr);
    else if (m.SetMngr)
        mode->SetMngr(m.SetMngr);
    return mode;
}

std::unique_ptr<CInputMode> ModeOf(int typ)
{
    for (const ModeRow& m : ModeRows())
        if (m.Typ == typ)
            return MakeMode(m);
    return nullptr;
}

std::unique_ptr<CFldMap> FldMapOf(int typ)
{
    std::unique_ptr<CFldMap> map;
    for (const FldMapRow& r : FldMapRows()) {
        if (r.Typ != typ)
            continue;
        if (!map)
            map = std::make_unique<CFldMap>(r.Kind);
        (*map)[r.Entry].Set(r.Name, 0);
    }
    return map;
}

// The global through which the rest of the program reaches the manager of
// a type; null for most types.
CKyxObjArr** PublicMngrOf(int typ)
{
    switch (typ) {
    case 30:
        return &gScenesFileMngr;
    case 66:
        return &gTextFileMngr;
    case 100:
        return &gListFileMngr;
    default:
        return nullptr;
    }
}

// The local-ID column of a type, in the type's own table, and the buffer
// its new local IDs are drawn from (null: none).
struct LocalIDRow {
    int Typ;
    CFldRef* Fld;
    char* Buf;
};

void SetLocalIDFlds(CElementMngr& mngr)
{
    const LocalIDRow rows[] = {
        {1, &KNOFLDKNAM, gNewObjPrefs.KNam},
        {2, &LEIFLDSTRANGNR, gNewObjPrefs.StrangNo},
        {7, &REGFLDRNAM, nullptr},
        {6, &BEHFLDBNAM, nullptr},
        {33, &BE2FLDBNAM, nullptr},
        {11, &STSFLDSCHIEBNO, nullptr},
        {32, &HYDFLDSCHIEBNO, nullptr},
        {37, &HKNFLDKNAM, nullptr},
    };
    for (const LocalIDRow& r : rows)
        if (mngr.HasDesc(r.Typ))
            mngr.Get(r.Typ)->SetLocalIDFld(r.Fld, r.Buf);
}

std::unique_ptr<CLinkRules> LinkRulesOf(int typ)
{
    for (const LinkRuleRow& r : LinkRuleRows()) {
        if (r.Typ != typ)
            continue;
        auto rules = std::make_unique<CLinkRules>();
        rules->mNodeMngr = r.NodeMngr;
        rules->mParallel.SetInverted(r.Inverted ? 1 : 0);
        for (int t : r.Parallel)
            if (t)
                rules->mParallel.Add(uint16_t(t), 0);
        for (int t : r.StartExcl)
            if (t)
                rules->mStartExcl.Add(uint16_t(t), 0);
        for (int t : r.EndExcl)
            if (t)
                rules->mEndExcl.Add(uint16_t(t), 0);
        return rules;
    }
    return nullptr;
}

std::unique_ptr<CFileDesc> FileDescOf(const TypeRow& r)
{
    if (!r.Ext)
        return nullptr;
    return std::make_unique<CFileDesc>(r.Letter, r.Ext, r.Master, r.FileFlags);
}

void SetAutoModeValues(CElementDesc& desc, int typ)
{
    for (const AutoModeRow& a : AutoModeRows()) {
        if (a.Typ != typ || !desc.OpModeIfAny())
            continue;
        desc.OpModeIfAny()->mCursorId = a.Cursor;
        if (a.MenuCmd)
            desc.OpModeIfAny()->mHelpId = a.MenuCmd;
    }
}

// The cross references the builders of the node, house and meter types
// give their template tables: the node's other node (thermal networks),
// the node a house or meter stands on and the house a meter belongs to.
std::unique_ptr<TemplateXRefs> BuilderXRefs(int typ, CFldMap* FldMap)
{
    auto xrefs = std::make_unique<TemplateXRefs>();
    switch (typ) {
    case KNOMNGR:
        xrefs->AddRecNoRef("NODE", "OTHERNODE", GetStr1(kTxtOtherNodePrefix), "B");
        break;
    case HAUMNGR:
    case METERMNGR:
        if (!FldMap) {
            AssertFailed("FldMap", kSrc, __LINE__);
            return nullptr;
        }
        xrefs->Append(MakeNodeXRefs(*FldMap, 0, 1));
        if (typ == METERMNGR)
            xrefs->AddRecNoRef("HOUSE", "HAUSINDEX", "H", "H");
        break;
    default:
        return nullptr;
    }
    return xrefs;
}

std::unique_ptr<CElementDesc> BuildFullType(const TypeRow& r)
{
    ElementDescArgs a;
    a.IDTag = r.IDTag;
    a.MngrNo = r.MngrNo;
    a.CaptionText = r.Text1;
    a.NameText = r.Text2;
    a.StemText = r.Text3;
    a.TypeCode = r.TypeCode;
    a.SearchLevel = r.Level;
    a.LayerCount = r.Layers;
    a.OpMode = ModeOf(r.Typ);
    a.PublicMngr = PublicMngrOf(r.Typ);
    a.FldMap = FldMapOf(r.Typ);
    if (r.Template == Tmpl::New)
        a.DB = MakeTemplateTable(nullptr, BuilderXRefs(r.Typ, a.FldMap.get()));
    a.StaticFldDescs = TypeStaticFlds(r.Typ);
    a.FileDesc = FileDescOf(r);
    a.Flags = r.Flags;
    a.LinkRules = LinkRulesOf(r.Typ);
    a.MngrIndex = r.Typ;
    a.ModeNo = r.Typ;
    auto desc = std::make_unique<CElementDesc>(std::move(a));
    SetAutoModeValues(*desc, r.Typ);
    if (const StaticFldDesc* results = TypeResultFlds(r.Typ))
        desc->AddStaticFldDescs(results);
    return desc;
}

std::unique_ptr<CElementDesc> BuildTableType(const TypeRow& r)
{
    return std::make_unique<CElementDesc>(r.IDTag, r.MngrNo, r.Letter, r.Ext, r.Master,
                                          r.Template == Tmpl::New ? MakeTemplateTable(nullptr, nullptr) : nullptr,
                                          TypeStaticFlds(r.Typ), r.Text1, r.Flags);
}

// The GIS builder: a GIS type entered through a CGisMode that remembers
// its point type.
std::unique_ptr<CElementDesc> BuildGisType(int typ, const char* IDTag, const char* Name, char Letter, const char* Ext,
                                           const char* Master, int PointTyp, int Coordinates,
                                           const StaticFldDesc* Flds, std::unique_ptr<CFldMap> FldMap)
{
    ElementDescArgs a;
    a.IDTag = IDTag;
    a.MngrNo = -1;
    a.TypeCode = 1101;
    a.SearchLevel = 3;
    a.LayerCount = 1;
    a.OpMode = std::make_unique<CGisMode>(typ, 0, 0, 0, 323, 0, 0, 0, PointTyp);
    a.DB = MakeTemplateTable(nullptr, nullptr);
    a.StaticFldDescs = Flds;
    a.FileDesc = std::make_unique<CFileDesc>(Letter, Ext, Master, Master && *Master ? 0 : FILE_NOMASTER);
    if (!FldMap)
        FldMap = std::make_unique<CFldMap>(0);
    if (Coordinates) {
        (*FldMap)[0].Set("X1", 0);
        (*FldMap)[1].Set("Y1", 0);
    }
    a.FldMap = std::move(FldMap);
    a.MngrIndex = typ;
    a.ModeNo = typ;
    a.LoadBitmap = Coordinates;
    auto desc = std::make_unique<CElementDesc>(std::move(a));
    desc->SetDefNames(Name, nullptr, nullptr);
    return desc;
}

std::unique_ptr<CElementDesc> BuildDrainArea(const TypeRow& r)
{
    const std::string caption = GetStr1(r.Text1);
    auto desc = BuildGisType(r.Typ, r.IDTag, caption.c_str(), r.Letter, r.Ext, r.Master, 19, 0,
                             TypeStaticFlds(r.Typ), FldMapOf(r.Typ));
    const std::string name = GetStr1(r.Text2);
    const std::string stem = GetStr1(r.Text3);
    desc->SetDefNames(caption.c_str(), name.c_str(), stem.c_str());
    return desc;
}

// The point-server type of a GIS type: class code 1100, no file.
std::unique_ptr<CElementDesc> BuildGisPointType(const std::string& IDTag)
{
    ElementDescArgs a;
    a.IDTag = IDTag.c_str();
    a.CaptionText = 277;
    a.NameText = 278;
    a.StemText = 279;
    a.TypeCode = 1100;
    a.SearchLevel = 3;
    a.LayerCount = 1;
    return std::make_unique<CElementDesc>(std::move(a));
}

std::unique_ptr<CElementDesc> BuildType(const TypeRow& r)
{
    switch (r.Kind) {
    case Ctor::Table:
        return BuildTableType(r);
    case Ctor::Gis:
        return BuildDrainArea(r);
    case Ctor::Full:
    case Ctor::Point:
        break;
    }
    return BuildFullType(r);
}

void SetResultTables(CElementMngr& mngr)
{
    for (const ResultRow& r : ResultRows())
        mngr.Get(r.Typ)->mResultMngr = r.ResultOf;
    for (const ResultRow& r : ResultRows())
        if (CFileDesc* file = mngr.Get(r.Typ)->FileDesc())
            file->SetArchiveCode(r.ArchiveCode);
}

bool TagExists(const CElementMngr& mngr, const char* tag)
{
    for (int t = 0; t <= mngr.Count(); ++t)
        if (mngr.HasDesc(t) && strcasecmp(mngr.Get(t)->IDTag(), tag) == 0)
            return true;
    return false;
}

void WarnDuplicates(const CElementMngr& mngr, bool shortTags, const char* format)
{
    std::map<std::string, int> seen;
    for (int t = 0; t <= mngr.Count(); ++t) {
        if (!mngr.HasDesc(t))
            continue;
        const char* tag = shortTags ? mngr.Get(t)->ShortTag() : mngr.Get(t)->IDTag();
        if (!*tag)
            continue;
        const auto [it, added] = seen.emplace(tag, t);
        if (!added)
            MessageDlog(format, tag, t, it->second);
    }
}

} // namespace

void CElementMngr::BuildObjectTypes()
{
    // The builders look types up through the global manager.
    gElementMngr = this;
    for (const TypeRow& r : TypeRows()) {
        std::unique_ptr<CElementDesc> desc = BuildType(r);
        if (r.ShortTag)
            desc->SetShortTag(r.ShortTag);
        Add(-1, std::move(desc));
    }
    // The special node layer (view bit 2) starts off.
    *Get(1)->ViewFlagsRef() &= uint16_t(~4u);
    SetLocalIDFlds(*this);
    SetResultTables(*this);
    for (const ParentRow& p : ParentRows())
        Get(p.Typ)->AddParent(p.Parent, p.Value);
    AddCatalogueTypes();
    AddGisTypes();
    MakeShortTagsUnique();
    WarnDuplicates(*this, false, "WARNING! Duplicate IDTag \"%s\" (%d and %d)!!!");
    WarnDuplicates(*this, true, "WARNING! Duplicate ShortID \"%s\" (%d and %d)!!!");
    TraceMsg(1, "ElementMngr successfully initialized: %d Elements\n", Count());
    LoadFieldDefinitions(this);
    SetTemplateTableFlds();
    for (int t = 0; t <= Count(); ++t)
        if (HasDesc(t))
            Get(t)->UpdateNames();
}

void CElementMngr::AddCatalogueTypes()
{
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        CTypeTableDef* def = gTypeTableList[size_t(i)];
        // The consumers' layer table shares its file with the layer table.
        if (!def || i == 11 || def->mMngrIndex != 0)
            continue;
        char file[512];
        Add(-1, std::make_unique<CElementDesc>(def->mIDTag, 0, def->mTypeLetter, def->mFileExt,
                                               def->CopyFileName(file), MakeTemplateTable(nullptr, nullptr), nullptr,
                                               def->mTitleTextNo, 0x10000004));
        def->mOwnTyp = int16_t(Count());
    }
}

void CElementMngr::AddGisTypes()
{
    for (const CObjectDef& def : gObjectDefList) {
        if (!*def.mIDTag || TagExists(*this, def.mIDTag))
            continue;
        Add(-1, BuildGisPointType(std::string(def.mIDTag) + "PNT"));
        const int pointTyp = Count();
        Add(-1, BuildGisType(Count() + 1, def.mIDTag, def.mName, def.mLetter, def.mExt, def.mMaster, pointTyp,
                             def.mCoordinates, nullptr, nullptr));
    }
}

void CElementMngr::SetTemplateTableFlds()
{
    for (int t = 1; t <= Count(); ++t)
        if (HasDesc(t) && Get(t)->DBIfAny())
            SetTemplateStaticFlds(*Get(t)->DBIfAny(), GetDefaultFldDefs(t));
}
