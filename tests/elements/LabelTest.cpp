// Labels over a hand-made manager: the text limit, the extra text, the
// rotated rectangle, the size command, the graphic-file record in every
// layout (bytes checked with python3 struct), the table record read back by
// python3-dbfread, the copy buffer, the DXF dot and dialog 510.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/elements/KyxLbl.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/FontChooser.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kLabels = 18;
constexpr uint16_t kDxfLabels = 31;
constexpr uint32_t kDxfChild = 0x8;

class LabelTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{2, 2, 0, 0, 1, 0};
        mSavedWin = gApplWin.WinRect;
        gApplWin.WinRect.Set(-1000, -1000, 1000, 1000, GSS);
        Make(kLabels, "LABEL", 1018);
        TakeDrawRecord();
    }

    void TearDown() override
    {
        if (mDlg != NULL_WIN && xvt_vobj_is_valid(mDlg))
            xvt_vobj_destroy(mDlg);
        if (mApp)
            xvt_app_destroy();
        gTraceLevel = mSavedTraceLevel;
        SetFontChoiceScript(nullptr);
        gApplWin.WinRect = mSavedWin;
        gWorldView = CViewTransform{};
        ReleaseArrays();
        if (mTable)
            mTable->Close();
        TablesFixture::TearDown();
    }

    CLblObj* NewLabel(uint16_t typ = kLabels)
    {
        auto* lbl = dynamic_cast<CLblObj*>(Arr(typ).AddObj(MakeElement(1018, &Arr(typ))));
        EXPECT_EQ(lbl->Activate(), 0);
        return lbl;
    }

    // Writes lbl with version v to a file and reads it into a new label.
    CLblObj* RoundTrip(CLblObj* lbl, const char* version, std::string* bytes = nullptr)
    {
        const std::string path = (mScratch.path() / "L.BIN").string();
        const int32_t v = VersionStrToInt(version);
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(lbl->ReadWrite(1, file, v), 0) << version;
        }
        if (bytes)
            *bytes = Bytes(path);
        auto* back = dynamic_cast<CLblObj*>(Arr(kLabels).AddObj(MakeElement(1018, &Arr(kLabels))));
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        EXPECT_EQ(back->ReadWrite(0, file, v), 0) << version;
        return back;
    }

    void Send(int id, int scroll = 0)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        ev.v.ctl.ci.v.scroll.what = short(scroll);
        xvt_win_dispatch_event(mDlg, &ev);
    }
    WINDOW Ctl(int id) { return xvt_win_get_ctl(mDlg, id); }
    std::string CtlText(int id)
    {
        char buf[512] = {};
        xvt_vobj_get_title(Ctl(id), buf, sizeof buf);
        return buf;
    }
    void OpenDialog(CLblObj* lbl)
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        mDlg = CreateResDlg(
            510, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(lbl));
        ASSERT_NE(NULL_WIN, mDlg);
    }

    CWRect mSavedWin;
    std::unique_ptr<CKyxDbObj> mTable;
    WINDOW mDlg = NULL_WIN;
    bool mApp = false;
    int mSavedTraceLevel = gTraceLevel;
};

TEST_F(LabelTest, ANewLabelAndItsTexts)
{
    CLblObj* lbl = NewLabel();
    EXPECT_FLOAT_EQ(lbl->mSize, 7.0f); // 14 pixels at 2 pixels per unit
    EXPECT_EQ(lbl->ColorNo(), 1);
    EXPECT_EQ(lbl->Align(), 1);
    EXPECT_STREQ(lbl->Text(), GetStr1(1361));

    const std::string long300(300, 'a');
    lbl->SetText(long300.c_str());
    EXPECT_EQ(std::string(lbl->Text()), long300.substr(0, 254));
    lbl->SetText(nullptr);
    EXPECT_STREQ(lbl->Text(), "");

    char out[64];
    lbl->SetText("abcdefghijklmnopqrstu"); // 21 characters
    EXPECT_STREQ(lbl->ExtraText(out), "abcdefghijklmnopqrst...");
    lbl->SetText("abcdefghijklmnopqrst");
    EXPECT_STREQ(lbl->ExtraText(out), "abcdefghijklmnopqrst");

    // Without an own font the default one is given after the assertion.
    EXPECT_STREQ(lbl->LogFont().faceName, DefaultLabelFont().faceName);
    EXPECT_GT(Count(Trace(), "mpLogFont"), 0);
}

TEST_F(LabelTest, RotationsAreNormalisedForTheRectangle)
{
    CLblObj* lbl = NewLabel();
    lbl->SetText("Hallo");
    lbl->mPos.SetDev(100.0, 100.0);
    float a[4];
    float b[4];
    lbl->mRotation = 135;
    lbl->DropRect();
    lbl->CalcRect(a);
    lbl->mRotation = -45;
    lbl->DropRect();
    lbl->CalcRect(b);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(a[k], b[k]) << k;
    // -45 degrees: the text runs down to the right from the position.
    EXPECT_LT(b[1], 100.0f);
    EXPECT_FLOAT_EQ(b[0], 100.0f);

    // Unrotated and centred: the rectangle is centred on the position.
    lbl->mRotation = 0;
    lbl->SetAlign(2);
    lbl->DropRect();
    lbl->CalcRect(a);
    EXPECT_NEAR((a[0] + a[2]) / 2, 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(a[1], 100.0f);
}

// With its line to a linked object the label's redraw rectangle takes in
// the linked object's rectangle; without the line only its own text's.
TEST_F(LabelTest, RedrawRectTakesInTheLinkedObjectWithTheLine)
{
    CLblObj* lbl = NewLabel();
    lbl->SetText("A");
    lbl->mPos.SetDev(100.0, 100.0);
    CLblObj* other = NewLabel();
    other->SetText("B");
    other->mPos.SetDev(-300.0, -200.0);
    lbl->mLink.Set(kLabels, 2, "OTHER");
    ASSERT_EQ(lbl->mLink.Obj(), other);
    float own[4];
    float theirs[4];
    float r[4];
    lbl->CalcRect(own);
    other->CalcRect(theirs);
    lbl->RedrawRect(r);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(r[k], own[k]) << k;
    lbl->mLblFlags |= 1u << 11;
    lbl->RedrawRect(r);
    EXPECT_FLOAT_EQ(r[0], theirs[0]);
    EXPECT_FLOAT_EQ(r[1], theirs[1]);
    EXPECT_FLOAT_EQ(r[2], own[2]);
    EXPECT_FLOAT_EQ(r[3], own[3]);
}

// The text colour: the label's colour number, the layer's colour when the
// layer carries its own, grey while inactive.
TEST_F(LabelTest, TextColourFromTheLayerWhenItCarriesItsOwn)
{
    CLblObj* lbl = NewLabel();
    lbl->SetColorNo(2);
    const auto colour = [&] {
        TakeDrawRecord();
        lbl->SetupFont(0);
        int values[9] = {};
        float dir[2] = {};
        for (const std::string& line : TakeDrawRecord())
            std::sscanf(line.c_str(), "DrwTxSetFontGrafWinEx %d %d %g %g %d %d", &values[0], &values[1], &dir[0],
                        &dir[1], &values[4], &values[5]);
        return values[5];
    };
    EXPECT_EQ(colour(), GetColorXvtIndex(2));
    lbl->mLayerWord = (lbl->mLayerWord & ~LAYER_COLORBITS) | LAYER_FIXEDCOLOR | 5;
    EXPECT_EQ(colour(), 5);
    lbl->mLayerWord &= ~LAYER_AKTIV;
    EXPECT_EQ(colour(), 8);
}

// A label linked to a field of another label's record: %3, %1 and %2 give
// the field's name, its trimmed value and unit with the rest kept; without
// placeholders the line "name: valueunit" follows the text after one blank
// or stands alone for a blank text.
TEST_F(LabelTest, DisplayTextShowsTheLinkedFieldsValue)
{
    const std::string path = MakeTable("LABEL.DBF", {{"TEXT", 'C', 254, 0}}, {{"first"}, {"  Wert 2  "}});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Arr(kLabels).mDB = mTable.get();
    Arr(kLabels).mInMem = 1;
    CLblObj* lbl = NewLabel();
    NewLabel();
    lbl->mLink.Set(kLabels, 2, "SECOND");
    lbl->mLink.mFld = CFldRef("TEXT");
    char buf[256] = {};
    const std::string name = lbl->mLink.FldName(buf);
    const OneObjFld* fld = lbl->mLink.FldDesc();
    ASSERT_NE(fld, nullptr);
    const std::string unit(fld->Unit, strnlen(fld->Unit, sizeof fld->Unit));
    struct Case {
        const char* text;
        std::string shown;
    } cases[] = {
        {"<%3> = %1 %2!", "<" + name + "> = Wert 2 " + unit + "!"},
        {"", name + ": Wert 2" + unit},
        {"Druck", "Druck " + name + ": Wert 2" + unit},
    };
    for (const Case& c : cases) {
        lbl->SetText(c.text);
        EXPECT_EQ(lbl->DisplayText(), c.shown) << c.text;
    }
}

TEST_F(LabelTest, TheSizeCommandTenTimes)
{
    CLblObj* lbl = NewLabel();
    const float start = lbl->mSize;
    for (int k = 0; k < 10; ++k)
        lbl->ChangeAttrib(301);
    EXPECT_NEAR(lbl->mSize / start, std::pow(1.098901, 10), 1e-5);
    lbl->ChangeAttrib(302);
    EXPECT_NEAR(lbl->mSize / start, std::pow(1.098901, 10) * 0.91, 1e-5);
    // Colours stop at the ends of the table.
    for (int k = 0; k < 20; ++k)
        lbl->ChangeAttrib(303);
    EXPECT_EQ(lbl->ColorNo(), 15);
    for (int k = 0; k < 20; ++k)
        lbl->ChangeAttrib(304);
    EXPECT_EQ(lbl->ColorNo(), 0);
    lbl->ChangeAttrib(43);
    EXPECT_EQ(lbl->mRotation, 10);
    lbl->ChangeAttrib(306);
    EXPECT_EQ(lbl->IsTechnical(), 1);
    lbl->ChangeAttrib(307);
    EXPECT_EQ(lbl->Bold(), 1);
}

TEST_F(LabelTest, GraphicFileRecordsRoundTripInEveryLayout)
{
    gTraceLevel = 2;
    CLblObj* lbl = NewLabel();
    lbl->mPos.SetWorld(12.5, -3.25);
    lbl->SetText("Pumpe \xc4u\xdf"); // code page 1252 text
    lbl->SetColorNo(5);
    lbl->SetBold(1);
    lbl->mLblFlags |= 1;
    lbl->mSize = 2.5f;
    lbl->mRotation = 30;
    // Before 1.4 no rotation; before 1.3 no bold, before 1.2 no technical
    // style.
    const struct {
        const char* version;
        bool rotationKept;
        int technical;
        int bold;
    } cases[] = {{"3.1", true, 1, 1}, {"3.0", true, 1, 1}, {"2.4", true, 1, 1}, {"2.3", true, 1, 1},
                 {"1.3", false, 1, 1}, {"1.2", false, 1, 0}, {"1.1", false, 0, 0}};
    for (const auto& c : cases) {
        CLblObj* back = RoundTrip(lbl, c.version);
        EXPECT_STREQ(back->Text(), lbl->Text()) << c.version;
        EXPECT_EQ(back->ColorNo(), 5) << c.version;
        EXPECT_FLOAT_EQ(back->mSize, 2.5f) << c.version;
        EXPECT_NEAR(back->mPos.WorldX(), 12.5, 1e-6) << c.version;
        EXPECT_NEAR(back->mPos.WorldY(), -3.25, 1e-6) << c.version;
        EXPECT_EQ(back->IsTechnical(), c.technical) << c.version;
        EXPECT_EQ(back->Bold(), c.bold) << c.version;
        EXPECT_EQ(back->mRotation, c.rotationKept ? 30 : 0) << c.version;
        EXPECT_EQ(back->HasOwnFont(), 0) << c.version;
    }
    // An own font travels from 1.4 on; from 3.0 only with its flag.
    LogFontRec font;
    font.height = -20;
    font.weight = 700;
    std::strcpy(font.faceName, "Courier New");
    lbl->SetLogFont(&font);
    lbl->mLblFlags |= 1u << 5;
    for (const char* v : {"3.1", "2.4"}) {
        CLblObj* back = RoundTrip(lbl, v);
        EXPECT_EQ(back->HasOwnFont(), 1) << v;
        EXPECT_STREQ(back->LogFont().faceName, "Courier New") << v;
        EXPECT_EQ(back->LogFont().weight, 700) << v;
    }
    EXPECT_NE(Count(Trace(), "Label No "), 0);
}

// The bytes of a 3.1 record behind the group-server part, read by python's
// struct: colour, style, bold, size, two doubles, the text length, the
// string record, the font flag and the rotation.
TEST_F(LabelTest, TheRecordsByteLayout)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CLblObj* lbl = NewLabel();
    lbl->mPos.SetWorld(100.0, 200.0);
    lbl->SetText("Abc");
    lbl->SetColorNo(3);
    lbl->mSize = 1.5f;
    lbl->mRotation = -90;
    std::string bytes;
    RoundTrip(lbl, "3.1", &bytes);
    const std::string path = (mScratch.path() / "L.BIN").string();
    const std::string script = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
tail = 2 + 2 + 2 + 4 + 16 + 2 + 1 + 4 + 4 + 1 + 2
c, t, bold, size, x, y, n, plus, ln = struct.unpack_from('<hhhfddhci', b, len(b) - tail)
text = b[len(b) - 3 - ln:len(b) - 3]
own, rot = struct.unpack_from('<Bh', b, len(b) - 3)
align, = struct.unpack_from('<h', b, 0)
print(align, c, t, bold, size, x, y, n, plus.decode(), ln, repr(text), own, rot)
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, path}, out)) << out;
    EXPECT_EQ(out, "1 3 0 0 1.5 100.0 200.0 4 + 4 b'Abc\\x00' 0 -90\n");
}

TEST_F(LabelTest, AnOverlongStoredTextIsCutAndTheNextItemReadInPlace)
{
    // A written 3.0 record whose text item is replaced by one of 3000 bytes.
    CLblObj* lbl = NewLabel();
    lbl->SetText("x");
    lbl->mRotation = 77;
    std::string bytes;
    RoundTrip(lbl, "3.0", &bytes);
    // The record ends: n (i16), '+', i32 length, "x\0", own flag, rotation.
    const size_t textAt = bytes.size() - 3 - 2 - 4 - 1 - 2;
    std::string patched = bytes.substr(0, textAt);
    const int16_t n = 3000;
    patched.append(reinterpret_cast<const char*>(&n), 2);
    patched += '+';
    const int32_t len = 3000;
    patched.append(reinterpret_cast<const char*>(&len), 4);
    patched += std::string(2999, 'y') + '\0';
    patched += bytes.substr(bytes.size() - 3);
    const std::string path = (mScratch.path() / "L.BIN").string();
    WriteBytes(path, patched);
    auto* back = dynamic_cast<CLblObj*>(Arr(kLabels).AddObj(MakeElement(1018, &Arr(kLabels))));
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(back->ReadWrite(0, file, VersionStrToInt("3.0")), 0);
    EXPECT_EQ(back->mRotation, 77);
    EXPECT_EQ(std::string(back->Text()), std::string(254, 'y'));
    EXPECT_GT(Count(Trace(), "i <= MAXBUFFLENGTH"), 0);
}

TEST_F(LabelTest, TableRecordReadBackByDbfread)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string path =
        MakeTable("LABEL.DBF",
                  {{"COLORNO", 'N', 3, 0}, {"BOLD", 'N', 2, 0}, {"USEFACH", 'L', 1, 0}, {"ROTATION", 'N', 5, 0},
                   {"CLIENTLINE", 'L', 1, 0}, {"SIZE", 'N', 10, 3}, {"USEFONT", 'L', 1, 0},
                   {"FONTNAME", 'C', 32, 0}, {"TEXT", 'C', 254, 0}},
                  {{"16", "1", "T", "45", "F", "2.5", "T", "Arial Black", "Stra\xdf" "e"}});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Arr(kLabels).mDB = mTable.get();
    auto* lbl = dynamic_cast<CLblObj*>(Arr(kLabels).AddObj(MakeElement(1018, &Arr(kLabels))));
    mTable->ReadRec(0);
    ASSERT_EQ(lbl->ReadWriteRec(0, mTable.get()), 0);
    EXPECT_EQ(lbl->ColorNo(), 0); // 16 and more read as 0
    EXPECT_EQ(lbl->Bold(), 1);
    EXPECT_EQ(lbl->IsTechnical(), 1);
    EXPECT_EQ(lbl->mRotation, 45);
    EXPECT_FLOAT_EQ(lbl->mSize, 2.5f);
    EXPECT_EQ(lbl->HasOwnFont(), 1);
    EXPECT_STREQ(lbl->LogFont().faceName, "Arial Black");
    EXPECT_STREQ(lbl->Text(), "Stra\xdf" "e");

    lbl->SetColorNo(7);
    lbl->mRotation = -10;
    lbl->SetText("Neu \xe4");
    mTable->ReadRec(0);
    ASSERT_EQ(lbl->ReadWriteRec(1, mTable.get()), 0);
    ASSERT_EQ(mTable->Flush() >= 0, true);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import sys, dbfread\n"
                                      "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
                                      "    print(r['COLORNO'], r['ROTATION'], r['FONTNAME'], r['TEXT'])\n",
                                      path},
                                     out))
        << out;
    EXPECT_EQ(out, "7 -10 Arial Black Neu \xc3\xa4\n");
}

TEST_F(LabelTest, CopyBufferCarriesTextAndFontAsOwnCopies)
{
    CLblObj* lbl = NewLabel();
    lbl->SetText("Kopie");
    const unsigned image = std::max(unsigned(Arr(kLabels).Size()), lbl->GetCopySize() - 6);
    EXPECT_EQ(lbl->GetCopySize(), image + 6);
    LogFontRec font;
    std::strcpy(font.faceName, "Verdana");
    font.height = -11;
    lbl->SetLogFont(&font);
    lbl->mLblFlags |= 1u << 5;
    EXPECT_EQ(lbl->GetCopySize(), image + 6 + 60);

    std::vector<char> small(lbl->GetCopySize() - 1);
    EXPECT_EQ(lbl->SaveToBuffer(small.data(), unsigned(small.size())), -1);
    EXPECT_GT(Count(Trace(), "GetCopySize() <= MaxSize"), 0);

    std::vector<char> buf(lbl->GetCopySize());
    ASSERT_EQ(lbl->SaveToBuffer(buf.data(), unsigned(buf.size())), 0);
    auto* copy = dynamic_cast<CLblObj*>(Arr(kLabels).AddObj(MakeElement(1018, &Arr(kLabels))));
    ASSERT_EQ(copy->LoadFromBuffer(buf.data(), unsigned(buf.size())), 0);
    EXPECT_STREQ(copy->Text(), "Kopie");
    EXPECT_NE(copy->Text(), lbl->Text());
    EXPECT_STREQ(copy->LogFont().faceName, "Verdana");
    EXPECT_EQ(copy->LogFont().height, -11);
    EXPECT_EQ(copy->ColorNo(), lbl->ColorNo());
    EXPECT_FLOAT_EQ(copy->mSize, lbl->mSize);
}

TEST_F(LabelTest, ATinyLabelOfADxfPictureIsADot)
{
    Make(kDxfLabels, "DXFLABEL", 1018, kDxfChild);
    CLblObj* lbl = NewLabel(kDxfLabels);
    lbl->mSize = 0.5f; // one pixel at 2 pixels per unit
    lbl->mPos.SetDev(10.0, 20.0);
    TakeDrawRecord();
    lbl->DrawShape(0);
    const std::vector<std::string> rec = TakeDrawRecord();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].rfind("HcDevDrawDot", 0), 0u) << rec[0];
}

TEST_F(LabelTest, DialogStatesAndValues)
{
    CLblObj* lbl = NewLabel();
    lbl->mSize = 2.0f;
    SetLblDlgCancelled(0);
    OpenDialog(lbl);
    ASSERT_FALSE(HasFatalFailure());
    // Without a link: 241 shows, the link controls hide.
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(241)));
    for (int id : {141, 150, 23})
        EXPECT_FALSE(xvt_vobj_is_visible(Ctl(id))) << id;
    // The technical style disables bold and the font choice.
    Send(17);
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(19)));
    Send(15);
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(14)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(19)));
    Send(15);
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(14)));
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(19)));

    // A chosen weight of 600 checks bold and the face name shows.
    SetFontChoiceScript([](const char*, LogFontRec& f) {
        f.weight = 600;
        std::strcpy(f.faceName, "Georgia");
        return 1;
    });
    Send(19);
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(14)));
    EXPECT_EQ(CtlText(18), "Georgia");

    // Spin 311 steps by 0.005 without metres, by 5 with them.
    xvt_vobj_set_title(Ctl(11), "2");
    Send(311, 1);
    EXPECT_EQ(std::atof(CtlText(11).c_str()), 2.005);
    mNetz->mLengthInMetres = 1;
    xvt_vobj_set_title(Ctl(11), "10");
    Send(311, 1);
    EXPECT_EQ(std::atof(CtlText(11).c_str()), 15.0);

    // OK takes the values; a decimal comma is read as the point.
    xvt_vobj_set_title(Ctl(11), "2,5");
    xvt_vobj_set_title(Ctl(10), "Neuer Text");
    xvt_vobj_set_title(Ctl(12), "15");
    Send(1);
    mDlg = NULL_WIN;
    EXPECT_FLOAT_EQ(lbl->mSize, 2.5f);
    EXPECT_STREQ(lbl->Text(), "Neuer Text");
    EXPECT_EQ(lbl->mRotation, 15);
    EXPECT_EQ(lbl->Bold(), 1);
    EXPECT_EQ(lbl->HasOwnFont(), 1);
    EXPECT_STREQ(lbl->LogFont().faceName, "Georgia");
    EXPECT_EQ(LblDlgCancelled(), 0);
}

TEST_F(LabelTest, CancellingTheDialogSetsTheCancelFlag)
{
    CLblObj* lbl = NewLabel();
    SetLblDlgCancelled(0);
    OpenDialog(lbl);
    ASSERT_FALSE(HasFatalFailure());
    xvt_vobj_set_title(Ctl(10), "weg");
    Send(2);
    mDlg = NULL_WIN;
    EXPECT_EQ(LblDlgCancelled(), 1);
    EXPECT_STREQ(lbl->Text(), GetStr1(1361));
}

TEST_F(LabelTest, WithoutTheLabelTextStyleNoLabelIsPlaced)
{
    const VectorFontPtr saved = gApplSetup.VfLbl;
    const std::string path = MakeTable("LABEL.DBF", {{"TEXT", 'C', 254, 0}}, {});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Arr(kLabels).mDB = mTable.get();

    // A new label sets the label stroke font to its own size.
    gApplSetup.VfLbl = std::make_shared<VectorFont>();
    gApplSetup.VfLbl->Size = 3.0f;
    CLblObj* lbl = NewLabel();
    EXPECT_FLOAT_EQ(gApplSetup.VfLbl->Size, 60.0f);

    // Without it the label is refused with text 1690 and no record is left.
    gApplSetup.VfLbl.reset();
    const CWorldPoint pos;
    EXPECT_EQ(lbl->NewMouseMove(&pos), -1);
    EXPECT_GT(Count(Trace(), GetStr1(1690)), 0);
    EXPECT_EQ(mTable->RecCount(), 0);
    gApplSetup.VfLbl = saved;
}

} // namespace
