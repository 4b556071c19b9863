// The project hierarchy: full names, the flags a project inherits from up
// to 10 ancestors, the scheme, topographic and scale rules of visibility,
// orphans of deleted parents, and the list sorted by full name.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Bits an ancestor passes on by and (visible, active) and by or (locks).
constexpr uint32_t kAndBits = PRJ_VISIBLE | PRJ_ACTIVE;
constexpr uint32_t kOrBits = PRJ_LOCKED | PRJ_DRAGLOCKED | PRJ_SELLOCKED;
constexpr size_t kMaxFullName = 254;

// "parent SEP name", cut to 254 characters.
void PrependTitle(char* fullName, const char* title)
{
    std::string joined = title;
    joined += PRJ_NAMESEP;
    joined += fullName;
    joined.resize(std::min(joined.size(), kMaxFullName));
    std::memcpy(fullName, joined.c_str(), joined.size() + 1);
}

} // namespace

void CProjectMap::MakeFullName(CProjectRec& Rec) const
{
    std::snprintf(Rec.mFullName, sizeof Rec.mFullName, "%s", Rec.mTitle);
    uint32_t eff = Rec.mFlags & 0xFFFF;
    int count = 0;
    const CProjectRec* p = &Rec;
    while (count < PRJ_MAXDEPTH && p->mParentID != 0) {
        p = FindID(p->mParentID);
        if (!p)
            break;
        PrependTitle(Rec.mFullName, p->mTitle);
        const uint32_t parent = p->LoadFlags();
        eff = (eff & ~kAndBits) | (eff & parent & kAndBits);
        eff |= parent & kOrBits;
        ++count;
    }
    Rec.mEffFlags = int16_t(uint16_t(eff));
    Rec.mDepth = count;
}

int32_t ProjectScaleNumber(double S, int LengthInMetres, double F)
{
    if (F == 0)
        return 0;
    const double m = std::trunc(S * (LengthInMetres ? 1000.0 : 1000000.0) / F);
    return int32_t(std::clamp(m, -2147483648.0, 2147483647.0));
}

int CProjectMap::UpdateStati()
{
    // The view's scale value: world units per device unit of the output.
    const double scale = gWorldView.Scalx != 0 ? gDeviceFactor / gWorldView.Scalx : 0;
    const int metres = gNetzMngr ? gNetzMngr->mLengthInMetres : 0;
    const double factor = gOutputScale != 0 ? double(gOutputScale) : 1.0;
    return UpdateStati(ProjectScaleNumber(scale, metres, factor), gOptnGraf.Scheme);
}

int CProjectMap::UpdateStati(int32_t M, int Scheme)
{
    int changed = 0;
    for (auto& entry : mProjMap) {
        CProjectRec& r = entry.second;
        r.mFlags &= ~PRJ_HASCHILDREN;
        const uint32_t old = r.mFlags;
        const uint32_t hide = r.mFlags & (PRJ_HIDESCHEME | PRJ_HIDETOPO);
        if (hide) {
            if ((Scheme && (hide & PRJ_HIDESCHEME)) || (!Scheme && (hide & PRJ_HIDETOPO))) {
                if (r.mFlags & PRJ_VISIBLE)
                    r.mFlags |= PRJ_SCALEHIDDEN;
                r.mFlags &= ~PRJ_VISIBLE;
            } else if (r.mFlags & PRJ_SCALEHIDDEN) {
                r.mFlags = (r.mFlags | PRJ_VISIBLE) & ~PRJ_SCALEHIDDEN;
            }
        } else {
            r.mFlags &= ~PRJ_SCALEHIDDEN;
        }
        if (r.mFlags != old)
            changed = 1;
        if ((r.mFlags & PRJ_AUTOSHOW) && (hide == 0 || (r.mFlags & PRJ_VISIBLE))) {
            const int32_t lo = std::min(r.mAutoScale1, r.mAutoScale2);
            const int32_t hi = std::max(r.mAutoScale1, r.mAutoScale2);
            if (lo < M && M <= hi)
                r.mFlags |= PRJ_VISIBLE;
            else
                r.mFlags &= ~PRJ_VISIBLE;
            if (r.mFlags != old)
                changed = 1;
        }
    }
    for (auto& entry : mProjMap) {
        CProjectRec& r = entry.second;
        MakeFullName(r);
        if (r.mParentID != 0) {
            r.mFlags |= PRJ_HASPARENT;
            if (CProjectRec* parent = FindID(r.mParentID))
                parent->mFlags |= PRJ_HASCHILDREN;
        } else {
            r.mFlags &= ~PRJ_HASPARENT;
        }
    }
    return changed;
}

void CProjectMap::MarkOrphans(const CProjectMap& Deleted)
{
    for (auto& entry : mProjMap) {
        CProjectRec& r = entry.second;
        if (r.mParentID != 0 && Deleted.FindID(r.mParentID))
            r.mFlags |= PRJ_ORPHAN;
        else
            r.mFlags &= ~PRJ_ORPHAN;
    }
}

int CProjectMap::IsChildOf(const CProjectRec& Rec, uint16_t ID) const
{
    const CProjectRec* p = &Rec;
    for (int level = 0; level < PRJ_MAXDEPTH; ++level) {
        if (!p || p->mParentID == 0)
            return 0;
        if (p->mParentID == ID)
            return 1;
        p = FindID(p->mParentID);
    }
    return 0;
}

uint32_t CProjectMap::ParentStati(const CProjectRec& Rec) const
{
    uint32_t a = 0xFFFF;
    uint32_t o = 0;
    const CProjectRec* p = &Rec;
    for (int level = 0; level < PRJ_MAXDEPTH && p->mParentID != 0; ++level) {
        p = FindID(p->mParentID);
        if (!p)
            break;
        const uint32_t flags = p->LoadFlags();
        a = (a & ~kAndBits) | (a & flags & kAndBits);
        o |= flags & kOrBits;
    }
    return ~a | o;
}

bool CompareFullNames(CProjectRec* a, CProjectRec* b)
{
    if (gNetzMngr && gNetzMngr->Data()) {
        const CProjectMap& map = gNetzMngr->Data()->ProjectMap();
        map.MakeFullName(*a);
        map.MakeFullName(*b);
    }
    return strcasecmp(a->mFullName, b->mFullName) < 0;
}

bool CFullNameLess::operator()(CProjectRec* a, CProjectRec* b) const
{
    return strcasecmp(a->mFullName, b->mFullName) < 0;
}

void CProjectMap::GetSorted(CSortedProjects& Out)
{
    Out.clear();
    // The full names are made against this map first, so that the set's
    // order does not depend on which map the records belong to.
    for (auto& entry : mProjMap)
        MakeFullName(entry.second);
    for (auto& entry : mProjMap)
        Out.insert(&entry.second);
}
