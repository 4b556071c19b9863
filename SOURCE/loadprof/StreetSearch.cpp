// The search of pipes by street name over the pipe manager of the open
// network; the mark is the distribution mark of the object state word.
#include "SOURCE/loadprof/StreetSearch.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <set>
#include <string>

namespace {

// A text as compared: umlauts in the OEM form (typed answers come in it)
// turned into the Windows code page, then upper-cased.
std::string Comparable(char* text)
{
    OemUmlautsToAnsi(text);
    return UpperCaseCP1252(text);
}

// The street of a pipe, without trailing blanks, as compared.
std::string UpperStreet(CGraficObjwDB* pipe, CFldRef& street)
{
    char text[256] = {};
    pipe->GetStr(street, text);
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
    return Comparable(text);
}

} // namespace

int MarkPipesOfStreet(const char* pattern, int wildcard, int* distinctOut)
{
    if (distinctOut)
        *distinctOut = 0;
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    CFldRef street("STRASSE");
    if (!pipes || !pipes->DB() || street.GetFldNoInDB(pipes->DB()) <= 0)
        return 0;
    char upperPattern[256] = {};
    StrCopyN(upperPattern, pattern ? pattern : "", sizeof upperPattern);
    Comparable(upperPattern);
    std::set<std::string> names;
    int count = 0;
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes->GetObj(n));
        if (!pipe)
            continue;
        const std::string name = UpperStreet(pipe, street);
        const bool match = wildcard ? WildcardMatch(upperPattern, name.c_str()) == 0 : name == upperPattern;
        if (match) {
            pipe->mState |= OBJSTATE_AUXBIT1;
            names.insert(name);
            ++count;
        } else {
            pipe->mState &= ~OBJSTATE_AUXBIT1;
        }
    }
    if (distinctOut)
        *distinctOut = int(names.size());
    return count;
}
