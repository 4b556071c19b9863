#include "SOURCE/netmodel/NetzObjectRects.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwRect.h"
#include "SOURCE/objects/KyxObjArr.h"

void ExtendByObjectRects(CNetzManager& netz, const CViewTransform& /*change*/, CWRect& rect)
{
    for (int m = 1; m <= netz.mMaxObj; ++m) {
        const CKyxObjArr* arr = netz.mObjects[size_t(m)];
        if (!arr || !arr->IsFreeMoveable())
            continue;
        for (int32_t i = 1; i <= arr->Count(); ++i) {
            auto* obj = dynamic_cast<CGraficObjwRect*>(arr->GetObj(i));
            if (!obj || !obj->IsVisible())
                continue;
            float r[4] = {};
            obj->RedrawRect(r);
            rect.IncludePoint(r[0], r[1]);
            rect.IncludePoint(r[2], r[3]);
        }
    }
}
