// Layer records of objects: taking the layer over from a table record
// (negation, nodes, unknown and missing layers), refreshing it, the layer
// questions of records, consumers and pipes, the status text of a layer,
// and the two worker jobs that bring objects in line with the layer list.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjArrJobsLayers.h"
#include "SOURCE/tables/CFldMap.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zlxtest {
namespace {

constexpr int kImportLog = 9;
constexpr int kImportErr = 10;

// Word bits of the layer flags VISIBLE, AKTIV and the negation marker.
constexpr uint32_t kVisibleBit = PRJ_VISIBLE << 4;
constexpr uint32_t kActiveBit = PRJ_ACTIVE << 4;
constexpr uint32_t kNegatedBit = LAYERFLAG_NEGATED << 4;

class LayerAssignTest : public GraficObjFixture {
protected:
    // The table of type 2 with name, identifier, layer and layer sign; one
    // object per record, each read from its record.
    void MakeLayerTable(const std::vector<std::vector<std::string>>& recs)
    {
        mPath = MakeTable("K.DBF", {{"KNAM", 'C', 10, 0}, {"ZOLVEXID", 'C', 6, 0}, {"LAYER", 'N', 4, 0},
                                    {"PROJEKTOFF", 'C', 2, 0}},
                          recs);
        mTable = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(mTable->Open(mPath.c_str(), 0), 0);
        Mngr(kWithTable).mDB = mTable.get();
        AddObjs(kWithTable, int(recs.size()));
        for (int n = 1; n <= int(recs.size()); ++n)
            Obj(kWithTable, n)->ReadOwnRec();
    }

    CProjectRec* AddLayer(int16_t no, int16_t effFlags, int32_t color = 0)
    {
        CProjectRec* rec = mNetz->Data()->ProjectMap().Add(no, "Ebene");
        rec->mEffFlags = effFlags;
        rec->mColor = color;
        return rec;
    }

    CFldMap& Map() { return *Mngr(kWithTable).mFldMap; }
    static uint32_t FlagBits(uint32_t word) { return (word >> 4) & 0xFFFFu; }
    // The layer number of record n as the table holds it (0 when blank).
    int LayerOf(int n)
    {
        mTable->ReadRec(n - 1);
        return mTable->GetInt(mTable->FldNo("LAYER"));
    }
    std::string LogText() const { return ScratchDir::read(Temp("Import.log")); }
};

TEST_F(LayerAssignTest, RecordsTakeTheirLayer)
{
    AddLayer(5, PRJ_VISIBLE, 0x17);
    AddLayer(6, 0, 3);
    MakeLayerTable({{"K1", "A1", "5", "-"},
                    {"K2", "A2", "5", ""},
                    {"K3", "A3", "", ""},
                    {"K4", "A4", "0", "-"},
                    {"K5", "A5", "6", ""}});
    // Negated on a layer that is visible only: marker set, VISIBLE off,
    // AKTIV on; the colour is the low 4 bits of the layer's colour.
    const uint32_t negated = Obj(kWithTable, 1)->mLayerWord;
    EXPECT_EQ(negated & kNegatedBit, kNegatedBit);
    EXPECT_EQ(negated & kVisibleBit, 0u);
    EXPECT_EQ(negated & kActiveBit, kActiveBit);
    EXPECT_EQ(negated & LAYER_COLORBITS, 7u);
    EXPECT_EQ(Obj(kWithTable, 1)->mLayerKey, 5u);
    // The same layer without the sign: the layer's flags as they are.
    EXPECT_EQ(FlagBits(Obj(kWithTable, 2)->mLayerWord), uint32_t(PRJ_VISIBLE));

    // Blank and 0 leave the object without layer; bits 20-31 stay.
    for (int n : {3, 4}) {
        CTestObj* obj = Obj(kWithTable, n);
        obj->mLayerWord = 0xABC00000u | (0x1234u << 4) | 9u;
        obj->mLayerKey = 77;
        // The layer comes from the table's current record.
        ASSERT_EQ(obj->GoToRec(), 0);
        EXPECT_EQ(SetLayerFromObj(obj, nullptr), 0) << n;
        EXPECT_EQ(obj->mLayerKey, 0u) << n;
        EXPECT_EQ(obj->mLayerWord, 0xABC00000u | kVisibleBit | kActiveBit) << n;
    }

    // Nodes and curve points are never hidden or deactivated by their
    // layer; other types are.
    const std::vector<std::pair<int16_t, uint32_t>> codes = {{KNOOBJ, kVisibleBit | kActiveBit},
                                                             {1010, kVisibleBit | kActiveBit},
                                                             {1018, 0u}};
    for (const auto& [code, expected] : codes) {
        CTestObj* obj = Obj(kWithTable, 5);
        obj->mCode = code;
        ASSERT_EQ(obj->GoToRec(), 0);
        EXPECT_EQ(SetLayerFromObj(obj, nullptr), 1) << code;
        EXPECT_EQ(obj->mLayerWord & (kVisibleBit | kActiveBit), expected) << code;
        EXPECT_EQ(obj->mLayerWord & LAYER_COLORBITS, 3u) << code;
        EXPECT_EQ(obj->mLayerKey, 6u) << code;
    }
}

TEST_F(LayerAssignTest, UnknownLayerIsShownOncePerNetworkAndLoggedPerObject)
{
    InitLogTypes();
    CLogFile log(kImportLog, kImportErr, 0);
    MakeLayerTable({{"K1", "A1", "99", ""}, {"K2", "A2", "99", ""}});
    Obj(kWithTable, 2)->mLayerKey = 4;
    EXPECT_EQ(SetLayerFromObj(Obj(kWithTable, 2), nullptr), 1);
    // The key keeps its old value; the flags are VISIBLE and AKTIV.
    EXPECT_EQ(Obj(kWithTable, 2)->mLayerKey, 4u);
    EXPECT_EQ(FlagBits(Obj(kWithTable, 2)->mLayerWord), LAYERFLAG_DEFAULT);
    EXPECT_EQ(Count(Trace(), "Der Layer 99 ist in der Layerliste nicht vorhanden"), 1);

    // A newly read layer list warns again.
    mNetz->Data()->ProjectMap().Clear();
    EXPECT_EQ(SetLayerFromObj(Obj(kWithTable, 1), nullptr), 1);
    EXPECT_EQ(Count(Trace(), "Der Layer 99 ist in der Layerliste nicht vorhanden"), 2);
    log.Close();
    EXPECT_EQ(Count(LogText(), "unbekannter Layer 99\n"), 4);
    // The four object lines and the two messages, which the current log
    // keeps as error lines too.
    EXPECT_EQ(log.ErrorCount(), 6);
    FreeLogTypes();
}

TEST_F(LayerAssignTest, RefreshReportsOnlyChanges)
{
    CProjectRec* layer = AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE, 2);
    MakeLayerTable({{"K1", "A1", "5", ""}});
    CLayerRec rec(*Obj(kWithTable, 1));
    EXPECT_EQ(rec.Refresh(0), 0);
    EXPECT_EQ(layer->LoadFlags() & PRJ_HINT, 0u);
    EXPECT_EQ(rec.Refresh(1), 0);
    EXPECT_EQ(layer->LoadFlags() & PRJ_HINT, PRJ_HINT);

    layer->mEffFlags = PRJ_ACTIVE | PRJ_TRANSP;
    EXPECT_NE(rec.Refresh(0), 0);
    EXPECT_EQ(FlagBits(rec.mWord), uint32_t(PRJ_ACTIVE | PRJ_TRANSP));
    EXPECT_EQ(LeiProjFlag(Obj(kWithTable, 1)), 1);
    EXPECT_EQ(rec.Refresh(0), 0);

    // A key that names no layer changes nothing.
    rec.mKey = 8;
    EXPECT_EQ(rec.Refresh(0), 0);
    EXPECT_EQ(FlagBits(rec.mWord), uint32_t(PRJ_ACTIVE | PRJ_TRANSP));
}

TEST_F(LayerAssignTest, LayerReferencesAndTheirErrors)
{
    AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE);
    MakeLayerTable({{"K1", "A1", "5", "-"}, {"K2", "A2", " ", "-"}});
    int number = -1;
    char sign[256] = "x";
    EXPECT_EQ(CLayerRec::ReadObjLayerRef(Obj(kWithTable, 1), &number, sign), 1);
    EXPECT_EQ(number, 5);
    EXPECT_STREQ(sign, "-");
    EXPECT_EQ(CLayerRec::ReadObjLayerRef(Obj(kWithTable, 2), &number, sign), 0);
    EXPECT_EQ(number, 0);
    EXPECT_STREQ(sign, "");

    // Objects without table, and a manager without field map.
    CTestObj* plain = AddObjs(kNoTable, 1);
    EXPECT_EQ(CLayerRec::ReadObjLayerRef(plain, &number, sign), -1);
    EXPECT_NE(Trace().find("theObj->DB()"), std::string::npos);
    EXPECT_EQ(SetLayerFromObj(plain, nullptr), -1);
    EXPECT_NE(Trace().find("theDB"), std::string::npos);
    auto map = std::move(Mngr(kWithTable).mFldMap);
    EXPECT_EQ(SetLayerFromObj(Obj(kWithTable, 1), nullptr), -1);
    EXPECT_NE(Trace().find("theMap"), std::string::npos);
    Mngr(kWithTable).mFldMap = std::move(map);

    // A table without the layer column has no reference.
    const std::string other = MakeTable("X.DBF", {{"KNAM", 'C', 10, 0}}, {{"X"}});
    CKyxDbObj table;
    ASSERT_EQ(table.Open(other.c_str(), 0), 0);
    table.ReadRec(0);
    EXPECT_EQ(ReadLayerRef(&table, &Map(), &number, sign), 0);
    table.Close();
}

TEST_F(LayerAssignTest, RecordLayerOffFollowsActivityAndSign)
{
    AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE);
    AddLayer(6, PRJ_VISIBLE)->mFlags = PRJ_VISIBLE;
    MakeLayerTable({{"K1", "A1", "5", ""},
                    {"K2", "A2", "5", "-"},
                    {"K3", "A3", "6", ""},
                    {"K4", "A4", "6", "-"},
                    {"K5", "A5", "42", ""}});
    const int expected[] = {0, 1, 1, 0, 0};
    for (int n = 1; n <= 5; ++n) {
        mTable->ReadRec(n - 1);
        EXPECT_EQ(IsRecordLayerOff(kWithTable, mTable.get()), expected[n - 1]) << n;
    }
    // A type without table columns for the layer never is.
    EXPECT_EQ(IsRecordLayerOff(kNoTable, mTable.get()), 0);
}

TEST_F(LayerAssignTest, SpecialConsumersAndTransparentPipes)
{
    AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_SPECIALCONS);
    AddLayer(6, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_TRANSP);
    MakeLayerTable({{"K1", "A1", "5", ""}, {"K2", "A2", "6", ""}, {"K3", "A3", "", ""}});
    const int special[] = {1, 0, 0};
    for (int n = 1; n <= 3; ++n) {
        mTable->ReadRec(n - 1);
        EXPECT_EQ(IsSpecialConsumerRecord(mTable.get(), &Map()), special[n - 1]) << n;
    }
    // Manager 2 holds pipes here: the consumer flag is an internal error.
    EXPECT_EQ(LeiProjFlag(Obj(kWithTable, 2)), 1);
    EXPECT_EQ(LeiProjFlag(Obj(kWithTable, 1)), 0);
    EXPECT_EQ(AbnSonderFlag(Obj(kWithTable, 1)), 0);
    EXPECT_NE(Trace().find("theAbn->MngrIndex() == ABNMNGR"), std::string::npos);
    EXPECT_EQ(LeiProjFlag(AddObjs(kNoTable, 1)), 0);
    EXPECT_NE(Trace().find("theLei->MngrIndex() == LEIMNGR"), std::string::npos);
}

TEST_F(LayerAssignTest, StatusTextOfALayer)
{
    CProjectRec layer;
    layer.mResults.mInflow = 12.5;
    layer.mResults.mOutflow = 3;
    layer.mResults.mBoundErrP = 1;
    layer.mResults.mBoundErrX = 2;
    layer.mResults.mNodeCount = 40;
    layer.mResults.mSubNets = {1, 2, 3};
    char text[1024];
    const std::string ok = LayerStatusText(layer, text, sizeof text);
    EXPECT_EQ(ok, "SUMZUFLUSS: 12.5 \nGESMENGE: 3 \nRandfehler Druck: 1\nRandfehler Menge: 2\nRechnung: OK\n"
                  "Knoten: 40\nTeilnetze: 3");
    layer.mResults.mCalcErr = 17;
    EXPECT_NE(std::string(LayerStatusText(layer, text, sizeof text)).find("Rechnung: Fehler 17\n"),
              std::string::npos);
    // A short buffer is cut, not overrun.
    char small[8];
    EXPECT_STREQ(LayerStatusText(layer, small, sizeof small), "SUMZUFL");
}

class LayerJobsTest : public LayerAssignTest {
protected:
    // Runs the update of type 2 on a pool of two workers, merged into
    // master.
    void RunUpdate(CUpdateLayersThread& master)
    {
        CMultiThreader pool(2);
        CUpdateLayersThread job(master);
        ASSERT_EQ(pool.Execute(&job, MT_IGNORECANCEL | MT_SILENT, nullptr), 1);
        EXPECT_EQ(pool.WaitForAll(0, &master, nullptr), 0);
        pool.Stop();
    }

    // Objects on layers 5 (chosen), 6 (orphan) and 7 (kept).
    void MakeThreeLayers()
    {
        AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE);
        AddLayer(6, PRJ_VISIBLE | PRJ_ACTIVE)->mFlags |= PRJ_ORPHAN;
        AddLayer(7, PRJ_VISIBLE | PRJ_ACTIVE, 4);
        MakeLayerTable({{"K1", "A1", "5", "-"}, {"K2", "A2", "6", ""}, {"K3", "A3", "7", ""}, {"K4", "A4", "5", ""}});
    }
    CProjectMap* Layers() { return &mNetz->Data()->ProjectMap(); }
};

TEST_F(LayerJobsTest, CountingThenClearingChosenLayers)
{
    MakeThreeLayers();
    CUpdateLayersThread count(kWithTable, 0, 0, 0, {5}, Layers());
    RunUpdate(count);
    EXPECT_EQ(count.mCount1, 2);
    EXPECT_EQ(count.mCount2, 1);
    // Counting leaves the records as they are.
    EXPECT_EQ(Text(1, "LAYER"), "5");

    CUpdateLayersThread clear(kWithTable, 1, LAYERUPD_CLEAR, 0, {5}, Layers());
    RunUpdate(clear);
    EXPECT_EQ(Text(1, "LAYER"), "");
    EXPECT_EQ(Text(1, "PROJEKTOFF"), "");
    EXPECT_EQ(Text(4, "LAYER"), "");
    // Orphans stay unless objects are deleted; other layers stay.
    EXPECT_EQ(Text(2, "LAYER"), "6");
    EXPECT_EQ(Text(3, "LAYER"), "7");
    EXPECT_EQ(Mngr(kWithTable).mCount, 4);
}

TEST_F(LayerJobsTest, MovingToTheTargetLayerAndRefreshingTheRest)
{
    MakeThreeLayers();
    // Layer 7 changes after the objects took it over.
    mNetz->Data()->ProjectMap().FindID(7)->mEffFlags = PRJ_ACTIVE;
    CUpdateLayersThread move(kWithTable, 1, LAYERUPD_MOVE, 7, {5}, Layers());
    RunUpdate(move);
    for (int n : {1, 4}) {
        EXPECT_EQ(LayerOf(n), 7) << n;
        EXPECT_EQ(Obj(kWithTable, n)->mLayerKey, 7u) << n;
        EXPECT_EQ(Obj(kWithTable, n)->mLayerWord & LAYER_COLORBITS, 4u) << n;
    }
    // The sign of the first record still negates its new layer.
    EXPECT_EQ(FlagBits(Obj(kWithTable, 1)->mLayerWord), LAYERFLAG_NEGATED | PRJ_VISIBLE);
    // The untouched object on layer 7 got the changed flags.
    EXPECT_EQ(FlagBits(Obj(kWithTable, 3)->mLayerWord), uint32_t(PRJ_ACTIVE));
}

TEST_F(LayerJobsTest, DeletingChosenAndOrphanedObjects)
{
    MakeThreeLayers();
    CUpdateLayersThread del(kWithTable, 1, LAYERUPD_DELETE, 0, {5}, Layers());
    RunUpdate(del);
    // Objects with a table stay in the array, marked deleted; the chosen
    // ones lose their layer fields as well.
    const int deleted[] = {1, 1, 0, 1};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Obj(kWithTable, n)->IsDeleted(), deleted[n - 1]) << n;
    EXPECT_EQ(Text(1, "LAYER"), "");
    EXPECT_EQ(Text(2, "LAYER"), "6");
    EXPECT_EQ(Text(3, "LAYER"), "7");
}

TEST_F(LayerJobsTest, MergeIntoAnotherJobIsAnInternalError)
{
    CUpdateLayersThread job(kWithTable, 0, 0, 0, {}, Layers());
    job.mCount1 = 3;
    CGetVisiblesThread other(kWithTable);
    job.Merge(&other);
    EXPECT_NE(Trace().find("masterThread"), std::string::npos);
    // A type without table cannot be updated.
    CUpdateLayersThread plain(kNoTable, 0, 0, 0, {}, Layers());
    EXPECT_EQ(plain.CanRun(), 0);
}

TEST_F(LayerJobsTest, AutoScaleRefreshTouchesOnlyScaleDependentLayers)
{
    AddLayer(5, PRJ_VISIBLE | PRJ_ACTIVE, 1);
    MakeLayerTable({{"K1", "A1", "5", ""}, {"K2", "A2", "5", ""}});
    CTestObj* scaled = Obj(kWithTable, 1);
    scaled->mLayerWord |= 0x400u << 4; // flag bit 10
    mNetz->Data()->ProjectMap().FindID(5)->mColor = 9;
    CMultiThreader pool(2);
    CSetAutoScaleLayersThread job(kWithTable);
    pool.Execute(&job, OBJARR_JOB_FLAGS, &job);
    pool.Stop();
    EXPECT_EQ(scaled->mLayerWord & LAYER_COLORBITS, 9u);
    EXPECT_EQ(Obj(kWithTable, 2)->mLayerWord & LAYER_COLORBITS, 1u);
}

} // namespace
} // namespace zlxtest
