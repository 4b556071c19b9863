// The picture layers: their count and their chooser over the layer table.
#include "SOURCE/elemdlg/PictureLayers.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/maps/DxCad.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>

namespace {

constexpr int kTxtPictureLayersTitle = 3593;

// Calls fn on every picture object that is neither deleted nor inactive.
template <class Fn>
void ForEachPicture(Fn fn)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen || gNetzMngr->mMaxObj < PICMNGR)
        return;
    CKyxObjArr* arr = gNetzMngr->Obj(PICMNGR);
    if (!arr)
        return;
    CObjPtrCore it;
    it.Init(arr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
    for (; it.mArrNo <= it.mCount; it.Next())
        if (auto* pic = dynamic_cast<CPicCoreObj*>(it.Obj()))
            fn(*pic);
}

} // namespace

void CountPictureLayers(int32_t* total, int32_t* hidden)
{
    ForEachPicture([](CPicCoreObj& pic) { (void)pic.CollectLayers(gDxfLayers); });
    if (total)
        *total = int32_t(gDxfLayers.size());
    if (hidden)
        *hidden = int32_t(std::count_if(gDxfLayers.begin(), gDxfLayers.end(), [](const auto& l) { return l.second == 0; }));
}

int PictureLayerChooser()
{
    NameList names;
    std::vector<int32_t> states;
    for (const auto& [name, flag] : gDxfLayers) {
        names.push_back(name);
        states.push_back(flag != 0 ? 1 : 0);
    }
    const std::string title = GetStr1(kTxtPictureLayersTitle);
    if (!CheckListDlog(names, states, title.c_str()))
        return 0;
    bool changed = false;
    size_t i = 0;
    for (auto& [name, flag] : gDxfLayers) {
        if (i >= states.size())
            break;
        const uint16_t state = states[i++] != 0 ? 1 : 0;
        changed = changed || state != (flag != 0 ? 1 : 0);
        flag = state;
    }
    if (changed && gNetzMngr)
        gNetzMngr->mGrafModified = 1;
    ForEachPicture([](CPicCoreObj& pic) { (void)pic.ApplyLayers(gDxfLayers); });
    return 1;
}
