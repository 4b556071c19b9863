// The fixed-layout view over the sample network's tables: the row-header
// width, column widths as stored, computed and capped, the LAYER column,
// the page size on zero metrics, going to a record the filter hides, the
// transposed layout, the view a second editor gets, and the columns after
// printing a block of them.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

class FixedDbViewTest : public EditorFixture {
protected:
    // A view of the pipes on a window of the width given.
    std::unique_ptr<CFixedDbView> PipeView(int width, int height = 300)
    {
        auto view = std::make_unique<CFixedDbView>();
        view->AttachWindow(Window(width, height));
        EXPECT_EQ(0, view->SetObjType(LEIMNGR));
        EXPECT_EQ(0, view->CalcColumns());
        return view;
    }

    static int32_t Width(const CFixedDbView& v, int pos) { return v.mClmnPos[size_t(pos + 1)] - v.mClmnPos[size_t(pos)]; }

    // The field position of a field name in the editor list, -1 when absent.
    static int PosOf(CKyxDbObj* db, const char* name)
    {
        const int16_t* vals = db->EdiFlds().GetArrp();
        for (int p = 0; vals && vals[p]; ++p)
            if (std::strcmp(db->FldName(vals[p]), name) == 0)
                return p;
        return -1;
    }
};

} // namespace

TEST(RowHeaderDigits, GraphicModesShowAtLeastSixDigitsTextModesSix)
{
    const struct {
        int32_t records;
        int graphic;
        int digits;
    } cases[] = {{0, 1, 6}, {7, 1, 6}, {999999, 1, 6}, {1234567, 1, 7}, {1234567, 0, 6}, {0, 0, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(c.digits, RowHeaderDigits(c.records, c.graphic)) << c.records << " " << c.graphic;
}

TEST_F(FixedDbViewTest, RowHeaderIsSevenCharacterWidthsForASmallTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(600);
    ASSERT_GT(view->mSizeCharW, 0);
    EXPECT_EQ(7 * view->mSizeCharW, view->mDataLeft);
    EXPECT_EQ(7 * view->mSizeCharW, view->mClmnPos[0]);
    const int count = Table(LEIMNGR)->EdiFlds().Count();
    ASSERT_GT(count, 3);
    for (int p = 0; p < count; ++p)
        EXPECT_LT(view->mClmnPos[size_t(p)], view->mClmnPos[size_t(p + 1)]) << p;
    // The text modes count characters: 7 for the record numbers.
    view->mOutMode = EDIOUT_PRNFILE;
    view->CalcColumns();
    EXPECT_EQ(1, view->mSizeCharW);
    EXPECT_EQ(7, view->mDataLeft);
}

TEST_F(FixedDbViewTest, StoredWidthIsKeptComputedWidthIsCappedOnScreenOnly)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(40);
    const int32_t cap = (view->mAreaRight - view->mAreaLeft) * 3 / 4;
    CFldArr& flds = Table(LEIMNGR)->EdiFlds();
    flds.SetClmnWidth(0, 600);
    view->CalcColumns();
    EXPECT_EQ(600 * view->mSizeCharW / 10, Width(*view, 0));
    EXPECT_GT(Width(*view, 0), cap);
    EXPECT_EQ(cap, Width(*view, 1));
    view->mOutMode = EDIOUT_PRINTER;
    view->CalcColumns();
    EXPECT_GT(Width(*view, 1), cap);
    // The stored width counts in the normal layout only.
    view->mOutMode = EDIOUT_SCREEN;
    view->mTransposed = 1;
    view->CalcColumns();
    EXPECT_LE(Width(*view, 0), cap);
}

TEST_F(FixedDbViewTest, LayerColumnTakesSixteenLettersAndOneCharacter)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample("LAYER C(40)");
    CKyxDbObj* db = Table(LEIMNGR);
    const int16_t layer = db->FldNo("LAYER");
    ASSERT_GT(layer, 0);
    if (PosOf(db, "LAYER") < 0)
        db->EdiFlds().Insert(layer, -1);
    auto view = PipeView(2000);
    const int pos = PosOf(db, "LAYER");
    ASSERT_GE(pos, 0);
    const int32_t wS = xvt_dwin_get_text_width(mWin, "S", -1);
    const int32_t wc = db->FldIsNum(layer, 0) ? xvt_dwin_get_text_width(mWin, "0", -1) : wS;
    EXPECT_EQ(16 * wS + wc, Width(*view, pos));
}

TEST_F(FixedDbViewTest, PageSizeAnswersFiveOnZeroMetrics)
{
    CFixedDbView view;
    view.mxClmnWidth = 0;
    view.mLineHeight = 0;
    EXPECT_EQ(5, view.PageSize());
    view.mxClmnWidth = 40;
    EXPECT_EQ(5, view.PageSize());
    EXPECT_NE(std::string::npos, TraceText().find("mxClmnWidth"));
    EXPECT_NE(std::string::npos, TraceText().find("mLineHeight"));
    view.mLineHeight = 10;
    view.mFirstLineY = 275;
    view.mAreaBottom = 0;
    EXPECT_EQ(27, view.PageSize());
}

TEST_F(FixedDbViewTest, GoingToARecordTheFilterHidesSwitchesTheFilterOff)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(600);
    view->mView->mFilterOn = 1;
    view->mView->mRecArr = {0, 2, 4};
    EXPECT_EQ(0, view->GotoRecSameType(4));
    EXPECT_EQ(2, view->mStartLine);
    EXPECT_EQ(1, view->mView->mFilterOn);
    EXPECT_EQ(0, view->GotoRecSameType(3));
    EXPECT_EQ(0, view->mView->mFilterOn);
    EXPECT_EQ(3, view->mStartLine);
    EXPECT_EQ(Table(LEIMNGR)->RecCount(), view->mView->LineCount());
}

TEST_F(FixedDbViewTest, NetworkParametersOpenTransposedAndToggleBack)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto* edi = static_cast<CEdiWin*>(gSubWinMgr.AddSub(std::make_unique<CEdiWin>(), 1));
    ASSERT_NE(nullptr, edi);
    edi->Open();
    ASSERT_NE(NULL_WIN, edi->CKyxChildWin::mWin);
    edi->AttachWindow(edi->CKyxChildWin::mWin);
    ASSERT_EQ(0, edi->SetObjType(12));
    EXPECT_EQ(1, edi->mTransposed);
    edi->CalcColumns();
    const int32_t transposedLeft = edi->mDataLeft;
    edi->mCursorErased = 0;
    edi->ToggleTransposed();
    EXPECT_EQ(0, edi->mTransposed);
    // A refresh took the cursor away and drew it again.
    EXPECT_EQ(0, edi->mCursorErased);
    EXPECT_EQ(7 * edi->mSizeCharW, edi->mDataLeft);
    edi->ToggleTransposed();
    EXPECT_EQ(1, edi->mTransposed);
    EXPECT_EQ(transposedLeft, edi->mDataLeft);
}

TEST_F(FixedDbViewTest, SecondEditorGetsItsOwnViewAndLeavesTheTablesView)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto* first = static_cast<CEdiWin*>(gSubWinMgr.AddSub(std::make_unique<CEdiWin>(), 1));
    first->Open();
    ASSERT_EQ(0, first->SetObjType(LEIMNGR));
    CDbView* tables = Table(LEIMNGR)->EdiView();
    ASSERT_NE(nullptr, tables);
    EXPECT_EQ(tables, first->mView);
    auto* second = static_cast<CEdiWin*>(gSubWinMgr.AddSub(std::make_unique<CEdiWin>(), 1));
    second->Open();
    ASSERT_EQ(0, second->SetObjType(LEIMNGR));
    EXPECT_NE(tables, second->mView);
    EXPECT_EQ(Table(LEIMNGR)->RecCount(), second->mView->LineCount());
    gSubWinMgr.CloseSubByWin(second, 1);
    EXPECT_EQ(tables, Table(LEIMNGR)->EdiView());
    EXPECT_EQ(tables, first->mView);
    EXPECT_EQ(Table(LEIMNGR)->RecCount(), tables->LineCount());
}

TEST_F(FixedDbViewTest, PrintingABlockOfColumnsRestoresListAndPositions)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(600);
    CFldArr& flds = Table(LEIMNGR)->EdiFlds();
    const std::vector<int16_t> before(flds.GetArrp(), flds.GetArrp() + flds.Count() + 1);
    const auto positions = view->mClmnPos;
    view->SetColumnsRelative(2, 4);
    EXPECT_EQ(3, flds.Count());
    EXPECT_EQ(before[2], flds.Get(0));
    EXPECT_EQ(positions[2], view->mClmnPos[0]);
    view->RestoreColumns();
    const std::vector<int16_t> after(flds.GetArrp(), flds.GetArrp() + flds.Count() + 1);
    EXPECT_EQ(before, after);
    EXPECT_EQ(positions, view->mClmnPos);
    EXPECT_NE(std::string::npos, TraceText().find("Setting Columns Rekative: 2 to 4"));
}

TEST_F(FixedDbViewTest, MovingAColumnKeepsTheOtherWidths)
{
    CFixedDbView view;
    const int32_t widths[] = {10, 20, 30, 40};
    view.mClmnPos[0] = 5;
    for (int i = 0; i < 4; ++i)
        view.mClmnPos[size_t(i + 1)] = view.mClmnPos[size_t(i)] + widths[i];
    // The field at 3 moved to 1: the widths become 10, 40, 20, 30.
    view.MoveClmnWidth(3, 1);
    const int32_t expected[] = {5, 15, 55, 75, 105};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], view.mClmnPos[size_t(i)]) << i;
    view.MoveClmnWidth(1, 3);
    const int32_t back[] = {5, 15, 35, 65, 105};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back[i], view.mClmnPos[size_t(i)]) << i;
}

TEST_F(FixedDbViewTest, FittedWidthsHoldTheWidestTextAndAreStored)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(900);
    CKyxDbObj* db = Table(LEIMNGR);
    ASSERT_EQ(0, view->FitColumnWidths());
    const int32_t z = xvt_dwin_get_text_width(mWin, "0", -1);
    char text[256];
    const int pos = PosOf(db, "ANFNAM");
    ASSERT_GE(pos, 0);
    int32_t widest = 0;
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        db->ReadRec(r);
        std::string s = db->GetText(db->FldNo("ANFNAM"), text);
        s.erase(s.find_last_not_of(' ') + 1);
        widest = std::max(widest, int32_t(xvt_dwin_get_text_width(mWin, s.c_str(), -1)));
    }
    const int32_t name = z / 2 + xvt_dwin_get_text_width(mWin, db->FldLabel(db->FldNo("ANFNAM")), -1);
    EXPECT_EQ(std::max(widest, name) + z, Width(*view, pos));
    EXPECT_EQ(Width(*view, pos) * 10 / view->mSizeCharW + 1, db->EdiFlds().ClmnWidth(pos));
    // The stored width now lays the column out the same way.
    const int32_t fitted = Width(*view, pos);
    view->CalcColumns();
    EXPECT_NEAR(fitted, Width(*view, pos), 1);
    // Not in the transposed layout.
    view->mTransposed = 1;
    EXPECT_EQ(-1, view->FitColumnWidths());
}

// The sample with consumption areas: its three consumers lie in "Nord",
// "Sued" and "Nord", the last with a wind class and federal state of its
// own; area "Nord" has wind class 3 and state "BY", "Sued" neither.
void FixedDbViewTest_OpenSampleWithAreas(CNetzManager& netz, const std::filesystem::path& sample)
{
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out)) << out;
    const char* script = "import sys, dbf\n"
                         "t = dbf.Table(sys.argv[1])\n"
                         "t.open(dbf.READ_WRITE)\n"
                         "t.add_fields('GEBIET C(20); WINDKLASSE N(2,0); BUNDESLAND C(4)')\n"
                         "for i, r in enumerate(t):\n"
                         "    own = i == 2\n"
                         "    dbf.write(r, gebiet=['Nord', 'Sued', 'Nord'][i % 3],\n"
                         "              windklasse=5 if own else 0, bundesland='HE' if own else '')\n"
                         "t.close()\n";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (sample / "ASAMPLE.DBF").string()}, out)) << out;
    ASSERT_EQ(0, netz.OpenNetwork("SAMPLE", sample, 0));
    const std::filesystem::path areas = netz.NetFilePath(61);
    ASSERT_FALSE(areas.empty());
    const char* areaScript = "import sys, dbf\n"
                             "t = dbf.Table(sys.argv[1], 'GEBIET C(20); LASTFALL C(10); WINDKLASSE N(2,0); "
                             "BUNDESLAND C(4)', dbf_type='db3')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "t.append(('Nord', 'L1', 3, 'BY'))\n"
                             "t.append(('Sued', 'L1', None, ''))\n"
                             "t.close()\n";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", areaScript, areas.string()}, out)) << out;
}

// A consumer without a wind class or federal state of its own shows its
// area's, the empty-value text when the area has none, and its own value
// rather than the area's when it has one.
TEST_F(FixedDbViewTest, ConsumerShowsTheWindClassAndStateOfItsArea)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    FixedDbViewTest_OpenSampleWithAreas(*mNetz, mScratch.path() / "SAMPLE");
    if (HasFatalFailure())
        return;
    CKyxDbObj* consumers = Table(ABNMNGR);
    ASSERT_GE(consumers->RecCount(), 3);
    const struct {
        const char* field;
        const char* area;   // shown for a consumer of area "Nord"
        const char* own;    // shown for a consumer with its own value
        int zeroListText;   // the list text of the empty-value text, 0 none
    } cases[] = {
        {"WINDKLASSE", "3", "5", 7762}, // wind class 0 has a name
        {"BUNDESLAND", "BY", "HE", 0},
    };
    for (const auto& c : cases) {
        const int16_t no = consumers->FldNo(c.field);
        ASSERT_GT(no, 0) << c.field;
        const OneObjFld* desc = consumers->FldDesc(no);
        ASSERT_NE(nullptr, desc) << c.field;
        ASSERT_NE(nullptr, desc->ZeroText) << c.field;
        std::string zeroText = TrimBlanks(std::string(desc->ZeroText).data());
        if (c.zeroListText)
            zeroText = GetStr1(c.zeroListText);
        const struct {
            int32_t rec;
            std::string shown;
            int empty;
        } records[] = {
            {0, c.area, 1},   // area "Nord"
            {1, zeroText, 1}, // area "Sued" has none
            {2, c.own, 0},    // its own value, though area "Nord" has one
        };
        for (const auto& r : records) {
            char text[256];
            int empty = -1;
            consumers->ReadRec(r.rec);
            std::string shown = FormatFldDisplayText(consumers, no, text, ABNMNGR, &empty);
            EXPECT_EQ(r.shown, std::string(TrimBlanks(shown.data()))) << c.field << " record " << r.rec;
            EXPECT_EQ(r.empty, empty) << c.field << " record " << r.rec;
        }
    }
}
