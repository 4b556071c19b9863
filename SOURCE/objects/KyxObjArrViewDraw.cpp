// Drawing the shown objects of an object array. Objects are grouped by
// their drawing attributes for up to eight passes so that pens and brushes
// change once per group; a final pass draws the rest, each object with its
// own attributes.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PipeDrawing.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/DrawFlags.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kDrawnInPass = 0x8000;
// Layer flag bit 11 (bit 15 of the layer word): drawn only in the last pass.
constexpr uint32_t kLastPassLayer = 0x8000;
constexpr int kLastPass = 8;
constexpr int kStateMarkStyle = 12;
constexpr int kColorStyle = 1;
constexpr int kLineWidthStyle = 2;
constexpr uint16_t kPipeCode = 1002;
constexpr uint16_t kConsumerCode = 1005;
constexpr int kTxtPicture = 3533;

// The attribute key of a pass: the three attribute words of its first
// active object.
struct PassKey {
    bool set = false;
    uint32_t words[3] = {};

    void Take(CDrawAttribs* a)
    {
        set = true;
        std::memcpy(words, a ? a->mWord : CDrawAttribs().mWord, sizeof words);
    }
    bool Matches(CDrawAttribs* a) const
    {
        const CDrawAttribs none;
        return std::memcmp(words, a ? a->mWord : none.mWord, sizeof words) == 0;
    }
};

// Restores the print line width when drawing ends.
class CPrnLineSave {
public:
    explicit CPrnLineSave(bool zero) : mSaved(gUserSizes.PrnLine)
    {
        if (zero)
            gUserSizes.PrnLine = 0;
    }
    ~CPrnLineSave() { gUserSizes.PrnLine = mSaved; }
    CPrnLineSave(const CPrnLineSave&) = delete;
    CPrnLineSave& operator=(const CPrnLineSave&) = delete;

private:
    float mSaved;
};

// The network data's switch that keeps pipes in their own style colours.
bool StrOwnColors()
{
    return gNetzMngr && gNetzMngr->Data() && gNetzMngr->Data()->mStrOwnColors;
}

// Types whose attributes vary per object are drawn in the last pass only.
bool GroupsByAttributes(const CKyxObjArr& arr)
{
    const CElementDesc* desc = arr.Desc();
    const int mngr = arr.MngrIndex();
    if (arr.Typ() == kPipeCode &&
        ((gStyleMngr.HasStyleKind(mngr, kColorStyle, 0) && gOptnGraf.KnoFarbeToStr && !StrOwnColors()) ||
         gStyleMngr.HasStyleKind(mngr, kLineWidthStyle, 0) || gPipeDrawMode > 0))
        return false;
    if (arr.Typ() == kConsumerCode || (desc && desc->IsInLineStrDep()))
        return false;
    return true;
}

} // namespace

void CKyxObjArr::DrawAll(int markMode)
{
    const int marks = gStyleMngr.HasStyleKind(mMngrIndex, kStateMarkStyle, 0);
    if (mCount == 0 || (mVisibleCount == 0 && !marks) || !DataInMem() || !mDesc || mDesc->IsPointSrvr())
        return;
    const int drawSel = IsScreenDragState();
    CPrnLineSave prnLine(mDesc->IsDxfChildOrPic() != 0);
    gShortCircuitLeis = 0;
    const double start = GetLocalTimeMs();
    int32_t last = mCount;
    if (HasDB() && mDB->HasFile())
        last = std::min(last, mDB->RecCount() + 1);
    for (int32_t i = 1; i <= last; ++i)
        if (CCoreGraficObj* obj = GetObj(i))
            obj->mState &= ~kDrawnInPass;
    for (int pass = GroupsByAttributes(*this) ? 0 : kLastPass; pass <= kLastPass; ++pass) {
        PassKey key;
        for (int32_t i = 1; i <= last; ++i) {
            auto* obj = dynamic_cast<CKyxDrawObj*>(GetObj(i));
            if (!obj || obj->IsDeleted() || (obj->mState & kDrawnInPass))
                continue;
            if (!obj->IsShown()) {
                // A hidden object's mark is handled once, in the last pass.
                if (marks && pass == kLastPass)
                    DrawKnoAlarmMark(markMode, obj);
                continue;
            }
            const bool active = obj->IsActive() != 0;
            if (pass != kLastPass && (!active || (obj->mLayerWord & kLastPassLayer)))
                continue;
            if (pass != kLastPass && key.set && !key.Matches(obj->DrawAttribs()))
                continue;
            if (marks && DrawKnoAlarmMark(markMode, obj) != 0) {
                obj->mState |= kDrawnInPass;
                continue;
            }
            if (mMngrIndex == PICMNGR && !gPicMngrOptions.NoPictStatus)
                StatusBarPrintf(GetStr1(kTxtPicture), int(i), int(mVisibleCount.load()));
            if (!key.set || pass == kLastPass) {
                obj->SetupDrawTools();
                if (active && !key.set)
                    key.Take(obj->DrawAttribs());
            }
            obj->mState |= kDrawnInPass;
            obj->DrawShape(0);
            if (drawSel && obj->Selected()) {
                obj->MarkSelected();
                // A point client's selected points get their handles too.
                if (auto* client = dynamic_cast<CPointClientObj*>(obj))
                    client->MarkSelectedPoints();
                obj->SetupDrawTools();
            }
        }
    }
    if (gTraceLevel >= 2)
        TraceMsg(2, "%8ld/%8ld%32s::DrawAll (DrawSel = %d): %lf Millisekunden;\n", long(mVisibleCount.load()),
                 long(mCount), Name(), drawSel, GetLocalTimeMs() - start);
    if (gTraceLevel >= 2 && Typ() == kPipeCode)
        TraceMsg(2, "%8d          shortCircuitLeis\n", gShortCircuitLeis.load());
}

void CKyxObjArr::DrawVisible()
{
    if (mCount == 0 || mVisibleCount == 0 || !DataInMem())
        return;
    for (int32_t i = 1; i <= mCount; ++i)
        if (auto* obj = dynamic_cast<CDrawGraficObj*>(GetObj(i)); obj && obj->IsShown())
            obj->Draw(1, 1);
}
