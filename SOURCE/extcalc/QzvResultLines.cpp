// The element objects, marks and line pieces of the result readers.
#include "SOURCE/extcalc/QzvResultLines.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <cstdlib>
#include <cstring>

namespace qzvres {

CKyxObjArr* Objects(uint16_t Typ)
{
    return gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
}

int32_t ObjCount(uint16_t Typ)
{
    CKyxObjArr* arr = Objects(Typ);
    return arr ? arr->Count() : 0;
}

const char* TypeText(uint16_t Typ)
{
    CKyxObjArr* arr = Objects(Typ);
    return arr && arr->Desc() ? arr->Desc()->Name() : "";
}

CGraficObjwDB* Element(uint16_t Typ, int32_t No)
{
    CKyxObjArr* arr = Objects(Typ);
    return arr && No >= 1 && No <= arr->Count() ? dynamic_cast<CGraficObjwDB*>(arr->GetObj(No)) : nullptr;
}

void Mark(Marks& M, uint16_t Typ, int32_t No)
{
    std::vector<char>& v = M[Typ];
    v.resize(size_t(ObjCount(Typ)) + 1, 0);
    if (No >= 0 && size_t(No) < v.size())
        v[size_t(No)] = 1;
}

bool Marked(Marks& M, uint16_t Typ, int32_t No)
{
    const std::vector<char>& v = M[Typ];
    return No >= 0 && size_t(No) < v.size() && v[size_t(No)];
}

bool ReadPiece(std::FILE* F, char* Line)
{
    if (!std::fgets(Line, int(kPiece), F))
        return false;
    if (char* nl = std::strchr(Line, '\n'))
        *nl = 0;
    return true;
}

long TagNumber(const char* Tag)
{
    return Tag[0] && Tag[1] && IsNumeric(Tag + 1) ? std::atol(Tag + 1) : 0;
}

int32_t BranchRecordNo(uint16_t Typ, const char* Tag)
{
    const long no = TagNumber(Tag);
    if (no >= 1 && no <= ObjCount(Typ))
        return int32_t(no);
    TraceMsg(0, "Ung\xfcltige Satznummer f\xfcr %s: %d\n", TypeText(Typ), int(no));
    return 0;
}

bool NodeOutOfRange(long No)
{
    if (No <= ObjCount(KNOMNGR))
        return false;
    AssertFailed("arrNo <= gNetzMngr->Obj(KNOMNGR)->Count()", "KYXQZV16", __LINE__);
    return true;
}

int Refused(int Code)
{
    char message[256];
    BaseMessage("%s", GetImexErrorMessage(Code, message));
    return Code;
}

} // namespace qzvres
