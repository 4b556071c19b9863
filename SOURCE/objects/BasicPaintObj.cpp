// Paint objects: drawing objects with their own colour, fill pattern, line
// width and user line type. Their values in the graphic file and in the
// table record, the pen and brush they draw with, the colour and pattern
// commands, and the values a new object starts with.
#include "SOURCE/objects/BasicPaintObj.h"
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/dialogs/LineTypeText.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cmath>
#include <cstring>

PaintDefaults gPaintDefaults;

namespace {

constexpr const char* kLabel = "CBasicPaintObj";
constexpr int kPatternCount = 8;
constexpr uint32_t kUseLineType = 1;
constexpr uint32_t kClosed = 2;

int Transfer16(int write, int16_t* value, CBinFile& file)
{
    return ReadWriteDataSwap(write, value, sizeof *value, 1, file, kLabel, 1) == 1 ? 1 : 0;
}

// Reads or writes an int column; a column the table lacks changes nothing.
void IntColumn(int write, CDbObj& db, CFldRef& ref, int* value)
{
    if (db.CheckFldRef(ref) > 0)
        db.ReadWriteIntFld(write, ref, value);
}

int IsDxfChild(CCoreGraficObj* obj)
{
    const CElementDesc* desc = obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && desc->IsDxfChild() ? 1 : 0;
}

void SetFlag(uint32_t& flags, uint32_t bit, int on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

} // namespace

int CBasicPaintObj::IsFilled()
{
    const int pattern = FillPattern();
    return pattern != 0 && pattern != 1 ? 1 : 0;
}

void CBasicPaintObj::SetLineType(const char* type)
{
    std::memcpy(mLineType, type, sizeof mLineType);
    if (mLineType[0] != 0)
        mPaintFlags |= kUseLineType;
}

int CBasicPaintObj::Activate()
{
    std::memcpy(mLineType, gOptnGraf.LineTypes[0], sizeof mLineType);
    SetColorNo(2);
    mAttribs.SetFillPattern(1);
    if (!IsDxfChild(this)) {
        gGraphxState.HiLiteObj.Mngr = int16_t(MngrIndex());
        gGraphxState.HiLiteObj.ObjNo = ArrNo();
        if (gPaintDefaults.IsSet) {
            mAttribs = gPaintDefaults.Attribs;
            SetFlag(mPaintFlags, kUseLineType, gPaintDefaults.UseLineType);
            std::memcpy(mLineType, gPaintDefaults.LineType, sizeof mLineType);
        }
    }
    return CGroupSrvr::Activate();
}

int CBasicPaintObj::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    int result = 0;
    if (VersionAtLeast(fileVersion, "3.0")) {
        int16_t pattern = int16_t(mAttribs.FillPattern());
        int16_t color = int16_t(ColorNo() - 1);
        if (!Transfer16(write, &pattern, file) || !Transfer16(write, &color, file))
            return -1;
        if (!write) {
            mAttribs.SetFillPattern(pattern);
            SetColorNo(color + 1);
        }
        result = CGroupSrvr::ReadWrite(write, file, fileVersion);
        if (result != 0)
            return result;
    }
    if (!VersionAtLeast(fileVersion, "2.1")) {
        if (!write)
            std::memcpy(mLineType, gOptnGraf.LineTypes[0], sizeof mLineType);
        return result;
    }
    int16_t width = int16_t(LineWidthBits());
    int16_t useType = int16_t(UseLineType());
    int16_t closed = int16_t(IsClosed());
    if (!Transfer16(write, &width, file) || !Transfer16(write, &useType, file) || !Transfer16(write, &closed, file))
        return -1;
    if (!write) {
        mAttribs.SetLineWidthCode(width);
        SetFlag(mPaintFlags, kUseLineType, useType);
        SetFlag(mPaintFlags, kClosed, closed);
        // A short line type leaves no bytes of the one set at activation.
        std::memset(mLineType, 0, sizeof mLineType);
    }
    const size_t typeBytes = VersionAtLeast(fileVersion, "3.3") ? sizeof mLineType : 4;
    if (ReadWriteData(write, mLineType, 1, typeBytes, file, kLabel) != typeBytes)
        return -1;
    return result;
}

int CBasicPaintObj::ReadWriteRec(int write, CDbObj* db)
{
    CFldMap* map = db && Manager() ? Manager()->mFldMap.get() : nullptr;
    if (HasPaintAttrs() && map) {
        int pattern = mAttribs.FillPattern();
        int color = ColorNo() - 1;
        int width = LineWidthBits();
        int closed = IsClosed();
        int useType = UseLineType();
        IntColumn(write, *db, (*map)[CFldMap::kPattern], &pattern);
        IntColumn(write, *db, (*map)[CFldMap::kColorNo], &color);
        IntColumn(write, *db, (*map)[CFldMap::kLineWidth], &width);
        IntColumn(write, *db, (*map)[CFldMap::kClose], &closed);
        IntColumn(write, *db, (*map)[CFldMap::kUseLineTyp], &useType);
        if (!write) {
            mAttribs.SetFillPattern(pattern);
            SetColorNo(color + 1);
            mAttribs.SetLineWidthCode(width);
            SetFlag(mPaintFlags, kClosed, closed);
            SetFlag(mPaintFlags, kUseLineType, useType);
        }
        CFldRef& typeRef = (*map)[CFldMap::kLineTyp];
        if (db->CheckFldRef(typeRef) > 0) {
            char text[4 * sizeof mLineType + 1];
            LineTypeToText(mLineType, sizeof mLineType, text);
            db->ReadWriteStrFld(write, typeRef, text);
            if (!write)
                TextToLineType(text, mLineType, sizeof mLineType);
        }
    }
    return CGroupSrvr::ReadWriteRec(write, db);
}

int CBasicPaintObj::LineWidth()
{
    CGraficObjwDB* group = GroupObj();
    if (group && gStyleMngr.HasStyles(GroupTyp()))
        return 2 * group->LineWidth();
    const int points = LineWidthBits() / 2;
    return int(std::lround(PtToMm(float(points))));
}

void CBasicPaintObj::SetupDrawTools()
{
    CGroupSrvr::SetupDrawTools();
    HcDevSetPenWidth(NULL_WIN, LineWidth());
    CGraficObjwDB* group = GroupObj();
    if (group && gStyleMngr.HasStyles(GroupTyp()))
        group->SetupDrawTools();
    const int pattern = FillPattern();
    SetDrawBrush(pattern ? pattern : 1, gDrawState.ColorValue);
}

void CBasicPaintObj::ChangeAttrib(int command)
{
    int color = ColorNo();
    int pattern = mAttribs.FillPattern();
    const int oldColor = color;
    const int oldPattern = pattern;
    if (command == 301 || command == 305)
        pattern = pattern >= kPatternCount ? 1 : pattern + 1;
    else if (command == 302 || command == 306)
        pattern = pattern <= 1 ? kPatternCount : pattern - 1;
    else
        StepColorNo(&color, command);
    if (color == oldColor && pattern == oldPattern)
        return;
    Draw(1, 1);
    SetColorNo(color);
    mAttribs.SetFillPattern(pattern);
    if (HasDB()) {
        UpdateRec(1);
        EdiRecordChanged(MngrIndex(), RecNo());
    }
    Draw(0, 1);
    SetModified();
}
