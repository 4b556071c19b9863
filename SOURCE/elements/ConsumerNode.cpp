// The node a consumer is highlighted by.
#include "SOURCE/elements/ConsumerNode.h"

#include "SOURCE/objects/ElementClasses.h"

CDrawGraficObj* ConsumerHighlightNode(CDrawGraficObj* consumer)
{
    auto* abn = dynamic_cast<CAbnObj*>(consumer);
    CKnoObj* node = abn ? abn->KnoObj() : nullptr;
    return node && node->DisplayClass() < 3 ? node : nullptr;
}
