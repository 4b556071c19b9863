// The typed object arrays: the pipe-valve table that is the pipe table when
// valves keep no table of their own, the node classes of electric and other
// networks, the house and meter classes, and the picture array's drawing,
// closing and manager data.
#include "SOURCE/objects/TypedArrays.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netmodel/NetzManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace zlxtest {
namespace {

class TypedArraysTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        Build(40, {{KNOMNGR, 1001}, {LEIMNGR, 1002, 0, 0, true, {KNOMNGR}}, {HAUMNGR, 1008, 0, 0, false, {KNOMNGR}},
                   {HYSMNGR, 1011, 0, 0, true, {LEIMNGR}}, {PICTPOINTMNGR, 1021}, {PICMNGR, 1022},
                   {METERMNGR, 1036, 0, 0, false, {KNOMNGR}}});
    }

    void TearDown() override
    {
        gUseKnoObjClass = 0;
        gDxfExportActive = 0;
        NetzManagerFixture::TearDown();
    }

    int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(TypedArraysTest, ValvesInThePipeTableUseThePipeTable)
{
    CKyxObjArr* valves = mNetz->Obj(HYSMNGR);
    CKyxDbObj* pipeTable = mNetz->Obj(LEIMNGR)->mDB;
    ASSERT_NE(pipeTable, nullptr);
    ASSERT_NE(valves->mDB, nullptr);
    ASSERT_NE(valves->mDB, pipeTable);

    mNetz->mHysOwnTable = 0;
    EXPECT_EQ(valves->DB(), pipeTable);
    EXPECT_EQ(valves->HasDB(), 0);
    // Records are counted in the valves' own table, which is not the one in use.
    EXPECT_EQ(valves->RecSize(), valves->Size());

    mNetz->mHysOwnTable = 1;
    EXPECT_EQ(valves->DB(), valves->mDB);
    EXPECT_EQ(valves->HasDB(), 1);
    EXPECT_EQ(Count(TraceText(), "Internal Error: \"mDB\""), 0);

    // Own table wanted but none there: the internal error, no table.
    CKyxDbObj* own = valves->mDB;
    valves->mDB = nullptr;
    EXPECT_EQ(valves->DB(), nullptr);
    EXPECT_GT(Count(TraceText(), "Internal Error: \"mDB\""), 0);
    valves->mDB = own;
}

TEST_F(TypedArraysTest, NodeArraysBuildPowerBusesOnlyInElectricNetworks)
{
    struct Case {
        char Medium;
        bool PowerBus;
    };
    for (const Case c : {Case{'E', true}, Case{'W', false}, Case{'G', false}, Case{'V', true}}) {
        SCOPED_TRACE(c.Medium);
        SetNodeClassForMedium(1, c.Medium);
        for (int typ : {KNOMNGR, HKNOMNGR}) {
            CKyxObjArr* nodes = mNetz->Obj(uint16_t(typ));
            nodes->Free();
            ASSERT_EQ(nodes->Allocate(1, 4), 0);
            ASSERT_GE(nodes->ArrCount(), 4);
            // The dummy in slot 0 and every further slot.
            for (int32_t i = 0; i < nodes->ArrCount(); ++i) {
                CCoreGraficObj* obj = nodes->GetSlot(i);
                ASSERT_NE(obj, nullptr);
                EXPECT_NE(dynamic_cast<CKnoObj*>(obj), nullptr);
                EXPECT_EQ(dynamic_cast<CPwrBusObj*>(obj) != nullptr, c.PowerBus);
                EXPECT_EQ(obj->ArrNo(), i);
                EXPECT_EQ(obj->Manager(), nodes);
            }
            nodes->Free();
        }
    }
}

// The arrays that construct their own classes, in an electric network.
struct OwnClass {
    int Typ;
    const std::type_info& Class;
};
std::vector<OwnClass> OwnClasses()
{
    return {{KNOMNGR, typeid(CPwrBusObj)}, {HAUMNGR, typeid(CHauObj)}, {METERMNGR, typeid(CMeterObj)}};
}

TEST_F(TypedArraysTest, GrowingArraysConstructTheirOwnClasses)
{
    SetNodeClassForMedium(1, 'E');
    for (const OwnClass& c : OwnClasses()) {
        SCOPED_TRACE(c.Typ);
        CKyxObjArr* arr = mNetz->Obj(uint16_t(c.Typ));
        ASSERT_NE(arr->AddObjects(3), nullptr);
        ASSERT_EQ(arr->Count(), 3);
        // Every slot held, spare ones included, has the array's own class.
        for (int32_t i = 1; i < arr->ArrCount(); ++i) {
            const auto& slot = *arr->GetSlot(i);
            EXPECT_TRUE(typeid(slot) == c.Class) << i;
        }
    }
}

// A house that says when it is destroyed.
class CWatchedHau : public CHauObj {
public:
    CWatchedHau(CKyxObjArr* mngr, int* destroyed) : CHauObj(mngr), mDestroyed(destroyed) {}
    ~CWatchedHau() override { ++*mDestroyed; }
    int* mDestroyed;
};

// Constructing over slots that hold live objects destroys those objects
// and builds fresh ones from zero; from the slot count on nothing happens.
TEST_F(TypedArraysTest, ConstructingInPlaceReplacesLiveObjectsAndStopsAtTheSlotCount)
{
    SetNodeClassForMedium(1, 'E');
    for (const OwnClass& c : OwnClasses()) {
        SCOPED_TRACE(c.Typ);
        CKyxObjArr* arr = mNetz->Obj(uint16_t(c.Typ));
        ASSERT_NE(arr->AddObjects(3), nullptr);
        const int32_t slots = arr->ArrCount();
        std::vector<CCoreGraficObj*> before;
        for (int32_t i = 0; i < slots; ++i)
            before.push_back(arr->GetSlot(i));

        // From the slot count: every slot keeps its object.
        arr->ConstructInPlace(slots);
        ASSERT_EQ(arr->ArrCount(), slots);
        for (int32_t i = 0; i < slots; ++i)
            EXPECT_EQ(arr->GetSlot(i), before[size_t(i)]) << i;

        // Live objects with changed state in slots 2 and 3.
        for (int32_t i : {2, 3}) {
            CCoreGraficObj* obj = arr->GetSlot(i);
            obj->mState |= OBJSTATE_SHOWN | OBJSTATE_DELETED;
            if (auto* bus = dynamic_cast<CPwrBusObj*>(obj))
                bus->mSecondPos.SetDev(7.0, 9.0);
            if (auto* rel = dynamic_cast<CKnoRelatetdObj*>(obj))
                rel->mKnoNo = 5;
        }
        arr->ConstructInPlace(2);
        EXPECT_EQ(arr->GetSlot(1), before[1]);
        for (int32_t i = 2; i < slots; ++i) {
            CCoreGraficObj* obj = arr->GetSlot(i);
            const auto& slot = *obj;
            EXPECT_TRUE(typeid(slot) == c.Class) << i;
            EXPECT_EQ(obj->ArrNo(), i);
            EXPECT_EQ(obj->Manager(), arr);
            EXPECT_EQ(obj->mState & (OBJSTATE_SHOWN | OBJSTATE_DELETED), 0u) << i;
            if (auto* bus = dynamic_cast<CPwrBusObj*>(obj)) {
                EXPECT_EQ(bus->mSecondPos.x, 0.0);
                EXPECT_EQ(bus->mSecondPos.y, 0.0);
            }
            if (auto* rel = dynamic_cast<CKnoRelatetdObj*>(obj)) {
                EXPECT_EQ(rel->mKnoNo, 0);
            }
        }
    }

    // A live object in a slot is destroyed exactly once: by the slot that
    // gives it up, not when its storage is reused.
    CKyxObjArr* houses = mNetz->Obj(HAUMNGR);
    int destroyed = 0;
    houses->SetSlot(2, std::make_unique<CWatchedHau>(houses, &destroyed));
    houses->ConstructInPlace(2);
    EXPECT_EQ(destroyed, 1);
    houses->Free();
    EXPECT_EQ(destroyed, 1);
}

// A picture that counts how often it is drawn.
class CCountedPic : public CStackObj {
public:
    CCountedPic(CKyxObjArr* mngr, int* draws) : CStackObj(mngr, 0, 0), mDraws(draws) {}
    int DrawShape(int /*erase*/) override
    {
        ++*mDraws;
        return 0;
    }
    int* mDraws;
};

TEST_F(TypedArraysTest, PicturesAreNotDrawnDuringADxfExport)
{
    CKyxObjArr* pics = mNetz->Obj(PICMNGR);
    int draws = 0;
    pics->Allocate(std::make_unique<CCountedPic>(pics, &draws));
    pics->AddObj(std::make_unique<CCountedPic>(pics, &draws));
    gDxfExportActive = 1;
    pics->DrawAll(0);
    EXPECT_EQ(draws, 0);
    gDxfExportActive = 0;
    pics->DrawAll(0);
    EXPECT_EQ(draws, 1);
}

TEST_F(TypedArraysTest, ClosingPicturesFreesThemFirst)
{
    CKyxObjArr* pics = mNetz->Obj(PICMNGR);
    ASSERT_NE(pics->AddObjects(2), nullptr);
    gTraceLevel = 1;
    pics->mDB = mNetz->Obj(LEIMNGR)->mDB;
    pics->CloseDB();
    pics->mDB = nullptr;
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("FreePictures(0)"), std::string::npos) << trace;
    EXPECT_EQ(pics->Count(), 0);
}

} // namespace
} // namespace zlxtest
