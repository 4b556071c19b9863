// Object references in texts: the candidate names are text 2534 (a further
// name of element type 2) and the name of every element type whose manager
// holds objects or records, tried in that order at every position. A
// number in the calculation's combined numbering is taken as the object of
// the type it stands for.
#include "SOURCE/views/ObjRefInText.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HandleLock.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

struct Candidate {
    int Typ;
    std::string Name;
};

std::vector<Candidate> CandidateNames()
{
    std::vector<Candidate> names;
    if (ResStrExists(2534))
        names.push_back({2, GetStr1(2534)});
    for (int typ = 1; typ <= gNetzMngr->mMaxObj && typ < int(gNetzMngr->mObjects.size()); ++typ) {
        const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(typ)];
        if (!arr || (arr->Count() <= 0 && arr->RecCount() <= 0))
            continue;
        std::string name = arr->Name();
        if (name.find_first_not_of(' ') != std::string::npos)
            names.push_back({typ, std::move(name)});
    }
    return names;
}

// The number behind a name that ends at `p`; 0 when the attempt ends
// before a digit.
long NumberAfterName(const char* text, const char* p, bool withBuffer)
{
    for (; *p && !std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        const char c = *p;
        const bool nrPoint = c == '.' && p - text >= 4 && strncasecmp(p - 2, "Nr", 2) == 0;
        if ((c == ',' || c == ';' || c == '.' || c == '(' || c == ')') && !nrPoint)
            return 0;
        if (withBuffer && c == ' ' && std::isalpha(static_cast<unsigned char>(p[1])))
            return 0;
    }
    return std::isdigit(static_cast<unsigned char>(*p)) ? std::strtol(p, nullptr, 10) : 0;
}

// Writes or shows object n of type typ when it exists in memory or as a
// record of its table; 1 when it does.
int TakeReference(int typ, long n, int show, int editor, char* buffer)
{
    if (typ < 1 || typ >= int(gNetzMngr->mObjects.size()))
        return 0;
    const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(typ)];
    if (!arr)
        return 0;
    const char* tag = arr->Desc() ? arr->Desc()->IDTag() : MngrIDTag(typ);
    const bool inMemory = n <= arr->Count();
    if (!inMemory && (arr->DataInMem() || n > arr->RecCount()))
        return 0;
    if (buffer) {
        std::snprintf(buffer, OBJREF_BUFSIZE, "%s %ld", tag, n);
        return 1;
    }
    TraceMsg(0, "FindObjRefInText: %s %ld (show %d, editor %d)\n", tag, n, show, editor);
    if (inMemory)
        (void)ShowObjectInGrafWin(arr->GetObj(int32_t(n)), show, editor, 0); // says itself what it could not show
    else
        (void)OpenEdiWin(typ, int32_t(n - 1), editor);
    return 1;
}

} // namespace

int FindObjRefInText(const char* text, int show, int editor, char* buffer)
{
    if (!text || !gNetzMngr || !gNetzMngr->mIsOpen)
        return 0;
    CHandleLock lock;
    const std::vector<Candidate> names = CandidateNames();
    for (const char* pos = text; *pos; ++pos) {
        for (const Candidate& c : names) {
            if (strncasecmp(pos, c.Name.c_str(), c.Name.size()) != 0)
                continue;
            const long n = NumberAfterName(text, pos + c.Name.size(), buffer != nullptr);
            if (n < 1 || n > INT32_MAX)
                continue;
            // A number of the calculation's combined numbering names an
            // object of the type it stands for.
            int typ = c.Typ;
            int32_t no = int32_t(n);
            SplitCombinedNo(c.Typ, no, &typ, &no);
            if (TakeReference(typ, no, show, editor, buffer))
                return 1;
        }
    }
    return 0;
}
