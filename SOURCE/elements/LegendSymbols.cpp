// Symbols of a given kind drawn by template objects (see LegendSymbols.h).
#include "SOURCE/elements/LegendSymbols.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementClasses.h"

#include <cstdint>

namespace {

// The display class of a node drawn as a plain symbol.
constexpr uint32_t kPlainSymbolClass = 3;

} // namespace

int DrawNodeSymbolKind(CKnoObj* node, int kind, int erase)
{
    if (!node || kind < 1 || kind > 6)
        return 0;
    const uint32_t saved = node->mKnoState.load();
    node->ClearStateBits(KNOSTATE_SYMBOL | KNOSTATE_CLASS | KNOSTATE_KNICK);
    node->SetStateBits((uint32_t(kind) << 8) | (kPlainSymbolClass << KNOSTATE_CLASSSHIFT));
    const int drawn = node->DrawSymbol(kind, erase);
    node->mKnoState.store(saved);
    return drawn;
}

void BindSampleLine(int x1, int x2, int y, int half)
{
    ResetStrPartCache();
    StrPartGeom& rec = SharedStrPartGeom();
    rec = StrPartGeom{};
    rec.mX1 = rec.mX1Copy = x1;
    rec.mX2 = x2;
    rec.mY1 = rec.mY1Copy = rec.mY2 = y;
    rec.mOrgX1 = float(x1);
    rec.mOrgX2 = float(x2);
    rec.mOrgY1 = rec.mOrgY2 = float(y);
    rec.mX1d = x1;
    rec.mX2d = x2;
    rec.mY1d = rec.mY2d = y;
    rec.mDx = float(x2 - x1);
    rec.mLen = rec.mFullLen = rec.mTotalLen = float(x2 - x1);
    rec.mUx = 1;
    rec.mUy = 0;
    rec.mMidX = (x1 + x2) / 2;
    rec.mMidY = y;
    rec.mSymHalf = half;
    rec.mSymSize = 2 * half;
    rec.mSymSize2 = half;
    rec.mGapX1 = rec.mMidX - half;
    rec.mGapX2 = rec.mMidX + half;
    rec.mGapY1 = rec.mGapY2 = y;
}

int DrawLinkSymbolKind(CStrObj* link, int kind, int erase)
{
    if (!link || kind < 1 || kind > 7)
        return -1;
    const StrPartGeom& rec = SharedStrPartGeom();
    const int r = link->DrawRegSymbol(kind, erase);
    const PNT before[2] = {{rec.mY1, rec.mX1}, {gRegSymbolEntry[1], gRegSymbolEntry[0]}};
    const PNT after[2] = {{gRegSymbolEntry[3], gRegSymbolEntry[2]}, {rec.mY2, rec.mX2}};
    (void)HcDevDrawPolyline(NULL_WIN, 2, before);
    (void)HcDevDrawPolyline(NULL_WIN, 2, after);
    return r;
}

int DrawInLineSymbolKind(CInLineStrDepObj* obj, CStrObj* pipe, int kind, int x, int y, int size)
{
    auto* fitting = dynamic_cast<CHysObj*>(obj);
    if (!fitting || !pipe || kind < 2 || kind > 9)
        return -1;
    const int half = size / 2;
    BindSampleLine(x - half, x + half, y, half);
    const uint16_t savedKind = fitting->mHysTyp;
    const CWorldPoint savedPos = fitting->mPos;
    fitting->mHysTyp = uint16_t(kind);
    fitting->mPos.SetDev(double(x), double(y));
    fitting->SetupDrawTools();
    const int drawn = DrawFittingOnSampleLine(*fitting, pipe->LineWidth());
    fitting->mHysTyp = savedKind;
    fitting->mPos = savedPos;
    return drawn;
}
