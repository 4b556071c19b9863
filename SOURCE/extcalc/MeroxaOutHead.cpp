// The header of MEROXA.OUT: the counts of line 3 and the element lists of
// lines 4 and 5, or the lists made from the network when those lines are
// empty. Nothing in the network changes here, so that a file that fails
// its header leaves the earlier results as they were.
#include "SOURCE/extcalc/MeroxaOutPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/extcalc/MeroxaNet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Lines skipped after the lists: the headings and the first totals line
// follow an empty line 4; a line of its own follows given lists.
constexpr int kSkipAfterEmptyLists = 7;
constexpr int kSkipAfterLists = 1;

bool IsMeroxaListBlank(int C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// The object numbers of lines 4 and 5 (digits between white space; any
// other character drops the digits before it). Gives whether the lines
// held anything but blanks; adds the lines read to Head.Lines.
bool ReadMeroxaObjectNumbers(std::FILE* File, MeroxaOutHead& Head, std::vector<long> (&Numbers)[2])
{
    bool nonBlank = false;
    int line = 0;
    std::string digits;
    for (int c = std::fgetc(File); c != EOF; c = std::fgetc(File)) {
        if (c >= '0' && c <= '9') {
            digits += char(c);
            nonBlank = true;
            continue;
        }
        if (!IsMeroxaListBlank(c)) {
            digits.clear();
            nonBlank = true;
            continue;
        }
        if (!digits.empty()) {
            errno = 0;
            const long n = std::strtol(digits.c_str(), nullptr, 10);
            Numbers[line].push_back(errno == ERANGE ? -1 : n);
            digits.clear();
        }
        if (c != '\n')
            continue;
        ++Head.Lines;
        // An empty line 4 ends the lists at once, line 5 always.
        if (!nonBlank || line == 1)
            break;
        line = 1;
    }
    return nonBlank;
}

// The entries of one list line: 0, or -1 for a number beyond the manager.
int MeroxaListEntries(const std::vector<long>& Numbers, uint16_t Typ, MEROXAResultList& List)
{
    CKyxObjArr* mngr = gNetzMngr->Obj(Typ);
    for (const long n : Numbers) {
        if (n < 1) {
            AssertFailed("i > 0", __FILE__, __LINE__);
            continue;
        }
        if (!mngr || n > mngr->Count()) {
            TraceMsg(0, "ReadMEROXAOut: element %ld of type %d does not exist in the network\n", n, int(Typ));
            return -1;
        }
        CMEROXAResult r;
        r.ElemType = Typ;
        r.ObjNo = int32_t(n);
        r.theObj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(r.ObjNo));
        List.push_back(r);
    }
    return 0;
}

// The elements of a type that get results when the file names none.
void MeroxaNetworkEntries(uint16_t Typ, MEROXAResultList& List)
{
    CObjPtrCore it;
    for (it.Init(gNetzMngr->Obj(Typ), OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); it.mArrNo <= it.mCount; it.Next()) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(it.Obj());
        if (!obj)
            continue;
        if (Typ == KNOMNGR && IsMEROXAIsolatedNode(obj->ArrNo()))
            continue;
        if (auto* pipe = dynamic_cast<CLeiObj*>(obj); Typ == LEIMNGR && pipe && pipe->IsClosed())
            continue;
        CMEROXAResult r;
        r.ElemType = Typ;
        r.ObjNo = obj->ArrNo();
        r.theObj = obj;
        List.push_back(r);
    }
}

// A count of line 3 other than 0 must be the length of a list made from
// the network.
bool MeroxaCountFits(int Count, size_t Size, const char* What, const MeroxaOutHead& Head)
{
    if (Count == 0 || size_t(Count) == Size)
        return true;
    TraceMsg(0, "ReadMEROXAOut: %s: %d %s in the file, %zu in the network (%s)\n", What, Count, What, Size,
             Head.Label.c_str());
    return false;
}

int MeroxaHeadFail(const char* Why)
{
    TraceMsg(0, "ReadMEROXAOut: %s; nothing is read\n", Why);
    return -1;
}

} // namespace

bool ReadMeroxaLine(std::FILE* File, std::string& Line)
{
    Line.clear();
    char buf[4096];
    bool any = false;
    while (std::fgets(buf, sizeof buf, File)) {
        any = true;
        size_t n = std::strlen(buf);
        const bool end = n > 0 && buf[n - 1] == '\n';
        if (end)
            --n;
        if (Line.size() < kMeroxaMaxLine)
            Line.append(buf, std::min(n, kMeroxaMaxLine - Line.size()));
        if (end)
            break;
    }
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return any;
}

int ReadMeroxaOutHead(std::FILE* File, MeroxaOutHead& Head, MEROXAResultList& Nodes, MEROXAResultList& Pipes)
{
    std::string line;
    for (int i = 0; i < 3; ++i, ++Head.Lines)
        if (!ReadMeroxaLine(File, line))
            return MeroxaHeadFail("the file ends before its line 3");
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return MeroxaHeadFail("line 3 has no ':'");
    Head.Label = line.substr(colon + 1);
    if (std::sscanf(Head.Label.c_str(), "%d %d", &Head.NodeCount, &Head.PipeCount) != 2)
        return MeroxaHeadFail("line 3 does not give the node and pipe counts");
    if (Head.NodeCount < 0 || Head.PipeCount < 0)
        return MeroxaHeadFail("line 3 gives a negative count");
    std::vector<long> numbers[2];
    Head.ListsGiven = ReadMeroxaObjectNumbers(File, Head, numbers);
    if (MeroxaListEntries(numbers[0], KNOMNGR, Nodes) != 0 || MeroxaListEntries(numbers[1], LEIMNGR, Pipes) != 0)
        return MeroxaHeadFail("a list names an element the network does not have");
    if (Nodes.empty() && Pipes.empty()) {
        MeroxaNetworkEntries(KNOMNGR, Nodes);
        MeroxaNetworkEntries(LEIMNGR, Pipes);
        if (!MeroxaCountFits(Head.NodeCount, Nodes.size(), "nodes", Head) ||
            !MeroxaCountFits(Head.PipeCount, Pipes.size(), "pipes", Head))
            return MeroxaHeadFail("the counts of line 3 do not match the network");
        Head.NodeCount = int(Nodes.size());
        Head.PipeCount = int(Pipes.size());
    }
    const int skip = Head.ListsGiven ? kSkipAfterLists : kSkipAfterEmptyLists;
    for (int i = 0; i < skip && ReadMeroxaLine(File, line); ++i)
        ++Head.Lines;
    return 0;
}
