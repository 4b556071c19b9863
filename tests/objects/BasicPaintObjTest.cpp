// Paint objects: the values a new one starts with and those the confirmed
// paint dialog hands on, the graphic-file record of versions 3.2 and 3.3,
// the table columns, the colour and pattern commands, and the pen.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/dialogs/LineTypeText.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/BasicPaintObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kRectPoints = 23;
constexpr uint16_t kRects = 24;
constexpr uint16_t kDxfPoints = 28;
constexpr uint16_t kDxfRects = 29;
constexpr uint32_t kGraphicFileType = 0x20;
constexpr uint32_t kDxfChild = 0x8;

// A rectangle that remembers the dialog it drives.
class CDlgRect : public CRctObj {
public:
    using CRctObj::CRctObj;
    long EditDlgDispatch(WINDOW win, EVENT* ev) override
    {
        mWin = win;
        return CRctObj::EditDlgDispatch(win, ev);
    }
    WINDOW mWin = NULL_WIN;
};

std::string LineText(const char* bytes)
{
    char text[64];
    return LineTypeToText(bytes, 12, text);
}

class BasicPaintObjTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Make(kRectPoints, "RECTPOINT", 1023);
        Make(kRects, "RECT", 1024, kGraphicFileType);
        Make(kDxfPoints, "DXFPOINT", 1023);
        Make(kDxfRects, "DXFRECT", 1024, kDxfChild);
        Link(kRects, kRectPoints);
        Link(kDxfRects, kDxfPoints);
        gPaintDefaults = PaintDefaults{};
        gGraphxState = GraphxState{};
    }

    void TearDown() override
    {
        gPaintDefaults = PaintDefaults{};
        gGraphxState = GraphxState{};
        gOutputScale = 1.0f;
        gOptnGraf.ShowObjInfo = 0;
        ReleaseArrays();
        if (mTable)
            mTable->Close();
        mTable.reset();
        TablesFixture::TearDown();
    }

    // A new, activated rectangle of manager typ.
    CBasicPaintObj* NewRect(uint16_t typ = kRects)
    {
        CKyxObjArr& arr = *mArrs[typ];
        auto* r = dynamic_cast<CBasicPaintObj*>(arr.AddObj(std::make_unique<CDlgRect>(&arr)));
        EXPECT_EQ(r->Activate(), 0);
        return r;
    }

    // The table of the rectangles with the paint columns and one record
    // per object.
    void OpenPaintTable(std::vector<zlxtest::FieldSpec> fields, int records)
    {
        const std::vector<std::vector<std::string>> rows(size_t(records), std::vector<std::string>{});
        const std::string path = MakeTable("RECT.DBF", fields, rows);
        mTable = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
        mArrs[kRects]->mDB = mTable.get();
    }

    std::string Column(int32_t rec, const char* name)
    {
        char text[64] = {};
        mTable->ReadRec(rec);
        mTable->GetText(mTable->FldNo(name), text);
        std::string s(text);
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    static long Send(WINDOW win, int ctlId)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(ctlId);
        return xvt_win_dispatch_event(win, &ev);
    }

    static void Choose(WINDOW win, int ctlId, int entry)
    {
        xvt_list_set_sel(xvt_win_get_ctl(win, ctlId), entry, true);
        Send(win, ctlId);
    }

    std::unique_ptr<CKyxDbObj> mTable;
};

TEST_F(BasicPaintObjTest, NewObjectsTakeTheValuesOfTheLastConfirmedDialog)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));

    // Before any dialog: colour 2, pattern 1, the first predefined line
    // type "1, 1" (not switched on), and the new object is highlighted.
    CBasicPaintObj* first = NewRect();
    EXPECT_EQ(first->ColorNo(), 2);
    EXPECT_EQ(first->mAttribs.FillPattern(), 1);
    EXPECT_EQ(first->IsFilled(), 0);
    EXPECT_EQ(LineText(first->LineType()), "1, 1");
    EXPECT_EQ(first->UseLineType(), 0);
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, kRects);
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, first->ArrNo());
    EXPECT_EQ(NewRect()->ColorNo(), 2);

    // The dialog shows the object: colour entry 1, pattern entry 0, the
    // line-type list on entry 0 and disabled while the switch is off.
    gOptnGraf.ShowObjInfo = 1;
    ASSERT_EQ(first->OpenEditDlg(), 0);
    WINDOW win = static_cast<CDlgRect*>(first)->mWin;
    ASSERT_NE(win, NULL_WIN);
    auto sel = [&](int id) { return xvt_list_get_sel_index(xvt_win_get_ctl(win, id)); };
    EXPECT_EQ(sel(13), 1);
    EXPECT_EQ(sel(20), 0);
    EXPECT_EQ(sel(23), 0);
    EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, 23)));
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 25)));
    char text[128] = {};
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(win, 101), text, sizeof text), "NOT Assigned  ArrNo = 1");

    // Colour 5, pattern 8, 1 point (width bits 2), line type switched on
    // and taken from predefined entry 5 ("8, 2, 3, 2"), closed.
    Choose(win, 13, 4);
    EXPECT_EQ(sel(20), 0);
    Choose(win, 20, 7);
    Choose(win, 21, 0);
    Send(win, 15);
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, 23)));
    Choose(win, 23, 5);
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(win, 17), text, sizeof text), "8, 2, 3, 2");
    Send(win, 19);
    Send(win, DLG_OK);
    EXPECT_EQ(first->ColorNo(), 5);
    EXPECT_EQ(first->mAttribs.FillPattern(), 8);
    EXPECT_EQ(first->IsFilled(), 1);
    EXPECT_EQ(first->LineWidthBits(), 2);
    EXPECT_EQ(first->UseLineType(), 1);
    EXPECT_EQ(first->IsClosed(), 1);
    EXPECT_EQ(LineText(first->LineType()), "8, 2, 3, 2");

    // Later objects start with those values; DXF children do not.
    CBasicPaintObj* next = NewRect();
    EXPECT_EQ(next->ColorNo(), 5);
    EXPECT_EQ(next->mAttribs.FillPattern(), 8);
    EXPECT_EQ(next->LineWidthBits(), 2);
    EXPECT_EQ(next->UseLineType(), 1);
    EXPECT_EQ(LineText(next->LineType()), "8, 2, 3, 2");
    gGraphxState = GraphxState{};
    CBasicPaintObj* child = NewRect(kDxfRects);
    EXPECT_EQ(child->ColorNo(), 2);
    EXPECT_EQ(LineText(child->LineType()), "1, 1");
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, 0);

    // Reopened, the predefined entry equal to the object's type is chosen.
    ASSERT_EQ(next->OpenEditDlg(), 0);
    win = static_cast<CDlgRect*>(next)->mWin;
    EXPECT_EQ(sel(23), 5);
    EXPECT_EQ(sel(21), 0);
    Send(win, DLG_CANCEL);
    xvt_app_destroy();
}

TEST_F(BasicPaintObjTest, TheGraphicFileCarriesFourBytesOfLineTypeAt32AndTwelveAt33)
{
    const char lineType[12] = {16, 2, 3, 2, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const char* version : {"3.2", "3.3"}) {
        SCOPED_TRACE(version);
        const int32_t v = VersionStrToInt(version);
        const size_t typeBytes = std::strcmp(version, "3.3") == 0 ? 12 : 4;
        CBasicPaintObj* out = NewRect();
        out->SetColorNo(1);
        out->mAttribs.SetFillPattern(5);
        out->mAttribs.SetLineWidthCode(3);
        out->mPaintFlags = 2;
        out->SetLineType(lineType);
        const std::string path = (mScratch.path() / "PAINT.BIN").string();
        {
            CBinFile file;
            ASSERT_TRUE(file.Open(path, "wb"));
            ASSERT_EQ(out->CBasicPaintObj::ReadWrite(1, file, v), 0);
        }
        // Pattern, then colour 1 as 0; the line type closes the record.
        const std::string bytes = Bytes(path);
        ASSERT_GT(bytes.size(), 4 + 6 + typeBytes);
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x05\0\0\0", 4));
        EXPECT_EQ(bytes.substr(bytes.size() - typeBytes - 6, 6), std::string("\x03\0\x01\0\x01\0", 6));
        EXPECT_EQ(bytes.substr(bytes.size() - typeBytes), std::string(lineType, typeBytes));

        CBasicPaintObj* in = NewRect();
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(in->CBasicPaintObj::ReadWrite(0, file, v), 0);
        EXPECT_EQ(in->ColorNo(), 1);
        EXPECT_EQ(in->mAttribs.FillPattern(), 5);
        EXPECT_EQ(in->LineWidthBits(), 3);
        EXPECT_EQ(in->UseLineType(), 1);
        EXPECT_EQ(in->IsClosed(), 1);
        char expected[12] = {};
        std::memcpy(expected, lineType, typeBytes);
        EXPECT_EQ(std::string(in->LineType(), 12), std::string(expected, 12));

        // A record cut short in its line type fails.
        WriteBytes(path, bytes.substr(0, bytes.size() - 2));
        CBinFile cut;
        ASSERT_TRUE(cut.Open(path, "rb"));
        EXPECT_EQ(in->CBasicPaintObj::ReadWrite(0, cut, v), -1);
    }

    // Files before 2.1 hold nothing of it: the first predefined type.
    CBasicPaintObj* old = NewRect();
    old->SetLineType(lineType);
    const std::string path = (mScratch.path() / "OLD.BIN").string();
    WriteBytes(path, "");
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(old->CBasicPaintObj::ReadWrite(0, file, VersionStrToInt("2.0")), 0);
    EXPECT_EQ(LineText(old->LineType()), "1, 1");
}

TEST_F(BasicPaintObjTest, TheColumnsHoldColourMinusOneAndTheLineTypeAsText)
{
    OpenPaintTable({{"PATTERN", 'N', 2, 0},
                    {"COLORNO", 'N', 2, 0},
                    {"LINEWIDTH", 'N', 2, 0},
                    {"CLOSE", 'N', 1, 0},
                    {"USELINETYP", 'N', 1, 0},
                    {"LINETYP", 'C', 40, 0}},
                   2);
    CBasicPaintObj* obj = NewRect();
    obj->SetColorNo(1);
    obj->mAttribs.SetFillPattern(8);
    obj->mAttribs.SetLineWidthCode(6);
    obj->mPaintFlags = 2;
    const char lineType[12] = {24, 2, 3, 2};
    obj->SetLineType(lineType);
    ASSERT_EQ(obj->GoToRec(), 0);
    EXPECT_EQ(0, obj->CBasicPaintObj::ReadWriteRec(1, obj->DB()));
    EXPECT_EQ(0, obj->FlushRec());
    EXPECT_EQ(Column(0, "COLORNO"), "0");
    EXPECT_EQ(Column(0, "PATTERN"), "8");
    EXPECT_EQ(Column(0, "LINEWIDTH"), "6");
    EXPECT_EQ(Column(0, "CLOSE"), "1");
    EXPECT_EQ(Column(0, "USELINETYP"), "1");
    EXPECT_EQ(Column(0, "LINETYP"), "24, 2, 3, 2");

    CBasicPaintObj* back = NewRect();
    ASSERT_EQ(obj->GoToRec(), 0);
    EXPECT_EQ(0, back->CBasicPaintObj::ReadWriteRec(0, obj->DB()));
    EXPECT_EQ(back->ColorNo(), 1);
    EXPECT_EQ(back->mAttribs.FillPattern(), 8);
    EXPECT_EQ(back->LineWidthBits(), 6);
    EXPECT_EQ(back->mPaintFlags, 3u);
    EXPECT_EQ(std::string(back->LineType(), 12), std::string(lineType, 12));
}

TEST_F(BasicPaintObjTest, MissingColumnsChangeNothing)
{
    OpenPaintTable({{"NAME", 'C', 10, 0}}, 1);
    CBasicPaintObj* obj = NewRect();
    const char lineType[12] = {8, 2};
    obj->SetLineType(lineType);
    ASSERT_EQ(obj->GoToRec(), 0);
    EXPECT_EQ(0, obj->CBasicPaintObj::ReadWriteRec(0, obj->DB()));
    EXPECT_EQ(obj->ColorNo(), 2);
    EXPECT_EQ(obj->mAttribs.FillPattern(), 1);
    EXPECT_EQ(obj->UseLineType(), 1);
    EXPECT_EQ(LineText(obj->LineType()), "8, 2");
}

TEST_F(BasicPaintObjTest, PatternCommandsWrapAndColourCommandsStop)
{
    // Without a table a change marks the graphic file modified.
    CBasicPaintObj* obj = NewRect();
    struct Case {
        int pattern, color, command, wantPattern, wantColor;
    };
    const Case cases[] = {
        {8, 2, 301, 1, 2}, {7, 2, 305, 8, 2}, {1, 2, 302, 8, 2}, {2, 2, 306, 1, 2},
        {1, 15, 303, 1, 16}, {1, 16, 303, 1, 16}, {1, 1, 304, 1, 1}, {1, 3, 304, 1, 2}, {4, 3, 999, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        obj->mAttribs.SetFillPattern(c.pattern);
        obj->SetColorNo(c.color);
        mNetz->mGrafModified = 0;
        obj->ChangeAttrib(c.command);
        EXPECT_EQ(obj->mAttribs.FillPattern(), c.wantPattern);
        EXPECT_EQ(obj->ColorNo(), c.wantColor);
        EXPECT_EQ(mNetz->mGrafModified != 0, c.pattern != c.wantPattern || c.color != c.wantColor);
    }

    // With a table the record is written back.
    OpenPaintTable({{"PATTERN", 'N', 2, 0}, {"COLORNO", 'N', 2, 0}}, 1);
    obj->mAttribs.SetFillPattern(8);
    obj->SetColorNo(1);
    obj->ChangeAttrib(301);
    obj->ChangeAttrib(303);
    EXPECT_EQ(Column(0, "PATTERN"), "1");
    EXPECT_EQ(Column(0, "COLORNO"), "1");
}

TEST_F(BasicPaintObjTest, WidthBitsThreeGiveAOnePointPen)
{
    // One point is four device units at this scale.
    gOutputScale = 4.0f * 72.0f / 25.4f;
    CBasicPaintObj* obj = NewRect();
    const std::pair<int, int> widths[] = {{0, 0}, {1, 0}, {2, 4}, {3, 4}, {4, 8}, {31, 60}};
    for (auto [bits, pen] : widths) {
        obj->mAttribs.SetLineWidthCode(bits);
        EXPECT_EQ(obj->LineWidth(), pen) << bits;
    }
    obj->mAttribs.SetLineWidthCode(3);
    obj->mAttribs.SetFillPattern(0);
    TakeDrawRecord();
    obj->SetupDrawTools();
    const std::vector<std::string> rec = TakeDrawRecord();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "HcDevSetPenWidth 4"), rec.end());
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back().rfind("SetDrawBrush 1 ", 0), 0u) << rec.back();
}

TEST(LineTypeText, TextsAndBytes)
{
    char bytes[12];
    TextToLineType("24,2,3,2", bytes, 12);
    EXPECT_EQ(std::string(bytes, 5), std::string("\x18\x02\x03\x02\0", 5));
    TextToLineType(" 8 ; x 200", bytes, 12);
    EXPECT_EQ(std::string(bytes, 4), std::string("\x08\0\xc8\0", 4));
    TextToLineType("1,2,3,4,5,6,7,8,9,10,11,12,13", bytes, 12);
    EXPECT_EQ(bytes[11], 12);
    char text[64];
    EXPECT_STREQ(LineTypeToText(bytes, 12, text), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
    EXPECT_STREQ(LineTypeToText("\xc8\x01", 12, text), "200, 1");
}

} // namespace
