// The internal side over the element files of a named network: which types
// get tables, how an import opens an element file (replacing, appending,
// the network parameters), how partner records find existing records, how
// the structure widens to the partner's fields, the second-pass question
// and the undo of a first pass.
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/imex/MemTables.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlxtest::MemTable;

constexpr short kNodes = 1;
constexpr short kPipes = 2;
constexpr short kOther = 3;
constexpr short kConsumers = 5;
constexpr short kBends = 6;
constexpr short kParamsArchive = 76;

class InternalSide : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("NODE", 1001, 'K', 0, 0, kNodes));
        mTypes->Add(-1, zlxtest::TableType("PIPE", 1002, 'S', 0, 0, kPipes, 2));
        mTypes->Add(-1, zlxtest::TableType("OTHER", 0, 'O', 0, 0x80000, kOther));
        mTypes->Add(-1, std::make_unique<CElementDesc>("T4", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("CONSUMER", 0, 'A', 0, 0x80000, kConsumers));
        for (int i = 6; i < kNetParamsTyp; ++i) {
            if (mWithBends && i == kBends)
                mTypes->Add(-1, BendType());
            else
                mTypes->Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, 0, nullptr));
        }
        if (mWithBends)
            mTypes->Get(kPipes)->AddParent(kBends, 0);
        mTypes->Add(-1, zlxtest::TableType("NETPARAMS", 0, 'G', 0, 0x80000, kNetParamsTyp));
        if (mWithArchive) {
            for (int i = kNetParamsTyp + 1; i < kParamsArchive; ++i)
                mTypes->Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, 0, nullptr));
            mTypes->Add(-1, ArchiveType());
        }
        gElementMngr = mTypes.get();
        // The master file every type of these tests is made from.
        mMedia = std::make_unique<CMediaList>("GW", nullptr);
        gMediaList = mMedia.get();
        gApplSetup.MASTERDir = mScratch.path() / "master";
        // The definitions file an import writes goes to the scratch
        // directory, never into the directory the tests run in.
        mConfigDir = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path();
        const fs::path masters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
        fs::create_directories(masters);
        fs::copy_file(MakeTable("MASTER.DBF", {{"KNAM", 'C', 10, 0}}, {}), masters / "MASTER.DBF");
        if (mWithArchive)
            fs::copy_file(MakeTable("PARAMSTR.DBF", {{"NETZNAME", 'C', 20, 0}, {"KTEX", 'C', 20, 0}},
                                    {{"MASTER", "Template"}}),
                          masters / "PARAMSTR.DBF");
        if (mWithBends)
            fs::copy_file(MakeTable("BENDMSTR.DBF",
                                    {{"CLIENTID", 'C', 12, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2}}, {}),
                          masters / "BENDMSTR.DBF");
        mNet = BuildZLIMEXObj(0);
        mNet->SetDir(mScratch.path().c_str());
        mNet->SetFileName("NET");
        mPartner = std::make_unique<CIMEXNetWork>(0u);
    }
    void TearDown() override
    {
        mNet.reset();
        mPartner.reset();
        gElementMngr = nullptr;
        gMediaList = nullptr;
        gApplSetup.CONFIGDir = mConfigDir;
        mMedia.reset();
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // The bends of the pipes, made from a master file of their own.
    static std::unique_ptr<CElementDesc> BendType()
    {
        ElementDescArgs a;
        a.IDTag = "BEND";
        a.TypeCode = 1010;
        a.DB = std::make_unique<CKyxDbObj>();
        a.FileDesc = std::make_unique<CFileDesc>('N', "DBF", "BENDMSTR.DBF", 0);
        a.FldMap = std::make_unique<CFldMap>(0);
        a.MngrIndex = kBends;
        auto d = std::make_unique<CElementDesc>(std::move(a));
        d->SetDefNames("BEND", "BEND", "BEND");
        d->UpdateNames();
        return d;
    }

    // The archive of the general parameters: its file G<name>.RLT is made
    // from the parameters' master, which holds their template record.
    static std::unique_ptr<CElementDesc> ArchiveType()
    {
        ElementDescArgs a;
        a.IDTag = "NETPARAMARCH";
        a.DB = std::make_unique<CKyxDbObj>();
        a.FileDesc = std::make_unique<CFileDesc>('G', "RLT", "PARAMSTR.DBF", 0);
        a.FldMap = std::make_unique<CFldMap>(0);
        a.Flags = 0x80000;
        a.MngrIndex = kParamsArchive;
        auto d = std::make_unique<CElementDesc>(std::move(a));
        d->SetDefNames("NETPARAMARCH", "NETPARAMARCH", "NETPARAMARCH");
        d->UpdateNames();
        return d;
    }

    // The internal table of Typ.
    CZLIMEXTable* Own(short Typ) { return dynamic_cast<CZLIMEXTable*>(mNet->GetTable(Typ)); }
    MemTable* Partner(short Typ)
    {
        auto* t = new MemTable(Typ, "partner");
        mPartner->AddTable(t);
        return t;
    }
    std::string File(const char* Name) const { return (mScratch.path() / Name).string(); }
    int RecordsOf(const std::string& Path)
    {
        CKyxDbObj db;
        if (db.Open(Path.c_str(), 1) != 0)
            return -1;
        return int(db.RecCount());
    }
    int WidthOf(const std::string& Path, const char* Name)
    {
        CKyxDbObj db;
        if (db.Open(Path.c_str(), 1) != 0)
            return -1;
        for (int i = 1; i <= db.FldCount(); ++i)
            if (std::string(db.FldName(int16_t(i))) == Name)
                return db.FldLen(int16_t(i), 0);
        return 0;
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMediaList> mMedia;
    std::filesystem::path mConfigDir;
    std::unique_ptr<CZLIMEXNetWork> mNet;
    std::unique_ptr<CIMEXNetWork> mPartner;
    // The pipes get a bend type of their own.
    bool mWithBends = false;
    // The archive of the general parameters is a type of the network.
    bool mWithArchive = false;
};

TEST(InternalIndex, KeysIgnoreCaseAndKeepTheOrderTheyWereEntered)
{
    AVLPipeIDSearchTree tree;
    tree.Insert("K1", {0, 4});
    tree.Insert("k1", {0, 2});
    tree.Insert("Kö", {0, 7});
    const auto* k1 = tree.Find("K1");
    ASSERT_NE(k1, nullptr);
    ASSERT_EQ(k1->size(), 2u);
    EXPECT_EQ((*k1)[0].RecNo, 4);
    EXPECT_EQ((*k1)[1].RecNo, 2);
    EXPECT_EQ(tree.Find("k1"), k1);
    EXPECT_NE(tree.Find("Kö"), nullptr);
    EXPECT_EQ(tree.Find("K2"), nullptr);
}

TEST_F(InternalSide, OneTablePerTypeWithATemplateInTypeOrder)
{
    ASSERT_EQ(mNet->TableCount(), 5);
    const short expected[] = {kNodes, kPipes, kOther, kConsumers, kNetParamsTyp};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mNet->Table(i)->Typ(), expected[i]);
    EXPECT_EQ(mNet->ShowSourceInProgress(), 1);
}

// Without APPEND an import empties the element file first; with it the
// records stay; the network parameters are never emptied and every
// appended record overwrites their single record.
TEST_F(InternalSide, ReplacingEmptiesTheFileAppendingKeepsIt)
{
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}}, {{"K1"}, {"K2"}});
    const std::string params = MakeTable("GNET.DBF", {{"KTEX", 'C', 20, 0}}, {{"Title"}});
    MemTable* partnerNodes = Partner(kNodes);
    MemTable* partnerParams = Partner(kNetParamsTyp);
    CZLIMEXTable* own = Own(kNodes);
    ASSERT_EQ(own->Open(0, partnerNodes), 0);
    EXPECT_EQ(own->RecCountAtOpen(), 0);
    own->Close();
    EXPECT_EQ(RecordsOf(nodes), 0);

    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}}, {{"K1"}, {"K2"}});
    partnerNodes->Opt(imexopt::TABOPT_APPEND_AT, 1);
    ASSERT_EQ(own->Open(0, partnerNodes), 0);
    EXPECT_EQ(own->RecCountAtOpen(), 2);
    int pos[2] = {0, 0};
    EXPECT_EQ(own->AppendRec(pos), 0);
    EXPECT_EQ(pos[0], 2);
    own->Close();
    EXPECT_EQ(RecordsOf(nodes), 3);

    CZLIMEXTable* ownParams = Own(kNetParamsTyp);
    ASSERT_EQ(ownParams->Open(0, partnerParams), 0);
    EXPECT_EQ(ownParams->RecCountAtOpen(), 1);
    int at[2] = {5, 0};
    EXPECT_EQ(ownParams->AppendRec(at), 0);
    EXPECT_EQ(at[0], 5) << "the position is left as it was";
    ownParams->Close();
    EXPECT_EQ(RecordsOf(params), 1);
}

// On the loaded network without a network to prepare, a table does not
// open (1, message 2488) and closes again without touching any table.
TEST_F(InternalSide, WithoutALoadedNetworkTheTableDoesNotOpen)
{
    auto loaded = BuildZLIMEXObj(UseCurrentNetwork);
    auto* own = dynamic_cast<CZLIMEXTable*>(loaded->GetTable(kNodes));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Open(0, Partner(kNodes)), kZlOpenNoTable);
    EXPECT_EQ(own->DB(), nullptr);
    EXPECT_EQ(own->Close(), 0);
}

// Sending from a network that lacks the type's file gives 6.
TEST_F(InternalSide, SendingAMissingFileGivesSix)
{
    CZLIMEXTable* own = Own(kNodes);
    EXPECT_EQ(own->Open(1, Partner(kNodes)), kZlOpenFailed);
}

// SEARCH EXISTING on nodes without key field and without ZOLVEXID matches
// by KNAM; two records whose keys differ only in case are both found, one
// after the other.
TEST_F(InternalSide, NodesMatchByNameAndEveryRecordOfAKeyIsFound)
{
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "1"}, {"K2", "2"}, {"k1", "3"}});
    MemTable* partner = Partner(kNodes);
    partner->Opt(imexopt::TABOPT_SEARCH_AT, 1);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->Add("KNAM", "KNAM");
    partner->mRecs = {{{"KNAM", "K1"}}, {{"KNAM", "K9"}}};
    CZLIMEXTable* own = Own(kNodes);
    ASSERT_EQ(own->Open(0, partner), 0);
    EXPECT_STREQ(own->KeyFld().Name(), "KNAM");
    int pos[2] = {0, 0};
    int recv[2] = {-1, 0};
    ASSERT_EQ(own->FindRec(recv, partner, pos), 1);
    EXPECT_EQ(recv[0], 0);
    ASSERT_EQ(own->FindRec(recv, partner, pos), 1);
    EXPECT_EQ(recv[0], 2);
    EXPECT_EQ(own->FindRec(recv, partner, pos), 0);
    int other[2] = {1, 0};
    int none[2] = {-1, 0};
    EXPECT_EQ(own->FindRec(none, partner, other), 0);
    own->Close();
}

// Links with start and end names in the partner match by the two names in
// either order, once per sending record.
TEST_F(InternalSide, LinksMatchByTheirEndNamesInEitherOrder)
{
    MakeTable("SNET.DBF", {{"ANFNAM", 'C', 10, 0}, {"ENDNAM", 'C', 10, 0}}, {{"A", "B"}, {"C", "D"}});
    MemTable* partner = Partner(kPipes);
    partner->Opt(imexopt::TABOPT_SEARCH_AT, 1);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->Add("ANFNAM", "ANFNAM");
    partner->Add("ENDNAM", "ENDNAM");
    partner->mRecs = {{{"ANFNAM", "d"}, {"ENDNAM", "c"}}, {{"ANFNAM", "A"}, {"ENDNAM", " "}}};
    CZLIMEXTable* own = Own(kPipes);
    ASSERT_EQ(own->Open(0, partner), 0);
    EXPECT_EQ(own->TwoNameKey(), 1);
    int pos[2] = {0, 0};
    int recv[2] = {-1, 0};
    ASSERT_EQ(own->FindRec(recv, partner, pos), 1);
    EXPECT_EQ(recv[0], 1);
    EXPECT_EQ(own->FindRec(recv, partner, pos), 0) << "found once per sending record";
    int blank[2] = {1, 0};
    int none[2] = {-1, 0};
    EXPECT_EQ(own->FindRec(none, partner, blank), 0);
    own->Close();
}

// SEARCH EXISTING with no usable key: message 3038 and 6.
TEST_F(InternalSide, NoUsableKeyKeepsTheTableClosed)
{
    MakeTable("ONET.DBF", {{"WERT", 'C', 10, 0}}, {{"x"}});
    MemTable* partner = Partner(kOther);
    partner->Opt(imexopt::TABOPT_SEARCH_AT, 1);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->Add("WERT", "WERT");
    CZLIMEXTable* own = Own(kOther);
    EXPECT_EQ(own->Open(0, partner), kZlOpenFailed);
    EXPECT_EQ(own->DB(), nullptr);
    EXPECT_NE(Trace().find("vorhandenen OTHER gibt es kein"), std::string::npos) << Trace();
}

// The element file widens to the partner's fields before records flow.
TEST_F(InternalSide, TheStructureWidensToThePartnersFields)
{
    const std::string path = MakeTable("ONET.DBF", {{"NAME", 'C', 20, 0}, {"DN", 'N', 10, 2}}, {{"R1", "1.5"}});
    MemTable* partner = Partner(kOther);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    struct Case {
        const char* name;
        int typ, width, expected;
    };
    const Case cases[] = {
        {"NAME", IMEXTYPESTRING, 30, 30},
        {"DN", IMEXTYPENUM, 25, 18},
        {"NEWN", IMEXTYPENUM, 25, 25},
        {"LONGTEXT", IMEXTYPESTRING, 300, 254},
    };
    gTraceLevel = 1;
    for (const Case& c : cases)
        partner->AddFld(new zlxtest::MemFld(c.name, c.name, c.typ, nullptr, c.width));
    CZLIMEXTable* own = Own(kOther);
    ASSERT_EQ(own->Open(0, partner), 0);
    EXPECT_EQ(own->RecCountAtOpen(), 1);
    own->Close();
    for (const Case& c : cases)
        EXPECT_EQ(WidthOf(path, c.name), c.expected) << c.name;
    // dbfread reads the new structure with the record kept.
    const std::string read = zlxtest::ReadDbfWithDbfread(path);
    for (const char* line : {"F NAME C 30 0", "F DN N 18 2", "F LONGTEXT C 254 0", "R R1|1.5|"})
        EXPECT_NE(read.find(line), std::string::npos) << line << "\n" << read;
    EXPECT_NE(Trace().find("CZLIMEXTable: Extending Fld NAME from 20 to 30"), std::string::npos);
}

// Values too wide for their fields are listed once per table under the
// type's name, remembered for the second pass and asked about; without
// such values nothing is asked.
TEST_F(InternalSide, OverflowingFieldsAskForASecondPass)
{
    MakeTable("KNET.DBF", {{"KNAM", 'C', 4, 0}, {"KTEX", 'C', 4, 0}}, {});
    MemTable* partner = Partner(kNodes);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    CZLIMEXTable* own = Own(kNodes);
    ASSERT_EQ(own->Open(0, partner), 0);
    EXPECT_EQ(mNet->WantsSecondPass(), 0);
    ASSERT_STREQ(own->Fld(0)->FldName(), "KNAM");
    own->Fld(0)->NoteLength(9);
    own->Fld(0)->NoteLength(7);
    char text[256] = {};
    EXPECT_EQ(CollectOverflowFlds(own, text, sizeof text), 1);
    EXPECT_STREQ(text, "\n    NODE: KNAM, ");
    EXPECT_EQ(own->OverflowWidths().at("KNAM"), 9);
    EXPECT_EQ(mNet->NodeNameWidth(), 9);
    EXPECT_EQ(mNet->IdFldWidth(), 0);
    EXPECT_EQ(mNet->WantsSecondPass(), 1) << "unattended: the first answer, yes";
    own->Close();
}

// The undo of a first pass removes the appended records of a table that
// had records, and the element file of one that was empty.
TEST_F(InternalSide, UndoingAFirstPassTakesBackWhatItAppended)
{
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}}, {{"K1"}, {"K2"}});
    const std::string others = MakeTable("ONET.DBF", {{"WERT", 'C', 10, 0}}, {});
    MemTable* partnerNodes = Partner(kNodes);
    partnerNodes->Opt(imexopt::TABOPT_APPEND_AT, 1);
    MemTable* partnerOthers = Partner(kOther);
    CZLIMEXTable* ownNodes = Own(kNodes);
    CZLIMEXTable* ownOthers = Own(kOther);
    for (auto [own, partner] : {std::pair{ownNodes, partnerNodes}, std::pair{ownOthers, partnerOthers}}) {
        ASSERT_EQ(own->PrepareTable(partner, 1, 0), 0);
        int pos[2] = {0, 0};
        ASSERT_EQ(own->AppendRec(pos), 0);
    }
    mNet->AddNewRecCount(2);
    ASSERT_EQ(mNet->Reopen(0), 0);
    EXPECT_EQ(mNet->NewRecCount(), 0);
    EXPECT_EQ(RecordsOf(nodes), 2);
    const std::string read = zlxtest::ReadDbfWithDbfread(nodes);
    EXPECT_NE(read.find("R K1\nR K2\n"), std::string::npos) << read;
    EXPECT_EQ(read.find("\nD "), std::string::npos) << "the appended record is removed, not only deleted\n" << read;
    EXPECT_FALSE(fs::exists(others));
    EXPECT_FALSE(ownNodes->IsOpen());
}

// Appends a record with these column texts to the open table and runs the
// rules of a new record on it.
int TakeNewRecord(CZLIMEXTable* Own, MemTable* Partner, const std::vector<std::pair<const char*, const char*>>& Cols,
                  int SenderRec)
{
    int recv[2] = {0, 1};
    if (Own->AppendRec(recv) != 0)
        return -1;
    CKyxDbObj* db = Own->DB();
    for (const auto& [name, text] : Cols)
        for (int i = 1; i <= db->FldCount(); ++i)
            if (std::string(db->FldName(int16_t(i))) == name)
                db->PutText(int16_t(i), text);
    int pos[2] = {SenderRec, 0};
    return Own->PostProcessNewRec(recv, Partner, pos);
}

std::string TextOf(CZLIMEXTable* Own, const char* Name)
{
    CKyxDbObj* db = Own->DB();
    char text[256] = {};
    for (int i = 1; i <= db->FldCount(); ++i)
        if (std::string(db->FldName(int16_t(i))) == Name)
            db->GetText(int16_t(i), text);
    std::string s = text;
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

// A blank identifier and one another record has (also in other case) get
// new unique ones; IMEXSTATE tells a created record.
TEST_F(InternalSide, NewRecordsGetUniqueIdentifiersAndTheirImportState)
{
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"ZOLVEXID", 'C', 20, 0}, {"IMEXSTATE", 'C', 1, 0}},
              {{"K1", "ID1", ""}});
    MemTable* partner = Partner(kNodes);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->Add("ZOLVEXID", "ZOLVEXID");
    partner->mRecs = {{{"ZOLVEXID", "id1"}}, {{"ZOLVEXID", ""}}, {{"ZOLVEXID", "ID7"}}};
    CZLIMEXTable* own = Own(kNodes);
    ASSERT_EQ(own->Open(0, partner), 0);
    ASSERT_EQ(TakeNewRecord(own, partner, {{"KNAM", "K2"}, {"ZOLVEXID", "id1"}}, 0), 0);
    const std::string second = TextOf(own, "ZOLVEXID");
    EXPECT_NE(second, "id1");
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(TextOf(own, "IMEXSTATE"), "I");
    ASSERT_EQ(TakeNewRecord(own, partner, {{"KNAM", "K3"}, {"ZOLVEXID", ""}}, 1), 0);
    const std::string third = TextOf(own, "ZOLVEXID");
    EXPECT_FALSE(third.empty());
    EXPECT_NE(third, second);
    ASSERT_EQ(TakeNewRecord(own, partner, {{"KNAM", "K4"}, {"ZOLVEXID", "ID7"}}, 2), 0);
    EXPECT_EQ(TextOf(own, "ZOLVEXID"), "ID7") << "a free identifier stays";
    own->Close();
}

// The same pipe twice gives PARALLEL 1, a reversed third 2.
TEST_F(InternalSide, LinksBetweenTheSameNodesCountAsParallel)
{
    MakeTable("SNET.DBF", {{"ANFNAM", 'C', 10, 0}, {"ENDNAM", 'C', 10, 0}, {"PARALLEL", 'N', 3, 0}},
              {{"A", "B", "0"}});
    MemTable* partner = Partner(kPipes);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->Add("ANFNAM", "ANFNAM");
    partner->Add("ENDNAM", "ENDNAM");
    partner->mRecs = {{{"ANFNAM", "A"}, {"ENDNAM", "B"}}, {{"ANFNAM", "B"}, {"ENDNAM", "A"}}};
    CZLIMEXTable* own = Own(kPipes);
    ASSERT_EQ(own->Open(0, partner), 0);
    ASSERT_EQ(TakeNewRecord(own, partner, {{"ANFNAM", "A"}, {"ENDNAM", "B"}}, 0), 0);
    EXPECT_EQ(TextOf(own, "PARALLEL"), "1");
    ASSERT_EQ(TakeNewRecord(own, partner, {{"ANFNAM", "B"}, {"ENDNAM", "A"}}, 1), 0);
    EXPECT_EQ(TextOf(own, "PARALLEL"), "2");
    own->Close();
}

// Consumers are always aligned and get the offset 4000 for an offset 0.
TEST_F(InternalSide, ConsumersAreAlignedAndOffset)
{
    MakeTable("ANET.DBF", {{"KNAM", 'C', 10, 0}, {"AUSRICHTNG", 'N', 3, 0}, {"OFFSET", 'N', 8, 0}}, {});
    MemTable* partner = Partner(kConsumers);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    partner->mRecs = {{}, {}};
    CZLIMEXTable* own = Own(kConsumers);
    ASSERT_EQ(own->Open(0, partner), 0);
    ASSERT_EQ(TakeNewRecord(own, partner, {{"KNAM", "V1"}, {"OFFSET", "0"}}, 0), 0);
    EXPECT_EQ(TextOf(own, "AUSRICHTNG"), "1");
    EXPECT_EQ(TextOf(own, "OFFSET"), "4000");
    ASSERT_EQ(TakeNewRecord(own, partner, {{"KNAM", "V2"}, {"OFFSET", "25"}}, 1), 0);
    EXPECT_EQ(TextOf(own, "OFFSET"), "25");
    own->Close();
}

// A whole import from a partner in memory: nodes and pipes arrive in the
// element files; a pipe drawn from its end node to its start node within
// the tolerance is turned round; dbfread reads the result.
TEST_F(InternalSide, AnImportFillsTheElementFilesAndTurnsPipes)
{
    const std::string nodes = MakeTable("KNET.DBF",
                                        {{"KNAM", 'C', 10, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2}}, {});
    const std::string pipes = MakeTable("SNET.DBF",
                                        {{"ANFNAM", 'C', 10, 0}, {"ENDNAM", 'C', 10, 0}, {"XRECHTS", 'N', 12, 2},
                                         {"YHOCH", 'N', 12, 2}, {"XRECHTS2", 'N', 12, 2}, {"YHOCH2", 'N', 12, 2}},
                                        {});
    std::vector<unsigned char> desc(3674, 0);
    imexrec::PutI16(desc.data(), 2950, 1);
    imexrec::PutF32(desc.data(), 2952, 0.5f);
    CIMEXNetWork partner(desc.data(), 0u);
    auto* n = new MemTable(kNodes, "nodes");
    partner.AddTable(n);
    n->Opt(imexopt::TABOPT_APPEND_AT, 1);
    for (const char* c : {"KNAM", "XRECHTS", "YHOCH"})
        n->Add(c, c);
    n->mRecs = {{{"KNAM", "A"}, {"XRECHTS", "10"}, {"YHOCH", "10"}}, {{"KNAM", "B"}, {"XRECHTS", "20"}, {"YHOCH", "10"}}};
    n->mRecCount = 2;
    auto* p = new MemTable(kPipes, "pipes");
    partner.AddTable(p);
    p->Opt(imexopt::TABOPT_APPEND_AT, 1);
    for (const char* c : {"ANFNAM", "ENDNAM", "XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2"})
        p->Add(c, c);
    p->mRecs = {{{"ANFNAM", "A"}, {"ENDNAM", "B"}, {"XRECHTS", "20.1"}, {"YHOCH", "10"}, {"XRECHTS2", "10"}, {"YHOCH2", "10.2"}},
                {{"ANFNAM", "A"}, {"ENDNAM", "B"}, {"XRECHTS", "10"}, {"YHOCH", "10"}, {"XRECHTS2", "20"}, {"YHOCH2", "10"}}};
    p->mRecCount = 2;
    ASSERT_EQ(mNet->Transfer(&partner), 0) << Trace();
    EXPECT_EQ(mNet->NewRecCount(), 4);
    const std::string readNodes = zlxtest::ReadDbfWithDbfread(nodes);
    EXPECT_NE(readNodes.find("R A|10.0|10.0\nR B|20.0|10.0\n"), std::string::npos) << readNodes;
    const std::string readPipes = zlxtest::ReadDbfWithDbfread(pipes);
    EXPECT_NE(readPipes.find("R B|A|20.1|10.0|10.0|10.2\nR A|B|10.0|10.0|20.0|10.0\n"), std::string::npos)
        << readPipes;
}

// A replacing import keeps the element file aside: a transfer that fails
// puts it back as it was, a successful one removes the copy.
TEST_F(InternalSide, AFailedReplacingImportLeavesTheElementFileAsItWas)
{
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}}, {{"OLD1"}, {"OLD2"}});
    CIMEXNetWork partner(0u);
    auto* n = new MemTable(kNodes, "nodes");
    partner.AddTable(n);
    n->Add("KNAM", "KNAM");
    n->mRecs = {{{"KNAM", "NEW1"}}, {{"KNAM", "NEW2"}}, {{"KNAM", "NEW3"}}};
    n->mRecCount = 3;
    n->mErrorAt = 1;
    n->mErrorCode = 5;
    EXPECT_EQ(mNet->Transfer(&partner), 5);
    const std::string kept = zlxtest::ReadDbfWithDbfread(nodes);
    EXPECT_NE(kept.find("R OLD1\nR OLD2\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("NEW1"), std::string::npos) << kept;
    EXPECT_FALSE(fs::exists(nodes + ".$IMEXOLD"));

    n->mErrorAt = -1;
    EXPECT_EQ(mNet->Transfer(&partner), 0) << Trace();
    const std::string replaced = zlxtest::ReadDbfWithDbfread(nodes);
    EXPECT_NE(replaced.find("R NEW1\nR NEW2\nR NEW3\n"), std::string::npos) << replaced;
    EXPECT_EQ(replaced.find("OLD1"), std::string::npos) << replaced;
    EXPECT_FALSE(fs::exists(nodes + ".$IMEXOLD"));
}

// A text file whose node records (keyword records up to "END") are each
// followed by the consumer records that belong to them: reading gathers
// the consumers into their node's record, the transfer cuts them out again
// and hands each to the consumers' table; the node keeps only its own
// lines, and the line that no consumer claims opens the next node.
TEST_F(InternalSide, SubTableRecordsFollowTheirParentIntoTheirOwnTable)
{
    using namespace imextext;
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {});
    const std::string consumers = MakeTable("ANET.DBF", {{"KNAM", 'C', 10, 0}, {"WERT", 'N', 8, 2}}, {});
    std::ofstream(mScratch.path() / "SUB.TXT") << "NODE;K1\nHOEHE;12\nEND\n\nCON;C1;5\n  CON;C2;7\n"
                                                 "NODE;K2\nHOEHE;13\nEND\nEND\nCON;C3;9\n";
    std::vector<unsigned char> desc(IMEXCONF_REC_SIZE, 0);
    PutText(desc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
    PutI16(desc.data(), IMEXNET_TEXTFORMAT_AT, IMEXNET_FORMAT_TAGGED);
    CTEXTNetWork text(desc.data(), 0);
    text.SetDir(mScratch.path().c_str());
    text.SetFileName("SUB.TXT");
    const auto table = [&](short Typ, const char* Tag) {
        std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
        PutI16(rec.data(), TAB_TYP_AT, Typ);
        PutI16(rec.data(), TAB_LINES_AT, 1);
        PutText(rec.data(), TAB_TAG_AT, TAB_TAG_SIZE, Tag);
        PutI16(rec.data(), TAB_OPTIONS_AT + imexopt::TABOPT_APPEND_AT, 1);
        auto* t = new CTEXTTable(rec.data());
        EXPECT_EQ(text.AddTable(t), 0);
        return t;
    };
    CTEXTTable* parent = table(kNodes, "NODE");
    PutI16(parent->Rec(), TAB_BY_TITLE_AT, 1);
    PutText(parent->Rec(), TAB_TITLE_TAG_AT, TAB_TAG_SIZE, "END");
    for (auto [column, keyword] : {std::pair{"KNAM", "NODE;"}, {"HOEHE", "HOEHE;"}}) {
        std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> def{};
        PutI16(def.data(), FLD_TYP_AT, std::string(column) == "HOEHE" ? IMEXTYPENUM : IMEXTYPESTRING);
        PutText(def.data(), FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, column);
        PutText(def.data(), FLD_TITLE_AT, FLD_TITLE_SIZE, keyword);
        ASSERT_EQ(parent->AddFld(new CTEXTFld(def.data(), 0)), 0);
    }
    CTEXTTable* sub = table(kConsumers, "CON");
    PutI16(sub->Rec(), TAB_PARENT_AT, 1);
    PutText(sub->Rec(), TAB_PARENT_IDTAG_AT, TAB_IDTAG_SIZE, "NODE");
    ASSERT_EQ(sub->AddFld(new CTEXTFld(CFldRef("KNAM"), IMEXTYPESTRING, 1, -1, 0, 0, 0, "", "")), 0);
    ASSERT_EQ(sub->AddFld(new CTEXTFld(CFldRef("WERT"), IMEXTYPENUM, 2, -1, 0, 0, 0, "", "")), 0);

    ASSERT_EQ(mNet->Transfer(&text), 0) << Trace();
    const std::string readNodes = zlxtest::ReadDbfWithDbfread(nodes);
    EXPECT_NE(readNodes.find("R K1|12.0\nR K2|13.0\n"), std::string::npos) << readNodes;
    const std::string readConsumers = zlxtest::ReadDbfWithDbfread(consumers);
    EXPECT_NE(readConsumers.find("R C1|5.0\nR C2|7.0\nR C3|9.0\n"), std::string::npos) << readConsumers;
    EXPECT_EQ(mNet->NewRecCount(), 5);
}

// The coordinate lines of a keyword record are the element's points: the
// first its position, a later one, without a second position column,
// moves the position to the middle.
TEST_F(InternalSide, CoordinateLinesOfKeywordRecordsArePoints)
{
    using namespace imextext;
    const std::string nodes =
        MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"XRECHTS", 'N', 10, 2}, {"YHOCH", 'N', 10, 2}}, {});
    std::ofstream(mScratch.path() / "GEO.TXT") << "NODE;K1\n100 200\nEND\nNODE;K2\n10;20\n30 40\nEND\n";
    std::vector<unsigned char> desc(IMEXCONF_REC_SIZE, 0);
    PutText(desc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
    PutI16(desc.data(), IMEXNET_TEXTFORMAT_AT, IMEXNET_FORMAT_TAGGED);
    CTEXTNetWork text(desc.data(), 0);
    text.SetDir(mScratch.path().c_str());
    text.SetFileName("GEO.TXT");
    std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
    PutI16(rec.data(), TAB_TYP_AT, kNodes);
    PutI16(rec.data(), TAB_LINES_AT, 1);
    PutText(rec.data(), TAB_TAG_AT, TAB_TAG_SIZE, "NODE");
    PutI16(rec.data(), TAB_BY_TITLE_AT, 1);
    PutText(rec.data(), TAB_TITLE_TAG_AT, TAB_TAG_SIZE, "END");
    auto* t = new CTEXTTable(rec.data());
    ASSERT_EQ(text.AddTable(t), 0);
    for (auto [column, keyword] : {std::pair{"KNAM", "NODE;"}, {"XRECHTS", "X="}, {"YHOCH", "Y="}}) {
        std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> def{};
        PutI16(def.data(), FLD_TYP_AT, std::string(column) == "KNAM" ? IMEXTYPESTRING : IMEXTYPENUM);
        PutText(def.data(), FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, column);
        PutText(def.data(), FLD_TITLE_AT, FLD_TITLE_SIZE, keyword);
        ASSERT_EQ(t->AddFld(new CTEXTFld(def.data(), 0)), 0);
    }
    ASSERT_EQ(mNet->Transfer(&text), 0) << Trace();
    const std::string read = zlxtest::ReadDbfWithDbfread(nodes);
    // The point columns widen to the text partner's text fields; the
    // values are what counts here.
    EXPECT_TRUE(std::regex_search(read, std::regex("R K1\\|100\\.0+\\|200\\.0+\nR K2\\|20\\.0+\\|30\\.0+\n"))) << read;
}

// The network of the tests with a bend type under the pipes.
class InternalSideBends : public InternalSide {
protected:
    void SetUp() override
    {
        mWithBends = true;
        InternalSide::SetUp();
    }

    // A text partner of keyword pipe records ("PIPE;" to "END") in
    // PIPES.TXT; Append makes the pipe table an appending one.
    std::unique_ptr<CTEXTNetWork> PipeText(const std::string& Text, int Append)
    {
        using namespace imextext;
        std::ofstream(mScratch.path() / "PIPES.TXT") << Text;
        std::vector<unsigned char> desc(IMEXCONF_REC_SIZE, 0);
        PutText(desc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
        PutI16(desc.data(), IMEXNET_TEXTFORMAT_AT, IMEXNET_FORMAT_TAGGED);
        auto text = std::make_unique<CTEXTNetWork>(desc.data(), 0);
        text->SetDir(mScratch.path().c_str());
        text->SetFileName("PIPES.TXT");
        std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
        PutI16(rec.data(), TAB_TYP_AT, kPipes);
        PutI16(rec.data(), TAB_LINES_AT, 1);
        PutText(rec.data(), TAB_TAG_AT, TAB_TAG_SIZE, "PIPE");
        PutI16(rec.data(), TAB_BY_TITLE_AT, 1);
        PutText(rec.data(), TAB_TITLE_TAG_AT, TAB_TAG_SIZE, "END");
        PutI16(rec.data(), TAB_OPTIONS_AT + imexopt::TABOPT_APPEND_AT, int16_t(Append));
        auto* t = new CTEXTTable(rec.data());
        EXPECT_EQ(text->AddTable(t), 0);
        for (auto [column, keyword] : {std::pair{"ZOLVEXID", "PIPE;"}, {"ANFNAM", "FROM;"}, {"ENDNAM", "TO;"}}) {
            std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> def{};
            PutI16(def.data(), FLD_TYP_AT, IMEXTYPESTRING);
            PutText(def.data(), FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, column);
            PutText(def.data(), FLD_TITLE_AT, FLD_TITLE_SIZE, keyword);
            EXPECT_EQ(t->AddFld(new CTEXTFld(def.data(), 0)), 0);
        }
        return text;
    }
    std::string Bends() { return zlxtest::ReadDbfWithDbfread(File("NNET.DBF")); }
};

// Every coordinate line of a pipe's keyword record becomes a bend of the
// pipe: a record of the bend file tied to it by the pipe's identifier.
// A replacing import of pipes replaces their bends with those of the
// pipes imported; an appending one keeps the bends there were.
TEST_F(InternalSideBends, CoordinateLinesOfPipesBecomeBendsOfThePipe)
{
    const std::string text = "PIPE;P1\nFROM;A\nTO;B\n10;20\n30 40\nEND\nPIPE;P2\nFROM;B\nTO;C\nEND\n";
    const std::string pipes = MakeTable(
        "SNET.DBF", {{"ZOLVEXID", 'C', 12, 0}, {"ANFNAM", 'C', 10, 0}, {"ENDNAM", 'C', 10, 0}}, {{"P0", "X", "Y"}});
    MakeTable("NNET.DBF", {{"CLIENTID", 'C', 12, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2}},
              {{"P0", "1", "2"}});
    const std::regex bendsOfP1("R P1\\|10\\.0+\\|20\\.0+\nR P1\\|30\\.0+\\|40\\.0+\n");

    std::unique_ptr<CTEXTNetWork> replacing = PipeText(text, 0);
    ASSERT_EQ(mNet->Transfer(replacing.get()), 0) << Trace();
    const std::string replaced = Bends();
    EXPECT_TRUE(std::regex_search(replaced, bendsOfP1)) << replaced;
    EXPECT_EQ(replaced.find("R P0"), std::string::npos) << replaced;
    EXPECT_EQ(std::count(replaced.begin(), replaced.end(), '\n'), 5) << replaced;
    const std::string readPipes = zlxtest::ReadDbfWithDbfread(pipes);
    // The first column is the master file's KNAM, which the pipes leave empty.
    EXPECT_NE(readPipes.find("R |P1|A|B\nR |P2|B|C\n"), std::string::npos) << readPipes;
    EXPECT_FALSE(fs::exists(File("NNET.DBF") + ".$IMEXOLD"));

    std::unique_ptr<CTEXTNetWork> appending = PipeText("PIPE;P3\nFROM;C\nTO;D\n50;60\nEND\n", 1);
    ASSERT_EQ(mNet->Transfer(appending.get()), 0) << Trace();
    const std::string appended = Bends();
    EXPECT_TRUE(std::regex_search(appended, bendsOfP1)) << appended;
    EXPECT_TRUE(std::regex_search(appended, std::regex("R P3\\|50\\.0+\\|60\\.0+\n"))) << appended;
}

// A bend table without the point or identifier columns would take bends
// that belong to no link and lie nowhere: the import fails and the pipe
// file stays as it was.
TEST_F(InternalSideBends, ABendTableWithoutItsColumnsFailsTheImport)
{
    const std::string pipes = MakeTable(
        "SNET.DBF", {{"ZOLVEXID", 'C', 12, 0}, {"ANFNAM", 'C', 10, 0}, {"ENDNAM", 'C', 10, 0}}, {{"P0", "X", "Y"}});
    const fs::path master = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key / "BENDMSTR.DBF";
    fs::remove(master);
    fs::copy_file(MakeTable("PLAIN.DBF", {{"CLIENTID", 'C', 12, 0}}, {}), master);
    std::unique_ptr<CTEXTNetWork> text = PipeText("PIPE;P1\nFROM;A\nTO;B\n10;20\nEND\n", 0);
    EXPECT_NE(mNet->Transfer(text.get()), 0);
    const std::string kept = zlxtest::ReadDbfWithDbfread(pipes);
    EXPECT_NE(kept.find("R P0|X|Y\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("P1"), std::string::npos) << kept;
}

// An import into a network without the archive of the general parameters
// makes it from the parameters' master, as a new network's archive is
// made: without the master's template record, which would otherwise be
// one more stored time of every imported network.
class InternalSideArchive : public InternalSide {
protected:
    void SetUp() override
    {
        mWithArchive = true;
        InternalSide::SetUp();
    }
};

TEST_F(InternalSideArchive, TheArchiveMadeFromItsMasterHoldsNoTemplateRecord)
{
    CZLIMEXTable* own = Own(kParamsArchive);
    ASSERT_NE(own, nullptr);
    // The stored times are appended, as the exchange text's import does.
    MemTable* partner = Partner(kParamsArchive);
    partner->Opt(imexopt::TABOPT_APPEND_AT, 1);
    ASSERT_EQ(own->Open(0, partner), 0) << Trace();
    EXPECT_EQ(own->RecCountAtOpen(), 0);
    own->Close();
    EXPECT_EQ(RecordsOf(File("GNET.RLT")), 0);
}

} // namespace
