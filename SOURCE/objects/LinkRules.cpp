// The connection rules at a node: which objects already hang on a node, and
// whether a link or node-dependent object may be attached there. A type may
// forbid objects of certain types on its start (or only) node or on its
// end node, and other types' rules may forbid it in turn.
#include "SOURCE/objects/ObjNoList.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {

// "%s cannot be connected to %s": the object's type name, the node.
constexpr int kTxtNodeRefused = 2980;
// Log line: the object's type name and number, the node, the type already
// on the node.
constexpr int kTxtNodeExcluded = 3043;

constexpr int kRoleStart = 1;
constexpr int kRoleEnd = 2;

int TypeCount()
{
    return gElementMngr ? gElementMngr->Count() : 0;
}

// The descriptor of type Typ, or null when none is registered.
const CElementDesc* DescOf(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? gElementMngr->Get(Typ) : nullptr;
}

// 1 when Obj of manager Typ hangs on Node in the given role.
int UsesNode(CKyxDrawObj* Obj, CCoreGraficObj* Node, const CElementDesc* Desc, int Role)
{
    auto* link = Desc && Desc->IsStrek() ? dynamic_cast<CStrObj*>(Obj) : nullptr;
    if (link && Role == kRoleStart)
        return link->StartKno() == Node ? 1 : 0;
    if (link && Role == kRoleEnd)
        return link->EndKno() == Node ? 1 : 0;
    return Obj->IsChildOf(dynamic_cast<CKyxDrawObj*>(Node)) ? 1 : 0;
}

void ShowRefused(CKyxDrawObj* Link, CCoreGraficObj* Node)
{
    char node[512];
    MessageDlog(GetStr1(kTxtNodeRefused), Link->TypeName(), Node->Describe(node));
}

} // namespace

int CountNodeUsers(CCoreGraficObj* Node, int Typ, int Role)
{
    if (!Node || !gNetzMngr || Typ < 1 || Typ > gNetzMngr->mMaxObj)
        return 0;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(Typ));
    if (!arr || arr->Count() == 0)
        return 0;
    const CElementDesc* desc = DescOf(Typ);
    int count = 0;
    CObjPtr<> ptr;
    ptr.Init(arr, OBJPTR_SKIPDELETED);
    for (; ptr.mArrNo <= ptr.mCount; ptr.Next())
        if (CKyxDrawObj* obj = ptr.Obj())
            count += UsesNode(obj, Node, desc, Role);
    return count;
}

int CheckNodeExclusions(CKyxDrawObj* Link, CCoreGraficObj* Node, const COBJNOList& List, CLogFile* Log)
{
    if (!Link || !Node)
        return 0;
    const int own = Link->MngrIndex();
    for (int i = 0; i < List.Count(); ++i) {
        const int t = List.Get(i);
        // The object itself may already be on the node: only others count.
        if (CountNodeUsers(Node, t, 0) <= (t == own ? 1 : 0))
            continue;
        if (Log) {
            char node[512];
            const CElementDesc* desc = DescOf(t);
            Log->Printf(LOG_ERROR, GetStr1(kTxtNodeExcluded), Link->TypeName(), long(Link->ArrNo()),
                        Node->Describe(node), desc ? desc->Caption() : "");
        } else {
            ShowRefused(Link, Node);
        }
        return 1;
    }
    return 0;
}

int CheckNodeRules(CKyxDrawObj* Link, CCoreGraficObj* Node, const COBJNOList* List)
{
    if (!Link || !Node)
        return 0;
    if (List && CheckNodeExclusions(Link, Node, *List, nullptr))
        return 1;
    const int own = Link->MngrIndex();
    for (int i = 1; i <= TypeCount(); ++i) {
        const CElementDesc* desc = DescOf(i);
        const CLinkRules* rules = i != own && desc ? desc->LinkRules() : nullptr;
        if (!rules)
            continue;
        if ((rules->mStartExcl.Contains(own) && CountNodeUsers(Node, i, kRoleStart) != 0) ||
            (rules->mEndExcl.Contains(own) && CountNodeUsers(Node, i, kRoleEnd) != 0)) {
            ShowRefused(Link, Node);
            return 1;
        }
    }
    return 0;
}
