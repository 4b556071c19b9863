// The built-in object types against the reference tables: identity and
// files, class and flags, result tables, input modes, parents, connection
// rules and catalogue types; the types added for object definitions and
// the warnings on duplicate tags.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/edit/OpMode.h"

#include <cstring>
#include <string>

namespace {

struct IdentityCase {
    int Typ;
    const char* IDTag;
    char Letter;
    const char* Ext;
    const char* Master;
    int MngrNo;
    int TypeCode;
};

// A sample of the identity table, one row of every kind of type.
const IdentityCase kIdentity[] = {
    {0, "", 0, "ZLX", "NETZVOR.DBF", 0, 0},
    {1, "NODE", 'K', "DBF", "AKNOTEN.DBF", 1, 1001},
    {2, "PIPE", 'S', "DBF", "STRECKE.DBF", 2, 1002},
    {10, "CURVEPOINT", 'Y', "DBF", "KNICK.DBF", 11, 1010},
    {11, "PIPEVALVE", 'D', "DBF", "SCHIEBER.DBF", 10, 1011},
    {12, "NETPARAMS", 'G', "DBF", "NETZPARA.DBF", 12, 0},
    {30, "", 'X', "SCN", "", 0, 0},
    {32, "HYDRANT", 'D', "HYD", "HYDRANT.DBF", 10, 1032},
    {37, "HOUSENODE", 'K', "CON", "HKNOTEN.DBF", 0, 1001},
    {55, "DRAINAREA", '1', "DBF", "FLAECHE.DBF", -1, 1101},
    {64, "PIPERESULTS", 'S', "RLT", "LEIRES.DBF", 0, 0},
    {87, "BEH2PRESULTS", '2', "RLT", "RES2BEH.DBF", 0, 0},
    {100, "", 'O', "LST", "", 0, 0},
    {103, "", 'D', "DBT", "", 0, 0},
};

struct CatalogueCase {
    int Typ;
    const char* IDTag;
    char Letter;
    const char* Master;
};

const CatalogueCase kCatalogues[] = {
    {104, "LAYER", 'E', "ALTYPEN.DBF"},       {105, "PIPETYPE", 'R', "ROHRTYP.DBF"},
    {106, "PUMPTYPE", 'P', "PUMTABLE.DBF"},   {107, "CONSPROFILE", 'V', "PROFIL.DBF"},
    {108, "CABLETYPE", 'C', "CABLES.DBF"},    {109, "TRANSFRMRTYPE", 'T', "Trafos.DBF"},
    {110, "GENERATORTYPE", 'G', "Genertrs.DBF"}, {111, "EULERRAINTYPE", 'L', "Euler.DBF"},
    {112, "STREETS", 'S', "STRASSEN.DBF"},    {113, "BEHPTYPE", 'B', "BEHTABLE.DBF"},
    {114, "REGKTYPE", 'K', "REKTABLE.DBF"},   {115, "SWMMDRAINSHAPES", 'D', "SWMMSHAP.DBF"},
    {116, "SWMMDPUMPS", 'Q', "SWMMPUMP.DBF"}, {117, "SWMMRESERVOIRS", '1', "SWMMRSRV.DBF"},
    {118, "SWMMDDROSSELN", 'M', "SWMMDROS.DBF"},
};

struct ResultCase {
    int Typ;
    const char* IDTag;
    int ResultOf;
    const char* Code;
};

const ResultCase kResults[] = {
    {63, "NODERESULTS", 1, "KNO"},    {64, "PIPERESULTS", 2, "LEI"},   {71, "CONSRESULTS", 5, "ABN"},
    {72, "HEATEXRESULTS", 31, "HEX"}, {73, "HEATGENRESULTS", 50, "HGN"}, {74, "CONDIVRESULTS", 56, "CRM"},
    {75, "MEASUREDATA", 69, "MES"},   {76, "NETPARAMARCH", 12, "GEN"}, {77, "REGSRESULTS", 7, "REG"},
    {78, "HYSSRESULTS", 11, "HYS"},   {85, "PUMRESULTS", 3, "PUM"},    {86, "BEHRESULTS", 6, "BEH"},
    {87, "BEH2PRESULTS", 33, "BE2"},  {89, "FLARESULTS", 55, "FLA"},   {92, "REGKRESULTS", 91, "RGK"},
    {94, "VENRESULTS", 4, "VEN"},     {97, "WEIRRESULTS", 49, "WER"},  {98, "OUTLETRESULTS", 48, "OLT"},
    {99, "RUCKRESULTS", 34, "RUK"},
};

std::string Parents(CElementDesc* d)
{
    std::string s;
    for (int i = 0; i < d->ParentCount(); ++i)
        s += std::to_string(d->Parent(i)) + ":" + std::to_string(d->ParentFlags(i)) + " ";
    return s;
}

} // namespace

TEST_F(ObjectsFixture, AllTypesAreBuiltInTheirOrder)
{
    CElementMngr& m = Build();
    EXPECT_EQ(m.Count(), 118);
    EXPECT_NE(TraceText().find("ElementMngr successfully initialized: 118 Elements\n"), std::string::npos);
    EXPECT_EQ(TraceText().find("Duplicate"), std::string::npos) << TraceText();
    for (const IdentityCase& c : kIdentity) {
        CElementDesc* d = GetElementDesc(c.Typ);
        SCOPED_TRACE(c.Typ);
        EXPECT_STREQ(d->IDTag(), c.IDTag);
        EXPECT_EQ(d->FileLetter(), c.Letter);
        EXPECT_STREQ(d->FileName(), c.Ext);
        EXPECT_STREQ(d->Master(), c.Master);
        EXPECT_EQ(d->MngrNo(), c.MngrNo);
        EXPECT_EQ(d->TypeCode(), c.TypeCode);
    }
}

TEST_F(ObjectsFixture, ClassFlagsAndNamesOfTheBuiltInTypes)
{
    Build();
    CElementDesc* node = GetElementDesc(1);
    EXPECT_EQ(node->ViewFlags(), 0xFFFB); // the special node layer starts off
    EXPECT_EQ(node->LayerCount(), 3);
    EXPECT_EQ(node->HasNdxFile(), 1);
    EXPECT_STREQ(node->ShortTag(), "KNO");
    EXPECT_STREQ(node->Caption(), "Knoten");
    EXPECT_EQ(node->IsNetworkFile(), 1);
    EXPECT_EQ(node->IsCreatedFromMaster(), 1);
    EXPECT_STREQ(GetElementDesc(56)->DefNameStem(), "Kondensatableiter");
    EXPECT_STREQ(GetElementDesc(57)->DefNameStem(), "Drossel");
    // Table-only types: one view bit, one layer, caption from the letter
    // and extension when they have no text.
    CElementDesc* memo = GetElementDesc(101);
    EXPECT_EQ(memo->ViewFlags(), 1);
    EXPECT_STREQ(memo->Caption(), "S<Net>.DBT");
    EXPECT_EQ(memo->HasMasterFile(), 0);
    // Result tables with flag 0x10000 get a field map and a template table.
    EXPECT_NE(GetElementDesc(63)->FldMap(), nullptr);
    EXPECT_NE(GetElementDesc(63)->DBIfAny(), nullptr);
    EXPECT_EQ(GetElementDesc(63)->HasRecords(), 1);
    EXPECT_EQ(GetElementDesc(17)->HasNetFile(), 0);
    EXPECT_EQ(GetElementDesc(2)->IsStrek(), 1);
    EXPECT_EQ(GetElementDesc(32)->IsInLineStrDep(), 1);
    EXPECT_EQ(GetElementDesc(10)->IsFreeMoveable(), 1);
    EXPECT_EQ(GetElementDesc(11)->IsFreeMoveable(), 0);
    EXPECT_EQ(GetElementDesc(20)->IsPointClient(), 1);
    EXPECT_EQ(GetElementDesc(22)->FldMap() != nullptr, true);
}

TEST_F(ObjectsFixture, TheTableFileOfAType)
{
    Build();
    EXPECT_EQ(GetElementDesc(2)->TableFileName("N1"), "SN1.DBF");
    EXPECT_EQ(GetElementDesc(2)->IndexFileName("N1"), "SN1.NDX");
    EXPECT_EQ(GetElementDesc(0)->TableFileName("N1"), "N1.ZLX");
    EXPECT_EQ(GetElementDesc(19)->TableFileName("N1"), "");
}

TEST_F(ObjectsFixture, ResultTablesCarryTheirTypeAndArchiveCode)
{
    Build();
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.Typ);
        EXPECT_STREQ(GetElementDesc(c.Typ)->IDTag(), c.IDTag);
        EXPECT_EQ(GetElementDesc(c.Typ)->mResultMngr, c.ResultOf);
        EXPECT_STREQ(GetElementDesc(c.Typ)->ArchiveCode(), c.Code);
    }
    EXPECT_EQ(GetElementDesc(2)->mResultMngr, 0);
    EXPECT_STREQ(GetElementDesc(2)->ArchiveCode(), "");
    EXPECT_STREQ(GetElementDesc(71)->ShortTag(), "CO3");
    EXPECT_STREQ(GetElementDesc(75)->ShortTag(), "ME2");
}

TEST_F(ObjectsFixture, InputModesOfTheTypes)
{
    Build();
    // A polygon mode places points of its point type into polygons of its
    // own type, its second.
    struct {
        int Typ, ModeNo, Mngr, Mngr2;
    } cases[] = {{20, 19, 19, 20}, {52, 51, 51, 52}, {83, 82, 82, 83}, {1, 1, 1, 0}, {33, 33, 33, 0}};
    for (auto c : cases) {
        CInputMode* mode = GetElementDesc(c.Typ)->OpMode();
        ASSERT_NE(mode, nullptr) << c.Typ;
        EXPECT_EQ(mode->ModeNo(), c.ModeNo) << c.Typ;
        EXPECT_EQ(mode->mMngr, c.Mngr) << c.Typ;
        EXPECT_EQ(mode->mMngr2, c.Mngr2) << c.Typ;
    }
    // Created by the descriptor: the class follows the flags.
    EXPECT_NE(dynamic_cast<CStrInputMode*>(GetElementDesc(33)->OpMode()), nullptr);
    EXPECT_NE(dynamic_cast<CKDepInputMode*>(GetElementDesc(43)->OpMode()), nullptr);
    EXPECT_EQ(GetElementDesc(33)->OpMode()->mCursorId, 139);
    EXPECT_EQ(GetElementDesc(41)->OpMode()->HelpId(), 10377);
    EXPECT_NE(dynamic_cast<CStrKniInputMode*>(GetElementDesc(2)->OpMode()), nullptr);
    EXPECT_EQ(GetElementDesc(5)->OpMode()->mCursorGas, 1505);
    auto* gis = dynamic_cast<CGisMode*>(GetElementDesc(55)->OpMode());
    ASSERT_NE(gis, nullptr);
    EXPECT_EQ(gis->mGisTyp, 19);
    EXPECT_EQ(gis->mCursorId, 323);
}

TEST_F(ObjectsFixture, ParentsKeepTheirOrder)
{
    Build();
    EXPECT_EQ(Parents(GetElementDesc(38)), "37:0 39:1 35:0 36:0 8:0 ");
    EXPECT_EQ(Parents(GetElementDesc(11)), "2:4 38:5 ");
    EXPECT_EQ(GetElementDesc(11)->HasHausLeiParent(), 1);
    EXPECT_EQ(GetElementDesc(32)->HasHausLeiParent(), 1);
    EXPECT_EQ(GetElementDesc(40)->HasHausLeiParent(), 0);
    // Value bit 3: parent for reading only.
    EXPECT_EQ(GetElementDesc(10)->ParentCount(), 0);
    EXPECT_EQ(GetElementDesc(10)->ReadParentCount(), 1);
    EXPECT_EQ(GetElementDesc(10)->ReadParent(0), 2);
    // By class code: the node parent of a pipe, the pipe child of a node.
    EXPECT_EQ(GetElementDesc(2)->GetParentMngr(1001, 0), 1);
    EXPECT_EQ(GetElementDesc(2)->GetParentMngr(1002, 0), 2);
    EXPECT_EQ(GetElementDesc(1)->GetChildMngr(1002, 0), 2);
    // 35 and 38 are parents of each other: the recursive search ends.
    EXPECT_EQ(GetElementDesc(11)->HasParentMngr(93, 1, nullptr), 1);
    EXPECT_EQ(GetElementDesc(11)->HasParentMngr(60, 1, nullptr), 0);
}

TEST_F(ObjectsFixture, ParentByCodeWithoutParents)
{
    Build();
    EXPECT_EQ(GetElementDesc(1)->GetParentMngr(0, 1), 0);
    EXPECT_EQ(TraceText().find("Typed Parent Manager not Found!"), std::string::npos);
    EXPECT_EQ(GetElementDesc(1)->GetParentMngr(0, 0), 1);
    EXPECT_NE(TraceText().find("Typed Parent Manager not Found!"), std::string::npos);
}

TEST_F(ObjectsFixture, ConnectionRules)
{
    Build();
    CLinkRules* reg = GetElementDesc(7)->LinkRules();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->mNodeMngr, 1);
    EXPECT_EQ(reg->mParallel.IsInverted(), 1);
    EXPECT_EQ(reg->mParallel.Count(), 117);
    EXPECT_EQ(reg->mEndExcl.Get(0), 6);
    EXPECT_EQ(reg->mEndExcl.Get(1), 5);
    EXPECT_EQ(GetElementDesc(38)->LinkRules()->mNodeMngr, 37);
    EXPECT_EQ(GetElementDesc(3)->LinkRules()->mParallel.Count(), 3);
    EXPECT_EQ(GetElementDesc(43)->LinkRules()->mStartExcl.Get(0), 43);
    EXPECT_EQ(GetElementDesc(2)->LinkRules(), nullptr);
}

TEST_F(ObjectsFixture, CatalogueTypesFollowTheCatalogueList)
{
    Build();
    for (const CatalogueCase& c : kCatalogues) {
        CElementDesc* d = GetElementDesc(c.Typ);
        SCOPED_TRACE(c.Typ);
        EXPECT_STREQ(d->IDTag(), c.IDTag);
        EXPECT_EQ(d->FileLetter(), c.Letter);
        EXPECT_STREQ(d->FileName(), "TBL");
        EXPECT_STREQ(d->Master(), c.Master);
        EXPECT_EQ(d->Flags(), 0x10000004u);
        EXPECT_EQ(d->IsUserType(), 1);
    }
    EXPECT_STREQ(GetElementDesc(105)->Caption(), "Rohrtypen");
    EXPECT_EQ(gTypeTableList[2]->mOwnTyp, 105);
    EXPECT_EQ(gTypeTableList[11]->mOwnTyp, 0);
    EXPECT_EQ(gTypeTableList[0]->mOwnTyp, 0);
}

TEST_F(ObjectsFixture, ObjectDefinitionsAddPointAndGisTypes)
{
    CObjectDef layer;
    std::strcpy(layer.mIDTag, "layer");
    CObjectDef xyz;
    std::strcpy(xyz.mIDTag, "XYZ");
    std::strcpy(xyz.mName, "Schilder");
    xyz.mLetter = 'Q';
    std::strcpy(xyz.mExt, "XYZ");
    gObjectDefList = {layer, xyz};
    CElementMngr& m = Build();
    ASSERT_EQ(m.Count(), 120);
    EXPECT_STREQ(GetElementDesc(119)->IDTag(), "XYZPNT");
    EXPECT_EQ(GetElementDesc(119)->TypeCode(), 1100);
    EXPECT_STREQ(GetElementDesc(120)->IDTag(), "XYZ");
    EXPECT_EQ(GetElementDesc(120)->TypeCode(), 1101);
    EXPECT_EQ(GetElementDesc(120)->MngrNo(), -1);
    EXPECT_STREQ(GetElementDesc(120)->Caption(), "Schilder");
    EXPECT_EQ(GetElementDesc(120)->FileDesc()->mFlags, FILE_NOMASTER);
    EXPECT_EQ(dynamic_cast<CGisMode*>(GetElementDesc(120)->OpMode())->mGisTyp, 119);
}

TEST_F(ObjectsFixture, DuplicateTagsAreWarnedAndTheFirstWins)
{
    std::strcpy(gTypeTableList[3]->mIDTag, "NODE");
    Build();
    EXPECT_STREQ(GetElementDesc(106)->IDTag(), "NODE");
    EXPECT_NE(TraceText().find("WARNING! Duplicate IDTag \"NODE\" (106 and 1)!!!"), std::string::npos);
    EXPECT_EQ(GetMngrIndex("NODE"), 1);
}
