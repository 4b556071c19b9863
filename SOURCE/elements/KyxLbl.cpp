// Labels: the text and own font each label owns, the text as shown with
// its link to a field of another object resolved, the font set-up, the
// rotated text rectangle, visibility, drawing, placing a new label and the
// keyboard commands that change colour, size, rotation and style.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/VectorFont.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/elements/KyxLbl.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXLBL";
// The longest text a label keeps, and the longest shown text.
constexpr size_t kMaxText = 254;
constexpr size_t kMaxShown = 2047;
// The text of a new label; a label type without its text style.
constexpr int kTxtNewLabel = 1361;
constexpr int kTxtNoTextStyle = 1690;
// The size of a new label in pixels.
constexpr double kNewLabelPixels = 14.0;
// The angle factor of the rotation.
constexpr double kPi = 3.1415925;
// The shown characters of the extra text.
constexpr size_t kExtraChars = 20;
// The manager of the second DXF picture's children.
constexpr uint16_t kDxfChildMngr = 30;
// Bit 11: the line to the linked object.
constexpr uint32_t kClientLine = 1u << 11;

void ReplaceAll(std::string& s, const std::string& what, const std::string& by)
{
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + by.size()))
        s.replace(p, what.size(), by);
}

// Width and height of the text at pixel height h: the kit's measure on
// the drawing window, else 0.6 h per character; the widest line and the
// line height.
void MeasureText(const std::string& text, int h, double* w, double* hh)
{
    *w = 0;
    *hh = h;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        double lw = 0.6 * h * double(line.size());
        if (gDrawWin != NULL_WIN)
            lw = xvt_dwin_get_text_width(gDrawWin, line.c_str(), int(line.size()));
        *w = std::max(*w, lw);
        start = end + 1;
    }
}

double ViewScale()
{
    return gWorldView.Scalx != 0 ? std::fabs(gWorldView.Scalx) : 1.0;
}

// 1 when the label belongs to a DXF picture.
// The linked field of the linked record as the table editor shows it;
// "???" when the linked type has no table or lacks the record.
std::string LinkedValue(CClientIDEx& link)
{
    CDbHandle db;
    link.TargetDB(db);
    const int32_t rec = link.mTyp == GENMNGR ? 0 : link.mArrNo - 1;
    if (!db.Valid() || rec < 0 || rec >= db->RecCount() || db->ReadRec(rec) < 0)
        return "???";
    char buf[256] = {};
    return TrimBlanks(FormatFldDisplayText(db.DB(), link.mFld.GetFldNo(link.mTyp), buf));
}

int IsDxfLabel(CLblObj& lbl)
{
    return lbl.GroupTyp() != 0 && IsDxfPictManager(lbl.GroupTyp());
}

} // namespace

const LogFontRec& DefaultLabelFont()
{
    static const LogFontRec font = [] {
        LogFontRec f;
        f.height = -14;
        f.weight = 400;
        std::strcpy(f.faceName, "Arial");
        return f;
    }();
    return font;
}

void CLblObj::SetText(const char* tx)
{
    mTextBuff.reset();
    if (!tx)
        return;
    const size_t n = std::min(std::strlen(tx), kMaxText);
    mTextBuff = std::make_unique<char[]>(n + 1);
    std::memcpy(mTextBuff.get(), tx, n);
    mTextBuff[n] = '\0';
}

void CLblObj::SetLogFont(const LogFontRec* font)
{
    if (!font) {
        AssertFailed("New", kSrc, __LINE__);
        return;
    }
    mpLogFont = std::make_unique<LogFontRec>(*font);
}

const LogFontRec& CLblObj::LogFont()
{
    if (!mpLogFont) {
        AssertFailed("mpLogFont", kSrc, __LINE__);
        return DefaultLabelFont();
    }
    return *mpLogFont;
}

std::string CLblObj::DisplayText()
{
    if (!mLink.IsValid(nullptr, 1))
        return Text();
    const std::string value = LinkedValue(mLink);
    std::string unit;
    if (const OneObjFld* fld = mLink.FldDesc())
        unit.assign(fld->Unit, strnlen(fld->Unit, sizeof fld->Unit));
    char nameBuf[256] = {};
    const char* name = mLink.FldName(nameBuf);
    const std::string fieldName = name ? name : "";
    std::string text = std::string(Text()).substr(0, kMaxShown);
    const bool placeholders = text.find("%1") != std::string::npos || text.find("%2") != std::string::npos ||
                              text.find("%3") != std::string::npos || text.find("%4") != std::string::npos;
    if (placeholders) {
        char desc[256] = {};
        mLink.Description(desc, sizeof desc);
        ReplaceAll(text, "%1", value);
        ReplaceAll(text, "%2", unit);
        ReplaceAll(text, "%3", fieldName);
        ReplaceAll(text, "%4", desc);
    } else {
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            text += ' ';
        text += fieldName + ": " + value + unit;
    }
    return text.substr(0, kMaxShown);
}

const char* CLblObj::ExtraText(char* out)
{
    std::string shown = DisplayText();
    if (shown.size() > kExtraChars)
        shown = shown.substr(0, kExtraChars) + "...";
    std::strcpy(out, shown.c_str());
    return out;
}

int CLblObj::Activate()
{
    mSize = float(kNewLabelPixels / ViewScale());
    SetColorNo(1);
    SetAlign(1);
    char text[256] = {};
    SetText(LoadResString(kTxtNewLabel, text, sizeof text));
    // Labels measure and draw with the label stroke font at its own size.
    if (gApplSetup.VfLbl)
        SetVectorFontSize(gApplSetup.VfLbl.get(), 1.0);
    DropRect();
    return CGroupSrvr::Activate();
}

void CLblObj::SetupFont(int erase)
{
    float c = 1.0f;
    float s = 0.0f;
    if (mRotation != 0) {
        c = float(std::cos(mRotation * kPi / 180.0));
        s = float(std::sin(mRotation * kPi / 180.0));
    }
    int h = DevInt(double(mSize) * ViewScale());
    int color = 0;
    if (erase)
        color = gColors.PictBg;
    else if (IsInactive() || (gPicMngrOptions.PictsGreyOnWhite && IsDxfLabel(*this)))
        color = gModes.OptnPreview ? 9 : 8;
    else if (mLayerWord & LAYER_FIXEDCOLOR)
        color = int(mLayerWord & LAYER_COLORBITS);
    else
        color = GetColorXvtIndex(ColorNo());
    int bold = 0;
    if (IsTechnical()) {
        // Technical labels are no higher than the value texts of objects.
        h = std::min(h, int(gSize.LineHeight));
    } else {
        bold = Bold();
    }
    if (Align() < 1 || Align() > 3)
        SetAlign(1);
    if (const CDrawAttribs* attr = DrawAttribs(); attr && attr->TextSizeValue())
        h = attr->TextIsScale() ? h * attr->TextSizeValue() / 100 : attr->TextSizeValue();
    DrwTxSetFontGrafWinEx(gDrawWin, h, 0, c, s, Align(), color, bold, 0, 0);
}

float* CLblObj::CalcRect(float* out)
{
    const double scale = ViewScale();
    if (mRect[0] != 0 && mRect[1] != 0 && std::fabs((mRect[3] - mRect[1]) / scale - mSize) < 0.4 * mSize) {
        std::copy(mRect, mRect + 4, out);
        return out;
    }
    const std::string text = DisplayText();
    double w = 0;
    double hh = 0;
    MeasureText(text, DevInt(double(mSize) * scale), &w, &hh);
    int r = mRotation;
    while (r > 90)
        r -= 180;
    while (r < -89)
        r += 180;
    const double c = std::cos(r * kPi / 180.0);
    const double s = std::sin(r * kPi / 180.0);
    const double W = std::fabs(s * hh) + w * c;
    const double H = std::fabs(s * w) + hh * c;
    const double dx = r > 0 ? s * hh : 0.0;
    const double dy = r < 0 ? std::fabs(s) * w : 0.0;
    double x1 = mPos.x - dx;
    double y1 = mPos.y - dy;
    if (Align() == 2) {
        x1 -= W * c / 2;
        y1 -= W * s / 2;
    }
    mRect[0] = float(x1);
    mRect[1] = float(y1);
    mRect[2] = float(x1 + W);
    mRect[3] = float(y1 + H);
    std::copy(mRect, mRect + 4, out);
    return out;
}

float* CLblObj::RedrawRect(float* out)
{
    CalcRect(out);
    if (!(mLblFlags & kClientLine) || !mLink.IsValid(nullptr, 1) || !mLink.HasObj())
        return out;
    float linked[4] = {};
    mLink.ObjRect(linked);
    out[0] = std::min(out[0], std::min(linked[0], linked[2]));
    out[1] = std::min(out[1], std::min(linked[1], linked[3]));
    out[2] = std::max(out[2], std::max(linked[0], linked[2]));
    out[3] = std::max(out[3], std::max(linked[1], linked[3]));
    return out;
}

int CLblObj::IsInView()
{
    const double h = mSize * ViewScale();
    DblRect view;
    gApplWin.WinRect.GetDblRect(&view);
    const bool inside = IsVisible() && h >= 1 && mPos.x <= view.x2 && mPos.y <= view.y2 &&
                        mPos.x + 30 * h >= view.x1 && mPos.y + h >= view.y1;
    if (!inside) {
        SetShown(0);
        return 0;
    }
    if (Manager() && Manager()->mMngrIndex == kDxfChildMngr) {
        CGraficObjwDB* pict = GroupObj();
        const int shown = pict ? pict->IsShown() : 0;
        SetShown(shown);
        return shown;
    }
    return CGroupSrvr::IsInView();
}

int CLblObj::DrawShape(int erase)
{
    const double h = ViewScale() * mSize;
    if (h < 2 && IsDxfLabel(*this))
        return HcDevDrawDot(NULL_WIN, mPos.IntX(), mPos.IntY());
    SetupFont(erase);
    const std::string text = DisplayText();
    double x = mPos.x;
    DblRect view;
    gApplWin.WinRect.GetDblRect(&view);
    size_t first = 0;
    double lastWidth = 0;
    while (view.x1 > x) {
        if (first >= text.size()) {
            DrwTxResetScale();
            return 0;
        }
        double w = 0;
        double hh = 0;
        MeasureText(text.substr(first, 1), int(h), &w, &hh);
        x += w;
        lastWidth = w;
        ++first;
    }
    if (first > 0) {
        --first;
        x -= lastWidth;
    }
    const int result = HcDevDrawText(NULL_WIN, int(x), mPos.IntY(), Align() == 2 ? 2 : 1, text.substr(first).c_str());
    DrwTxResetScale();
    if ((mLblFlags & kClientLine) && mLink.IsValid(nullptr, 1))
        mLink.DrawLink(this, GetColorXvtIndex(ColorNo()), 0);
    return result;
}

int CLblObj::NewMouseMove(const CWorldPoint* pos)
{
    // Without the label text style (the label stroke font) a label can be
    // neither measured nor drawn. This is checked before the record is
    // appended so that a refused label leaves no record behind.
    if (!gApplSetup.VfLbl) {
        MessageDlogTxt(kTxtNoTextStyle);
        return -1;
    }
    const int table = HasDB();
    if (table && InitNewRec() != 0)
        return -1;
    CFreeMoveObj::NewMouseMove(pos);
    if (table && StorePos(1) != 0)
        return -1;
    SetLblDlgCancelled(0);
    OpenEditDlg();
    const bool keep = Text()[0] != '\0' && !LblDlgCancelled();
    if (table && !keep)
        Delete();
    return table || keep ? 0 : -1;
}

int CLblObj::IsDegenerate()
{
    return mPos.WorldX() == 0 && mPos.WorldY() == 0 ? 1 : 0;
}

void CLblObj::ChangeAttrib(int command)
{
    int color = ColorNo() + 1;
    int rotation = mRotation;
    float size = mSize;
    int technical = IsTechnical();
    int bold = Bold();
    switch (command) {
    case 303:
        color = std::min(color + 1, 16);
        break;
    case 304:
        color = std::max(color - 1, 1);
        break;
    case 43:
        rotation += 10;
        break;
    case 45:
        rotation -= 10;
        break;
    case 301:
        size = float(size * 1.098901);
        break;
    case 302:
        size = float(size * 0.91);
        break;
    case 305:
    case 306:
        technical = command == 306 ? 1 : 0;
        break;
    case 307:
    case 308:
        bold = command == 307 ? 1 : 0;
        break;
    default:
        break;
    }
    const bool changed = color != ColorNo() + 1 || rotation != mRotation || size != mSize ||
                         technical != IsTechnical() || bold != Bold();
    if (changed) {
        Draw(1, 0);
        DropRect();
        SetColorNo(color - 1);
        mRotation = int16_t(rotation);
        mSize = size;
        mLblFlags = (mLblFlags & ~1u) | uint32_t(technical);
        SetBold(bold);
        if (HasDB()) {
            if (UpdateRec(1) != 0 || FlushRec() < 0)
                CurLogPrintf(LOG_ERROR, "%s %d: the label's record could not be written.\n",
                             Manager() ? Manager()->Name() : "", int(ArrNo()));
            EdiRecordChanged(MngrIndex(), RecNo());
        } else {
            SetModified();
        }
    }
    Draw(0, 0);
}

int CLblObj::Move(const CWorldPoint& off)
{
    DropRect();
    return CGroupSrvr::Move(off);
}

CWorldPoint* CLblObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    // In a scaling the y factor scales the text; the similarity modes keep
    // the size.
    if (t.mMode == 0 && t.mB != 0)
        mSize = float(mSize * std::fabs(t.mB));
    DropRect();
    return CGroupSrvr::TransformPos(out, t);
}
