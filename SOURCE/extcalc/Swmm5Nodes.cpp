// The nodes the newer storm-water model takes as outfalls or storage
// units, and its yes/no words.
#include "SOURCE/extcalc/Swmm5Nodes.h"

#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CDbObj.h"

namespace {

const GenFileParams* Swmm5NodeGen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

} // namespace

bool IsSwmm5Outfall(CGraficObjwDB& Node)
{
    auto* node = dynamic_cast<CKnoObj*>(&Node);
    return node && node->HasState(KNOSTATE_FLOWUNKNOWN);
}

bool IsSwmm5StorageNode(CGraficObjwDB& Node)
{
    // The network holds its minimum area in single precision: the node's
    // area is compared at that precision, so that a node holding the
    // minimum is no storage unit whatever its decimals.
    const auto area = float(epa::Num(Node, "ASTORE"));
    const GenFileParams* gen = Swmm5NodeGen();
    return area != 0 && area != (gen ? gen->AMEN : 0.0f);
}

bool HasSwmm5Tank(CGraficObjwDB& Node)
{
    auto* node = dynamic_cast<CKnoObj*>(&Node);
    return node && node->CountConnectedObjs(0, 0, 0, 0, 1, 0, 1, 0, 0, 0) > 0;
}

double NodeMaxDepth(CGraficObjwDB& Node)
{
    const double top = epa::Num(Node, "ZTOP");
    return top != 0 ? top : epa::Num(Node, "GEOH") - epa::Num(Node, "INVERT");
}

double NodePondedArea(CGraficObjwDB& Node)
{
    if (Swmm5Yes(Node, "BOLTED"))
        return 0;
    const double own = epa::Num(Node, "SWMAPOND");
    const GenFileParams* gen = Swmm5NodeGen();
    return own != 0 ? own : gen ? double(gen->SWMAPOND) : 0.0;
}

bool Swmm5Yes(CGraficObjwDB& Obj, const char* Field)
{
    return Swmm5YesText(epa::Text(Obj, Field))[0] == 'Y';
}

const char* Swmm5YesText(const std::string& Text)
{
    return !Text.empty() && CDbObj::IsTrueChar(Text[0]) ? "YES" : "NO";
}
