// Node links: where a dependent object is drawn in gas and electric
// networks, reading node numbers and targets from the owner's record,
// writing a link back (and the network's connection list following a
// re-linked pipe), the link's text, copies that never share client data,
// relinking after a paste, and finding the objects on a moved node.
#include "tests/support/FileSizeLimit.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

using zlxtest::FieldSpec;

const std::vector<FieldSpec> kNodeFields = {{"ZOLVEXID", 'C', 20, 0}, {"KNAM", 'C', 20, 0}};
const std::vector<FieldSpec> kOwnerFields = {
    {"ZOLVEXID", 'C', 20, 0},  {"KNAM", 'C', 20, 0},   {"KNONUM", 'N', 8, 0},  {"CLIENTID", 'C', 60, 0},
    {"CLIENTTYP", 'N', 4, 0},  {"CLIENTNO", 'N', 8, 0}, {"XRECHTS", 'N', 12, 2}, {"YHOCH", 'N', 12, 2},
    {"X_SCHEMA", 'N', 12, 2},  {"Y_SCHEMA", 'N', 12, 2},
};
const std::map<int, const char*> kOwnerMap = {
    {CFldMap::kZolvexID, "ZOLVEXID"},  {CFldMap::kKnoName, "KNAM"},     {CFldMap::kKnoNo, "KNONUM"},
    {CFldMap::kClientID, "CLIENTID"},  {CFldMap::kClientTyp, "CLIENTTYP"}, {CFldMap::kClientNo, "CLIENTNO"},
    {CFldMap::kXPos, "XRECHTS"},       {CFldMap::kYPos, "YHOCH"},       {CFldMap::kXSchema, "X_SCHEMA"},
    {CFldMap::kYSchema, "Y_SCHEMA"},
};

class KnoLinkTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gUseKnoObjClass = 0;
        Make(KNOMNGR, "NODE", 1001);
        Make(LEIMNGR, "PIPE", 1002);
        Make(ABNMNGR, "CONSUMER", 1005);
        mDescs[LEIMNGR]->AddParent(KNOMNGR, 0);
        mDescs[ABNMNGR]->AddParent(KNOMNGR, 0);
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 60;
        mNetz->mIsOpen = 1;
        for (auto& [typ, arr] : mArrs)
            mNetz->mObjects[typ] = arr.get();
        gNetzMngr = mNetz.get();
        ClearIDIndexes();
    }

    void TearDown() override
    {
        ClearIDIndexes();
        ClearPasteArrNos();
        for (auto& [typ, arr] : mArrs)
            arr->mDB = nullptr;
        for (auto& [typ, table] : mTables)
            table->Close();
        gNetzMngr = nullptr;
        mArrs.clear();
        mNetz.reset();
        mTables.clear();
        gUseKnoObjClass = 0;
        gOptnGraf.Scheme = 0;
        TablesFixture::TearDown();
    }

    void Make(uint16_t typ, const char* tag, uint16_t code)
    {
        mDescs[typ] = std::make_unique<CElementDesc>(tag, 0, code, nullptr);
        auto arr = std::make_unique<CKyxObjArr>(mDescs[typ].get(), typ);
        arr->mObjSize = 64;
        mArrs[typ] = std::move(arr);
    }

    CKyxObjArr& Arr(uint16_t typ) { return *mArrs[typ]; }

    // The medium decides whether new links carry client data, so objects
    // are made after it is set.
    void Network(char medium, int nodes, const std::vector<std::vector<std::string>>& owners)
    {
        mNetz->mMedium = medium;
        for (auto& [typ, arr] : mArrs)
            EXPECT_EQ(arr->Allocate(MakeElement(mDescs[typ]->TypeCode(), arr.get())), 0);
        std::vector<std::vector<std::string>> nodeRecs;
        for (int i = 1; i <= nodes; ++i)
            nodeRecs.push_back(
                {std::string("K").append(std::to_string(i)), std::string("N").append(std::to_string(i))});
        Table(KNOMNGR, kNodeFields, nodeRecs, {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "KNAM"}});
        for (int i = 1; i <= nodes; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
        Table(ABNMNGR, kOwnerFields, owners, kOwnerMap);
    }

    void Table(uint16_t typ, const std::vector<FieldSpec>& fields, const std::vector<std::vector<std::string>>& records,
               const std::map<int, const char*>& entries)
    {
        const std::string path = MakeTable(std::string(mDescs[typ]->IDTag()) + ".DBF", fields, records);
        auto table = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(table->Open(path.c_str(), 0), 0);
        Arr(typ).mDB = table.get();
        for (auto [entry, column] : entries)
            (*Arr(typ).mFldMap)[entry].Set(column, 0);
        Arr(typ).mFldMap->Resolve(table.get());
        for (size_t i = 0; i < records.size(); ++i)
            Arr(typ).AddObj(MakeElement(mDescs[typ]->TypeCode(), &Arr(typ)));
        Arr(typ).mInMem = 1;
        mTables[typ] = std::move(table);
    }

    CPwrBusObj* Node(int32_t n) { return dynamic_cast<CPwrBusObj*>(Arr(KNOMNGR).GetObj(n)); }
    CKnoDependentObj* Consumer(int32_t n) { return dynamic_cast<CKnoDependentObj*>(Arr(ABNMNGR).GetObj(n)); }
    std::string Text(uint16_t typ, int32_t rec, const char* column)
    {
        CKyxDbObj* table = mTables[typ].get();
        table->ReadRec(rec);
        char buf[256] = {};
        table->GetText(table->FldNo(column), buf);
        std::string s(buf);
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    std::map<uint16_t, std::unique_ptr<CElementDesc>> mDescs;
    std::map<uint16_t, std::unique_ptr<CKyxObjArr>> mArrs;
    std::map<uint16_t, std::unique_ptr<CKyxDbObj>> mTables;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(KnoLinkTest, GasConsumerHasNoClientDataAndSitsOnItsNode)
{
    Network('G', 2, {{"V1", "", "0", "", "0", "0", "0", "0", "0", "0"}});
    CKnoDependentObj* consumer = Consumer(1);
    ASSERT_NE(consumer, nullptr);
    CKnoLink& link = consumer->mKnoLink;
    EXPECT_EQ(link.Data(), nullptr);
    EXPECT_EQ(link.KnoMngr(), &Arr(KNOMNGR));
    Node(2)->mPos = CWorldPoint(100.0, 200.0);

    EXPECT_EQ(link.SetKno(Node(2)), 0);
    EXPECT_EQ(link.mKnoNo, 2);
    EXPECT_EQ(link.IsLinked(), 1);
    for (int mode : {0, 1, 2})
        EXPECT_EQ(link.Pos(mode), &Node(2)->mPos) << mode;
    link.SetOwnPos(CWorldPoint(5.0, 5.0));
    EXPECT_EQ(link.Pos(0), &Node(2)->mPos);
    EXPECT_EQ(consumer->IsChildOf(Node(2)), 1);
    EXPECT_EQ(link.IsLinkedTo(Node(1)), 0);
    EXPECT_EQ(link.IsNotLinkedTo(nullptr), 1);

    EXPECT_EQ(link.SetKno(nullptr), 0);
    EXPECT_EQ(link.IsLinked(), 0);
    EXPECT_EQ(link.TargetObj(), Arr(KNOMNGR).GetObj(0));
}

TEST_F(KnoLinkTest, ElectricLinkOnABusBarKeepsItsOwnPositionOnTheBar)
{
    Network('E', 2, {{"V1", "", "0", "", "0", "0", "0", "0", "0", "0"}});
    CKnoLink& link = Consumer(1)->mKnoLink;
    ASSERT_NE(link.Data(), nullptr);
    Node(1)->mPos = CWorldPoint(10.0, 10.0);
    Node(1)->mSecondPos = CWorldPoint(110.0, 10.0);
    Node(2)->mPos = CWorldPoint(300.0, 40.0);

    ASSERT_EQ(link.SetKno(Node(1)), 0);
    EXPECT_EQ(link.Data()->mTarget, CObjRef(KNOMNGR, 1));
    EXPECT_EQ(link.KnoIsBar(), 1);
    link.SetOwnPos(CWorldPoint(50.0, 40.0));
    EXPECT_EQ(link.Pos(0), &link.Data()->mPos);
    EXPECT_DOUBLE_EQ(link.Pos(0)->x, 50.0);
    EXPECT_DOUBLE_EQ(link.Pos(0)->y, 10.0);
    // Beyond the bar's end the position stops at the end.
    link.SetOwnPos(CWorldPoint(500.0, -20.0));
    EXPECT_DOUBLE_EQ(link.Pos(0)->x, 110.0);
    EXPECT_DOUBLE_EQ(link.Pos(0)->y, 10.0);

    // On an ordinary node the link is drawn at the node; mode 1 still
    // gives the own position.
    ASSERT_EQ(link.SetKno(Node(2)), 0);
    EXPECT_EQ(link.KnoIsBar(), 0);
    EXPECT_EQ(link.Pos(0), &Node(2)->mPos);
    EXPECT_EQ(link.Pos(1), &link.Data()->mPos);
}

TEST_F(KnoLinkTest, ReadingValidatesNodeNumbersAndGivesUnlinkedLinksClientData)
{
    Network('G', 2,
             {{"V1", "N2", "2", "", "0", "0", "0", "0", "0", "0"},
              {"V2", "N9", "9", "", "0", "0", "0", "0", "0", "0"},
              {"V3", "", "0", "", "0", "0", "12.5", "7.25", "0", "0"}});
    CKnoDependentObj* ok = Consumer(1);
    CKnoDependentObj* beyond = Consumer(2);
    CKnoDependentObj* loose = Consumer(3);
    OpenTraceFile();

    ASSERT_EQ(ok->mKnoLink.ReadWriteObjRec(ok, 0, 0, 0), 0);
    EXPECT_EQ(ok->mKnoLink.mKnoNo, 2);
    EXPECT_EQ(ok->mState & OBJSTATE_LINKUNRESOLVED, 0u);
    EXPECT_EQ(ok->mKnoLink.Data(), nullptr);

    ResetRefErrorCount();
    ASSERT_EQ(beyond->mKnoLink.ReadWriteObjRec(beyond, 0, 0, 0), 0);
    EXPECT_EQ(beyond->mKnoLink.mKnoNo, 0);
    EXPECT_EQ(beyond->mState & OBJSTATE_LINKUNRESOLVED, OBJSTATE_LINKUNRESOLVED);
    EXPECT_NE(TraceText().find("Nr. 9 ist ung"), std::string::npos);
    EXPECT_EQ(RefErrorCount(), 1);

    ASSERT_EQ(loose->mKnoLink.ReadWriteObjRec(loose, 0, 0, 0), 0);
    ASSERT_NE(loose->mKnoLink.Data(), nullptr);
    EXPECT_EQ(loose->mKnoLink.Pos(0), &loose->mKnoLink.Data()->mPos);

    char text[256];
    EXPECT_STREQ(loose->mKnoLink.LinkText(loose, text, sizeof text), "<kein Knoten>");
    EXPECT_STREQ(ok->mKnoLink.LinkText(ok, text, sizeof text), "\"N2\"");
}

TEST_F(KnoLinkTest, OwnPositionIsReadFromTheColumnsOfTheCurrentView)
{
    Network('E', 1, {{"V1", "", "0", "", "0", "0", "12.5", "7.25", "3.5", "4.5"}});
    CKnoDependentObj* consumer = Consumer(1);
    ASSERT_EQ(consumer->mKnoLink.ReadWriteObjRec(consumer, 0, 0, 0), 0);
    const CWorldPoint geographic = *consumer->mKnoLink.Pos(1);
    gOptnGraf.Scheme = 1;
    ASSERT_EQ(consumer->mKnoLink.ReadWriteObjRec(consumer, 0, 0, 0), 0);
    const CWorldPoint schematic = *consumer->mKnoLink.Pos(1);
    gOptnGraf.Scheme = 0;
    EXPECT_NE(geographic.x, schematic.x);
    EXPECT_NE(geographic.y, schematic.y);
}

// A link whose record cannot be written reports the failure.
TEST_F(KnoLinkTest, WriteRecFailsWhenItsRecordIsNotWritten)
{
    Network('E', 2, {{"V1", "", "0", "", "0", "0", "0", "0", "0", "0"}});
    CKnoDependentObj* consumer = Consumer(1);
    {
        // No byte of a table can be written.
        zlxtest::FileSizeLimit limit(1);
        EXPECT_EQ(consumer->mKnoLink.WriteRec(consumer, Node(2), 1, 0), -1);
    }
}

TEST_F(KnoLinkTest, WriteRecStoresTheNodeAndItsIdentifier)
{
    Network('E', 2, {{"V1", "", "0", "", "0", "0", "0", "0", "0", "0"}});
    CKnoDependentObj* consumer = Consumer(1);
    ASSERT_EQ(consumer->mKnoLink.WriteRec(consumer, Node(2), 1, 0), 0);
    EXPECT_EQ(consumer->mKnoLink.mKnoNo, 2);
    EXPECT_EQ(Text(ABNMNGR, 0, "KNAM"), "N2");
    EXPECT_EQ(Text(ABNMNGR, 0, "KNONUM"), "2");
    EXPECT_EQ(Text(ABNMNGR, 0, "CLIENTID"), "K2");
    EXPECT_EQ(Text(ABNMNGR, 0, "CLIENTTYP"), "1");

    // Read back into a fresh link: the same node and target.
    CKnoLink fresh;
    fresh.Init(&Arr(ABNMNGR));
    ASSERT_EQ(fresh.ReadWriteObjRec(consumer, 0, 0, 0), 0);
    EXPECT_EQ(fresh.mKnoNo, 2);
    ASSERT_NE(fresh.Data(), nullptr);
    EXPECT_EQ(fresh.Data()->mTarget, CObjRef(KNOMNGR, 2));
    EXPECT_EQ(fresh.TargetObj(), Node(2));
}

TEST_F(KnoLinkTest, CopiesOwnTheirClientData)
{
    Network('E', 2, {});
    CKnoLink a;
    a.Init(&Arr(ABNMNGR));
    ASSERT_EQ(a.SetKno(Node(1)), 0);
    a.SetOwnPos(CWorldPoint(3.0, 4.0));

    CKnoLink b(a);
    ASSERT_NE(b.Data(), nullptr);
    EXPECT_NE(b.Data(), a.Data());
    EXPECT_EQ(b.Data()->mTarget, a.Data()->mTarget);
    EXPECT_EQ(b.mKnoNo, 1);
    a.FreeData();
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_DOUBLE_EQ(b.Data()->mPos.x, 3.0);

    CKnoLink c;
    c = b;
    c.ForgetData();
    EXPECT_EQ(c.Data(), nullptr);
    EXPECT_EQ(c.mLinkFlags & KNOLINK_DATAVALID, 0u);
    ASSERT_NE(b.Data(), nullptr);
    EXPECT_EQ(b.Data()->mTarget, CObjRef(KNOMNGR, 1));
}

TEST_F(KnoLinkTest, PasteRelinkFollowsThePasteMap)
{
    Network('G', 3, {{"V1", "N1", "1", "", "0", "0", "0", "0", "0", "0"}});
    CKnoDependentObj* consumer = Consumer(1);
    NotePasteArrNo(&Arr(KNOMNGR), 1, 3);
    ASSERT_EQ(consumer->mKnoLink.PasteRelink(consumer, 0), 0);
    EXPECT_EQ(consumer->mKnoLink.mKnoNo, 3);
    EXPECT_EQ(Text(ABNMNGR, 0, "KNONUM"), "3");
    EXPECT_EQ(Text(ABNMNGR, 0, "KNAM"), "N3");
}

TEST_F(KnoLinkTest, LinksBelongToTheirStartAndEnd)
{
    Network('G', 3, {});
    auto* pipe = dynamic_cast<CStrObj*>(Arr(LEIMNGR).AddObj(MakeElement(1002, &Arr(LEIMNGR))));
    ASSERT_NE(pipe, nullptr);
    ASSERT_EQ(pipe->mStart.SetKno(Node(1)), 0);
    ASSERT_EQ(pipe->mEnd.SetKno(Node(3)), 0);
    EXPECT_EQ(pipe->IsChildOf(Node(1)), 1);
    EXPECT_EQ(pipe->IsChildOf(Node(3)), 1);
    EXPECT_EQ(pipe->IsChildOf(Node(2)), 0);
    EXPECT_EQ(pipe->StartKno(), Node(1));
}

TEST_F(KnoLinkTest, RelinkingAPipeKeepsTheNetworksConnectionListCurrent)
{
    Network('G', 3, {{"V1", "N1", "1", "", "0", "0", "0", "0", "0", "0"}});
    const std::vector<FieldSpec> pipeFields = {{"ZOLVEXID", 'C', 20, 0}, {"ANFNAM", 'C', 20, 0}, {"ANFNR", 'N', 8, 0},
                                               {"ENDNAM", 'C', 20, 0},   {"ENDNR", 'N', 8, 0}};
    Table(LEIMNGR, pipeFields, {{"P1", "N1", "1", "N2", "2"}, {"P2", "N2", "2", "N3", "3"}},
          {{CFldMap::kZolvexID, "ZOLVEXID"},
           {CFldMap::kKnoName, "ANFNAM"},
           {CFldMap::kKnoNo, "ANFNR"},
           {CFldMap::kEndName, "ENDNAM"},
           {CFldMap::kEndNo, "ENDNR"}});
    auto* p1 = dynamic_cast<CStrObj*>(Arr(LEIMNGR).GetObj(1));
    auto* p2 = dynamic_cast<CStrObj*>(Arr(LEIMNGR).GetObj(2));
    ASSERT_TRUE(p1 && p2);
    for (auto [pipe, s, e] : {std::tuple{p1, 1, 2}, std::tuple{p2, 2, 3}}) {
        pipe->mStart.mKnoNo = s;
        pipe->mEnd.mKnoNo = e;
    }
    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(GlobalConCount(2), 2);

    // Moving the end of the first pipe from node 2 to node 3, as a user's
    // edit does (not quiet): the list follows at both nodes.
    ASSERT_EQ(p1->mEnd.WriteRec(p1, Node(3), 0, 1), 0);
    EXPECT_EQ(Text(LEIMNGR, 0, "ENDNR"), "3");
    EXPECT_EQ(GlobalConCount(1), 1);
    EXPECT_EQ(GlobalConCount(2), 1);
    EXPECT_EQ(GlobalConCount(3), 2);
    EXPECT_EQ(FindStrBetweenGlobal(1, 3), p1);
    EXPECT_EQ(FindStrBetweenGlobal(1, 2), nullptr);

    // Cutting the start off leaves the pipe only at its end node.
    ASSERT_EQ(p1->mStart.WriteRec(p1, nullptr, 1, 0), 0);
    EXPECT_EQ(GlobalConCount(1), 0);
    EXPECT_EQ(GlobalConCount(3), 2);

    // A consumer is no link: writing its node leaves the list alone.
    CKnoDependentObj* consumer = Consumer(1);
    ASSERT_EQ(consumer->mKnoLink.WriteRec(consumer, Node(2), 1, 0), 0);
    EXPECT_EQ(GlobalConCount(2), 1);
    ClearGlobalConList();
}

TEST_F(KnoLinkTest, ObjectsOnAMovedNodeFollowIt)
{
    Network('G', 2, {{"V1", "N1", "1", "", "0", "0", "0", "0", "0", "0"}});
    Consumer(1)->mKnoLink.mKnoNo = 1;
    EXPECT_EQ(UpdateChildObjs(nullptr), -1);
    // Nothing hangs on node 2: there is nothing to update.
    EXPECT_EQ(UpdateChildObjs(Node(2)), 0);
    // The consumer on node 1 takes its place from the node again and stays
    // linked to it.
    EXPECT_EQ(UpdateChildObjs(Node(1)), 0);
    EXPECT_TRUE(Consumer(1)->mKnoLink.IsLinkedTo(Node(1)));
}

} // namespace
