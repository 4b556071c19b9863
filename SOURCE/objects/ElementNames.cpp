// Current display names of an element type: the default names, replaced by
// medium-specific texts for a few types while a network of such a medium is
// open.
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/BmpPicture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <cstdio>
#include <cstring>

namespace {

enum class MediumKind { SWMM, Gas, Electric };

struct MediumNames {
    const char* IDTag;
    MediumKind Kind;
    int Caption, Name, Stem;
};

constexpr MediumNames kMediumNames[] = {
    {"NODE", MediumKind::SWMM, 2885, 2886, 2887},
    {"PIPE", MediumKind::SWMM, 379, 380, 381},
    {"NODERESULTS", MediumKind::SWMM, 414, 414, 414},
    {"PIPERESULTS", MediumKind::SWMM, 415, 415, 415},
    {"PUMP", MediumKind::Gas, 411, 412, 413},
    {"PIPE", MediumKind::Electric, 3019, 3020, 3021},
    {"PIPEVALVE", MediumKind::Electric, 794, 795, 796},
    {"CONSUMER", MediumKind::SWMM, 805, 805, 807},
    {"VALVE", MediumKind::SWMM, 358, 360, 359},
    {"RESERVOIR", MediumKind::SWMM, 439, 439, 439},
    {"VENRESULTS", MediumKind::SWMM, 444, 444, 444},
};

bool MediumIs(MediumKind kind, char medium)
{
    switch (kind) {
    case MediumKind::SWMM:
        return IsSWMMMedium(medium);
    case MediumKind::Gas:
        return IsGasMedium(medium);
    case MediumKind::Electric:
        return IsElectricMedium(medium);
    }
    return false;
}

} // namespace

void CElementDesc::UpdateNames()
{
    std::snprintf(mCaption, sizeof mCaption, "%s", mDefCaption);
    std::snprintf(mName, sizeof mName, "%s", mDefName);
    std::snprintf(mNameStem, sizeof mNameStem, "%s", mDefNameStem);
    if (!gApplState.InitFinished || !IsNetworkOpen())
        return;
    const char medium = gNetzMngr->Medium();
    for (const MediumNames& m : kMediumNames) {
        if (std::strcmp(m.IDTag, mIDTag) != 0 || !MediumIs(m.Kind, medium))
            continue;
        LoadResString(m.Caption, mCaption, sizeof mCaption);
        LoadResString(m.Name, mName, sizeof mName);
        LoadResString(m.Stem, mNameStem, sizeof mNameStem);
        return;
    }
}
