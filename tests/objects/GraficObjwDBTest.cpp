// Objects with a table record: reading zone, status and deletion mark,
// field access by reference, names and unique names, record snapshots
// with identifier renaming, new records.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/tables/CFldMap.h"

namespace zlxtest {
namespace {

class GraficObjwDBTest : public GraficObjFixture {
protected:
    void TearDown() override
    {
        gSEZoneList.Clear();
        gPasteRenamedIDs = 0;
        GraficObjFixture::TearDown();
    }
};

TEST_F(GraficObjwDBTest, ReadingTheRecord)
{
    gSEZoneList.Add("Nord", 0);
    gSEZoneList.Add("Sued", 1);
    mNetz->Data()->ProjectMap().Add(3, "Ebene 3");
    MakeTableType({{"K1", "A1", "3", "7", "nord", "ja", ""},
                   {"K2", "A2", "", "12", "Sued", "", ""},
                   {"K3", "A3", "", "2", "West", "", ""}});
    EXPECT_EQ(Obj(kWithTable, 1)->mState & OBJSTATE_ZONEINACTIVE, OBJSTATE_ZONEINACTIVE);
    EXPECT_EQ(Obj(kWithTable, 2)->mState & OBJSTATE_ZONEINACTIVE, 0u);
    EXPECT_EQ(Obj(kWithTable, 3)->mState & OBJSTATE_ZONEINACTIVE, 0u);
    EXPECT_EQ(Obj(kWithTable, 1)->mLayerKey, 3u);
    EXPECT_EQ(mNetz->Data()->mMaxStatus.load(), 12);
    // The identifiers are indexed.
    EXPECT_EQ(FindObjByZOLVEXID("a2"), Obj(kWithTable, 2));
    EXPECT_EQ(Obj(kWithTable, 1)->IsDeleted(), 0);
}

TEST_F(GraficObjwDBTest, FieldAccessByReference)
{
    MakeTableType({{"K1", "A1", "1", "0", "", "ja", ""}, {"K2", "A2", "1", "0", "", "Nein", ""}});
    CTestObj* obj = Obj(kWithTable, 1);
    CFldRef missing("FEHLT");
    CFldRef layer("LAYER");
    CFldRef flag("AKTIV");
    EXPECT_EQ(obj->dGetFld(missing), 0.0);
    EXPECT_EQ(obj->SetDouble(missing, 5), 0);
    char buf[256];
    EXPECT_STREQ(obj->GetStr(missing, buf), "");
    EXPECT_EQ(obj->GetInt(layer), 1);
    obj->SetLong(layer, 42);
    EXPECT_GE(mTable->Flush(), 0);
    EXPECT_EQ(Obj(kWithTable, 2)->GetLong(layer), 1);
    EXPECT_EQ(obj->GetLong(layer), 42);
    EXPECT_EQ(obj->GetLogical(flag), 1);

    // The true word keeps the case of the old first letter.
    obj->SetLogical(flag, 1);
    EXPECT_EQ(Text(1, "AKTIV"), "ja");
    Obj(kWithTable, 2)->SetLogical(flag, 1);
    EXPECT_EQ(Text(2, "AKTIV"), "Ja");
}

TEST_F(GraficObjwDBTest, NamesAndUniqueNames)
{
    MakeTableType({{"P9", "A1", "", "", "", "", ""}, {"P10", "A2", "", "", "", "", ""}}, 3);
    char buf[256];
    EXPECT_STREQ(Obj(kWithTable, 2)->GetName(buf), "P10");
    // An object without a record has no name.
    AddObjs(kWithTable, 1);
    EXPECT_STREQ(Obj(kWithTable, 3)->GetName(buf), "");

    EXPECT_EQ(Mngr(kWithTable).FindObjByName("p9"), Obj(kWithTable, 1));
    EXPECT_EQ(Mngr(kWithTable).FindObjByName("P8"), nullptr);
    char name[16] = "P9";
    EXPECT_EQ(Mngr(kWithTable).MakeUniqueName(name), 0);
    EXPECT_STREQ(name, "P11");
}

TEST_F(GraficObjwDBTest, UniqueNameThatCannotGrow)
{
    MakeTableType({{"P9", "A1", "", "", "", "", ""}}, 2);
    char name[16] = "P9";
    EXPECT_EQ(Mngr(kWithTable).MakeUniqueName(name), -1);
    EXPECT_NE(Trace().find("kann im Namensfeld nicht weitergez"), std::string::npos);
}

TEST_F(GraficObjwDBTest, SnapshotWithAnIdentifierInUseIsRenamed)
{
    MakeTableType({{"K1", "A12", "", "", "", "", ""}, {"K2", "B7", "", "", "", "", ""}});
    char snap[512];
    ASSERT_EQ(Obj(kWithTable, 1)->SaveToBuffer(snap, sizeof snap), 0);
    ASSERT_EQ(Obj(kWithTable, 2)->LoadFromBuffer(snap, sizeof snap), 0);
    EXPECT_EQ(Text(2, "KNAM"), "K1");
    EXPECT_EQ(Text(2, "ZOLVEXID"), "A12-A");
    EXPECT_EQ(gPasteRenamedIDs, 1);
    EXPECT_EQ(FindObjByZOLVEXID("A12-A"), Obj(kWithTable, 2));
    EXPECT_EQ(FindObjByZOLVEXID("B7"), nullptr);
    EXPECT_EQ(FindObjByZOLVEXID("A12"), Obj(kWithTable, 1));

    // Too small a buffer for the record.
    EXPECT_EQ(Obj(kWithTable, 1)->SaveToBuffer(snap, 4), -1);
    EXPECT_NE(Trace().find("mDbf->rec_size <= MaxSize"), std::string::npos);
}

TEST_F(GraficObjwDBTest, NewRecordsAndMissingTables)
{
    mNetz->Data()->ProjectMap().Add(4, "Ebene 4");
    MakeTableType({{"K1", "A1", "", "", "", "", ""}});
    Mngr(kWithTable).mDefaultLayer = 4;
    CTestObj* obj = AddObjs(kWithTable, 1);
    EXPECT_EQ(obj->InitNewRec(), 0);
    EXPECT_EQ(mTable->RecCount(), 2);
    EXPECT_EQ(Text(2, "LAYER"), "4");
    EXPECT_EQ(Text(2, "OPTSTATUS"), "N");
    EXPECT_EQ(obj->mLayerKey, 4u);
    // The new record gets a unique identifier, which is indexed.
    const std::string id = Text(2, "ZOLVEXID");
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, "A1");
    EXPECT_EQ(FindObjByZOLVEXID(id.c_str()), obj);

    // A record the element cannot transfer fails the update.
    EXPECT_EQ(obj->UpdateRec(1), 0);
    obj->mRecFails = true;
    EXPECT_EQ(obj->UpdateRec(1), -1);

    CTestObj* plain = AddObjs(kNoTable, 1);
    EXPECT_EQ(plain->InitNewRec(), -1);
    EXPECT_EQ(plain->GoToRec(), -1);
    EXPECT_EQ(plain->LoadRecFromBuffer("x", 1), -1);
    EXPECT_NE(Trace().find("HasDB()"), std::string::npos);
    EXPECT_NE(Trace().find("DB()"), std::string::npos);
}

} // namespace
} // namespace zlxtest
