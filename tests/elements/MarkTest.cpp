// Marking objects over hand-made managers with tables: consumers that
// follow their node's sub-network, the mark dialog's criteria combined,
// change days strictly between the two dates (day numbers checked against
// Python's date ordinals), inactive objects left alone.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/KyxMark.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kNodes = 1;
constexpr uint16_t kConsumers = 5;
constexpr uint16_t kLabels = 18;

class MarkTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        mSavedWin = gApplWin.WinRect;
        gApplWin.WinRect.Set(-1000, -1000, 1000, 1000, GSS);
        mSavedTool = gOptnTool;
        TakeDrawRecord();
    }

    void TearDown() override
    {
        gOptnTool = mSavedTool;
        gApplWin.WinRect = mSavedWin;
        gWorldView = CViewTransform{};
        ReleaseArrays();
        for (auto& t : mTables)
            t->Close();
        TablesFixture::TearDown();
    }

    // Manager typ over a table of the given rows (NETZNR, GEBIET, ZONE,
    // LASTMODI), one active object per row.
    void Fill(uint16_t typ, const char* tag, uint16_t code, const std::vector<std::vector<std::string>>& rows)
    {
        Make(typ, tag, code);
        const std::string path = MakeTable(std::string(tag) + ".DBF",
                                           {{"NETZNR", 'C', 10, 0},
                                            {"GEBIET", 'C', 10, 0},
                                            {"ZONE", 'C', 10, 0},
                                            {"LASTMODI", 'C', 14, 0}},
                                           rows);
        auto t = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(t->Open(path.c_str(), 0), 0);
        Arr(typ).mDB = t.get();
        Arr(typ).mFldMap = std::make_unique<CFldMap>(0);
        Arr(typ).mFldMap->Resolve(t.get());
        Arr(typ).mInMem = 1;
        mTables.push_back(std::move(t));
        for (size_t k = 0; k < rows.size(); ++k) {
            auto* obj = dynamic_cast<CKyxDrawObj*>(Arr(typ).AddObj(MakeElement(code, &Arr(typ))));
            ASSERT_NE(obj, nullptr);
            obj->mLayerWord |= LAYER_VISIBLE;
            if (auto* node = dynamic_cast<CKnoObj*>(obj))
                node->SetStateBits(KNOSTATE_ACTIVE);
        }
    }
    CKyxDrawObj* Obj(uint16_t typ, int32_t no) { return dynamic_cast<CKyxDrawObj*>(Arr(typ).GetObj(no)); }
    std::vector<int> Selected(uint16_t typ)
    {
        std::vector<int> out;
        for (int32_t n = 1; n <= Arr(typ).Count(); ++n)
            out.push_back(Obj(typ, n)->Selected() ? 1 : 0);
        return out;
    }

    CWRect mSavedWin;
    OptnTool mSavedTool;
    std::vector<std::unique_ptr<CKyxDbObj>> mTables;
};

TEST_F(MarkTest, ConsumersFollowTheirNodesSubNetwork)
{
    Fill(kNodes, "KNOTEN", 1001, {{"1", "", "", ""}, {" 2 ", "", "", ""}});
    // Both consumers carry a sub-network of their own that says otherwise.
    Fill(kConsumers, "ABNEHMER", 1005, {{"2", "", "", ""}, {"1", "", "", ""}});
    for (int32_t n = 1; n <= 2; ++n)
        ASSERT_EQ(dynamic_cast<CKnoDependentObj*>(Obj(kConsumers, n))
                      ->mKnoLink.SetKno(dynamic_cast<CMoveableObj*>(Obj(kNodes, n))),
                  0);
    MarkObjects(MARK_BY_NETZNR, 0, 0, 0, 0, 0, 0, 0, "2", 0);
    EXPECT_EQ(Selected(kNodes), (std::vector<int>{0, 1}));
    EXPECT_EQ(Selected(kConsumers), (std::vector<int>{0, 1}));

    // Marking: the node that does not match is marked, and so its
    // consumer (whose node is marked then).
    MarkObjects(MARK_BY_NETZNR, 1, 0, 0, 0, 0, 0, 0, "2", 0);
    EXPECT_EQ(Obj(kNodes, 1)->IsMarked(), 1);
    EXPECT_EQ(Obj(kNodes, 2)->IsMarked(), 0);
    EXPECT_EQ(Obj(kConsumers, 1)->IsMarked(), 1);
    EXPECT_EQ(Obj(kConsumers, 2)->IsMarked(), 0);
}

TEST_F(MarkTest, TheMarkDialogSelectsWhatMatchesEveryChosenCriterion)
{
    Fill(kLabels, "LABEL", 1018,
         {{"", "Nord", "a", ""}, {"", " nord ", "A ", ""}, {"", "NORD", "b", ""}, {"", "Sued", "a", ""},
          {"", "nord", "a", ""}});
    // The last one is inactive: neither selected nor deselected.
    Obj(kLabels, 5)->mLayerWord &= ~LAYER_VISIBLE;
    gOptnTool.WantMarkByTeilnetz = 0;
    gOptnTool.WantMarkByZone = 1;
    gOptnTool.WantMarkByGebiet = 1;
    std::strcpy(gOptnTool.MarkZoneCompStr, "a");
    std::strcpy(gOptnTool.MarkGebietCompStr, "Nord ");
    MarkByDialog();
    EXPECT_EQ(Selected(kLabels), (std::vector<int>{1, 1, 0, 0, 0}));

    // Narrowing leaves the inactive selected object alone.
    Obj(kLabels, 5)->Select();
    MarkObjects(MARK_BY_ZONE, 0, 0, 0, 0, 0, 0, 0, "b", 1);
    EXPECT_EQ(Selected(kLabels), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(MarkTest, ChangeDaysOnTheTwoDatesAreOutside)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    char from[32] = "01.01.1994";
    char to[32] = "01.01.1995";
    ASSERT_EQ(DateTextToDbf(from, sizeof from), 0);
    ASSERT_EQ(DateTextToDbf(to, sizeof to), 0);
    EXPECT_STREQ(from, "19940101");
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "from datetime import date\n"
                                      "b = date(1899, 12, 30).toordinal()\n"
                                      "print(date(1994, 1, 1).toordinal() - b, date(1995, 1, 1).toordinal() - b)\n"},
                                     out))
        << out;
    const std::string days = std::to_string(dbfdayno(from)) + " " + std::to_string(dbfdayno(to)) + "\n";
    EXPECT_EQ(out, days);

    Fill(kLabels, "LABEL", 1018,
         {{"", "", "", "19940101120000"}, {"", "", "", "19940102000000"}, {"", "", "", "19941231235959"},
          {"", "", "", "19950101000000"}, {"", "", "", ""}});
    for (int32_t n = 1; n <= 5; ++n)
        dynamic_cast<CLblObj*>(Obj(kLabels, n))->mPos.SetDev(10.0, 10.0);
    // Every label lies in the band; only the days decide.
    MarkObjects(MARK_BY_CHANGE, 1, dbfdayno(from), dbfdayno(to), 1000, -1000, -1000, 1000, nullptr, 0);
    std::vector<int> marked;
    for (int32_t n = 1; n <= 5; ++n)
        marked.push_back(Obj(kLabels, n)->IsMarked());
    EXPECT_EQ(marked, (std::vector<int>{1, 0, 0, 1, 1}));
}

} // namespace
