// Chaining the pipes of a street and filling their missing house numbers.
#include "SOURCE/tools/StreetChain.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kTxtMeterRanges = 2988;
constexpr int kTxtStreets = 2989;
constexpr long kMeterEvery = 500;

using Links = std::vector<CLeiChainLink>;

CKyxDbObj* PipeTable()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db && db->HasFile() ? db : nullptr;
}

// The links of one street and the one visited set all their walks share.
class Chain {
public:
    explicit Chain(Links& links) : mL(links), mVisited(links.size(), 0) {}

    int Run(int range[2]);

private:
    bool Eligible(int i) const { return mEligible[size_t(i)] != 0; }
    void ClearVisited() { std::fill(mVisited.begin(), mVisited.end(), 0); }
    int32_t PipeNo(int i) const { return i < 0 ? 0 : mL[size_t(i)].Rec->Pipe; }
    CLeiChainLink& L(int i) { return mL[size_t(i)]; }

    int Write(int i, const char* field, int32_t number);
    int FillByLength(int range[2]);
    std::string PipeName(int i);
    bool Reachable(int a, int b);
    void InvertChain(int a, int b);
    void InvertFrom(int i);
    int TryConnect(int a, int b, int side, int lowerOther);
    void ConnectByNode(int a, int b);
    double Distance(const CWorldPoint& p, int e, int l);
    void CompleteSpatially(int e);
    int WalkKnown(int from, int back, double* offset, CHausNo& found, int right);
    double RunLength(int from, int back);
    int Guess(int i, int right, int range[2], int* state);
    void LogChain(const char* title);

    Links& mL;
    std::vector<char> mVisited;
    std::vector<char> mEligible;
};

int Chain::Write(int i, const char* field, int32_t number)
{
    CKyxDbObj* db = PipeTable();
    const int16_t col = db ? db->FldNo(field) : int16_t(0);
    if (col <= 0)
        return 0;
    if (db->ReadRec(L(i).Rec->Pipe - 1) < 0)
        return -1;
    char text[32];
    std::snprintf(text, sizeof text, "(%d)", int(number));
    db->PutText(col, text);
    return db->Flush() < 0 ? -1 : 0;
}

// No pipe has a number: the street's range is spread over its pipes by
// their lengths, even numbers on the right, odd ones on the left.
int Chain::FillByLength(int range[2])
{
    double total = 0;
    for (const CLeiChainLink& l : mL)
        total += l.Length;
    const int span = range[1] - range[0];
    double before = 0;
    int count = 0;
    for (size_t i = 0; i < mL.size(); ++i) {
        const double a = total > 0 ? before / total : 0;
        before += mL[i].Length;
        const double b = total > 0 ? before / total : 1;
        int s = (int(span * a) + range[0]) / 2 * 2;
        if (i > 0)
            s += 2;
        const int e = (int(span * b) + range[0]) / 2 * 2;
        CLeiHausNoRec& rec = *mL[i].Rec;
        rec.RBeg = CHausNo::FromNumber(s, 0);
        rec.LBeg = CHausNo::FromNumber(s + 1, 0);
        rec.REnd = CHausNo::FromNumber(e, 0);
        rec.LEnd = CHausNo::FromNumber(e + 1, 0);
        if (Write(int(i), "LBEGNO", s + 1) != 0 || Write(int(i), "RBEGNO", s) != 0 ||
            Write(int(i), "LENDNO", e + 1) != 0 || Write(int(i), "RENDNO", e) != 0)
            return -1;
        ++count;
    }
    LogChain("Chained Leis Done");
    return count;
}

// The pipe's name for the trace; "" when it has none.
std::string Chain::PipeName(int i)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(L(i).Pipe);
    char name[256] = {};
    if (rec)
        rec->GetName(name);
    TrimBlanks(name);
    return name;
}

// The depth-first reachability walk: at every link after a it succeeds
// when target neighbours that link's mPrev or mNext. A street may hold
// thousands of pipes, so the walk keeps its own stack.
bool Chain::Reachable(int a, int target)
{
    ClearVisited();
    std::vector<int> stack{a};
    while (!stack.empty()) {
        const int from = stack.back();
        stack.pop_back();
        if (mVisited[size_t(from)])
            continue;
        mVisited[size_t(from)] = 1;
        for (int n : {L(from).mPrev, L(from).mNext})
            if (from != a && n >= 0 && (L(n).mPrev == target || L(n).mNext == target))
                return true;
        for (int n : {L(from).mNext, L(from).mPrev})
            if (n >= 0 && !mVisited[size_t(n)])
                stack.push_back(n);
    }
    return false;
}

// Toggles the direction of every connected link reached from i that is
// not visited yet (mPrev's side first); a link that is not connected ends
// the walk there.
void Chain::InvertFrom(int i)
{
    std::vector<int> stack{i};
    while (!stack.empty()) {
        const int cur = stack.back();
        stack.pop_back();
        if (cur < 0 || mVisited[size_t(cur)] || !L(cur).Connected)
            continue;
        mVisited[size_t(cur)] = 1;
        TraceMsg(1, "     Inverting Chain Lei No %ld %s\n", long(PipeNo(cur)), PipeName(cur).c_str());
        L(cur).Rec->Inverted = L(cur).Rec->Inverted ? 0 : 1;
        stack.push_back(L(cur).mNext);
        stack.push_back(L(cur).mPrev);
    }
}

void Chain::InvertChain(int a, int b)
{
    if (!L(a).Connected) {
        L(a).Rec->Inverted = 1;
        TraceMsg(1, "#### Inverting       Lei No %ld %s\n", long(PipeNo(a)), PipeName(a).c_str());
        return;
    }
    TraceMsg(1, "#### Inverting Chain pointing to Lei No %ld %s\n", long(PipeNo(a)), PipeName(a).c_str());
    ClearVisited();
    mVisited[size_t(a)] = 1;
    InvertFrom(b);
}

int Chain::TryConnect(int a, int b, int side, int lowerOther)
{
    TraceMsg(1, "TryConnect %ld -> %ld: ", long(PipeNo(a)), long(PipeNo(b)));
    const int inverted = L(a).Rec->Inverted;
    if (Reachable(a, b)) {
        TraceMsg(1, "Wegen kreisbildung ausgenommen\n");
        if (L(b).mNext == a)
            L(b).mNext = -1;
        if (L(b).mPrev == a)
            L(b).mPrev = -1;
        return 0;
    }
    const int toward = side == 0 ? L(b).Next() : L(b).Prev();
    if (a == toward)
        InvertChain(a, b);
    const int away = side == 0 ? L(b).Prev() : L(b).Next();
    if (L(a).Rec->Inverted && a == away)
        InvertChain(b, a);
    const bool changed = L(a).Rec->Inverted != inverted;
    int& slot = side == 0 ? L(a).mNext : L(a).mPrev;
    const int bBehind = side == 0 ? L(b).Prev() : L(b).Next();
    const int bAhead = side == 0 ? L(b).Next() : L(b).Prev();
    int joined = 0;
    if (slot < 0 && (a == bBehind || (a == bAhead && changed) || (bBehind < 0 && lowerOther == 0))) {
        TraceMsg(1, side == 0 ? "Connected mNext" : "Connected mPrev");
        slot = b;
        L(a).Connected = 1;
        joined = 1;
    }
    if (joined && L(a).Next() >= 0 && L(a).Next() == L(b).Next()) {
        InternalError("! Next() || other.Next() != Next()", PipeNo(a), "StreetChain", __LINE__);
        return 1;
    }
    if (joined && L(a).Prev() >= 0 && L(a).Prev() == L(b).Prev()) {
        InternalError("! Prev() || other.Prev() != Prev()", PipeNo(a), "StreetChain", __LINE__);
        return 1;
    }
    TraceMsg(1, "\n");
    return joined;
}

void Chain::ConnectByNode(int a, int b)
{
    if (a == b || PipeNo(a) == PipeNo(b)) {
        AssertFailed("other != *this", "StreetChain", __LINE__);
        return;
    }
    const CLeiChainLink& other = L(b);
    if (other.Connected && other.mPrev >= 0 && other.mPrev != a && other.mNext >= 0 && other.mNext != a)
        return;
    CCoreGraficObj* aStart = L(a).Pipe->StartKno();
    CCoreGraficObj* aEnd = L(a).Pipe->EndKno();
    CCoreGraficObj* bStart = other.Pipe->StartKno();
    CCoreGraficObj* bEnd = other.Pipe->EndKno();
    if (aEnd && (bStart == aEnd || bEnd == aEnd))
        (void)TryConnect(a, b, 0, 0);
    else if (aStart && (bStart == aStart || bEnd == aStart))
        (void)TryConnect(a, b, 1, 0);
}

double Chain::Distance(const CWorldPoint& p, int e, int l)
{
    const CLeiChainLink& c = L(l);
    if (c.Connected && c.mPrev >= 0 && c.mPrev != e && c.mNext >= 0 && c.mNext != e)
        return -1;
    double best = 1e20;
    if (c.mPrev < 0 || c.mPrev == e)
        if (const CWorldPoint* s = c.Pipe->StartPos(0))
            best = p.Dist(*s);
    if (c.mNext < 0 || c.mNext == e)
        if (const CWorldPoint* s = c.Pipe->EndPos(0); s && p.Dist(*s) < best)
            best = p.Dist(*s);
    return best < 1e20 ? best : -1;
}

// Joins the open ends of e to the nearest free ends of the street's other
// pipes that e does not reach along its run.
void Chain::CompleteSpatially(int e)
{
    struct Cand {
        int l, side;
        double dist;
    };
    std::vector<Cand> cands;
    ClearVisited();
    mVisited[size_t(e)] = 1;
    for (int cur = e;;) {
        const int next = L(cur).mNext >= 0 ? L(cur).mNext : L(cur).mPrev;
        if (next < 0 || mVisited[size_t(next)])
            break;
        mVisited[size_t(next)] = 1;
        cur = next;
    }
    const std::vector<char> reached = mVisited;
    for (int side : {1, 0}) {
        if ((side == 1 && L(e).Prev() >= 0) || (side == 0 && L(e).Next() >= 0))
            continue;
        const CWorldPoint* p = side == 1 ? L(e).Pipe->StartPos(0) : L(e).Pipe->EndPos(0);
        for (int l = 0; p && l < int(mL.size()); ++l) {
            if (l == e || !Eligible(l) || reached[size_t(l)])
                continue;
            const double d = Distance(*p, e, l);
            if (d >= 0)
                cands.push_back({l, side, d});
        }
    }
    std::stable_sort(cands.begin(), cands.end(), [](const Cand& x, const Cand& y) { return x.dist < y.dist; });
    int joined = -1;
    for (const Cand& c : cands) {
        if (c.l == joined)
            continue;
        if (TryConnect(e, c.l, c.side, PipeNo(c.l) < PipeNo(e) ? 1 : 0) != 1)
            continue;
        if (joined >= 0)
            break;
        joined = c.l;
    }
    for (int x = 0; x < e; ++x) {
        const bool back = L(e).mNext == x || L(e).mPrev == x;
        if (L(x).mNext == e && !back)
            L(x).mNext = -1;
        if (L(x).mPrev == e && !back)
            L(x).mPrev = -1;
    }
}

// The nearest known number on one side along the run from link from
// (backwards or forwards); Offset grows by the lengths passed.
int Chain::WalkKnown(int from, int back, double* offset, CHausNo& found, int right)
{
    ClearVisited();
    mVisited[size_t(from)] = 1;
    for (int cur = from;;) {
        const int n = back ? L(cur).Prev() : L(cur).Next();
        if (n < 0 || mVisited[size_t(n)])
            return 0;
        mVisited[size_t(n)] = 1;
        const CHausNo& facing = L(n).Rec->Oriented(right, back ? 1 : 0);
        if (facing.Valid) {
            found = facing;
            return 1;
        }
        if (offset)
            *offset += std::fabs(L(n).Length);
        const CHausNo& far = L(n).Rec->Oriented(right, back ? 0 : 1);
        if (far.Valid) {
            found = far;
            return 1;
        }
        cur = n;
    }
}

double Chain::RunLength(int from, int back)
{
    ClearVisited();
    mVisited[size_t(from)] = 1;
    double sum = 0;
    for (int cur = from;;) {
        const int n = back ? L(cur).Prev() : L(cur).Next();
        if (n < 0 || mVisited[size_t(n)])
            return sum;
        mVisited[size_t(n)] = 1;
        sum += std::fabs(L(n).Length);
        cur = n;
    }
}

int Chain::Guess(int i, int right, int range[2], int* state)
{
    CLeiHausNoRec& rec = *L(i).Rec;
    CHausNo& start = rec.Oriented(right, 0);
    CHausNo& end = rec.Oriented(right, 1);
    if (start.Valid && end.Valid)
        return 0;
    const double len = L(i).Length;
    double prevOff = 0, nextOff = 0;
    bool sameParity = true;
    CHausNo b, f;
    int hasB = 0, hasF = 0;
    if (*state == 0) {
        hasB = WalkKnown(i, 1, &prevOff, b, right);
        hasF = WalkKnown(i, 0, &nextOff, f, right);
        CHausNo more;
        if (hasB && hasF) {
            sameParity = b.IsEven() == f.IsEven();
        } else if (hasB) {
            const int behind = L(i).Prev();
            const int got = behind >= 0 && WalkKnown(behind, 1, nullptr, more, right);
            f = CHausNo::FromNumber(!got || b < more ? range[0] : range[1], 0);
            hasF = 1;
        } else if (hasF) {
            const int ahead = L(i).Next();
            const int got = ahead >= 0 && WalkKnown(ahead, 0, nullptr, more, right);
            b = CHausNo::FromNumber(!got || f < more ? range[0] : range[1], 0);
            hasB = 1;
        }
    }
    if ((!hasB && !hasF) || *state != 0) {
        prevOff = RunLength(i, 1);
        nextOff = RunLength(i, 0);
        if (!gOptnVer.GuessHauNums)
            return 0; // no bounds: the side is left as it is
        TraceMsg(1, "Verbra2: Guess HausNos: PrevOff = %f, NextOff = %f\n", prevOff, nextOff);
        const double total = prevOff + len + nextOff;
        const double a = total > 0 ? prevOff / total : 0;
        const double bb = total > 0 ? (prevOff + len) / total : 1;
        int s = 0, e = 0;
        if (!gOptnVer.HauNums1OppositeLast) {
            const int span = range[1] - range[0];
            s = int(span * a) + range[0];
            e = int(span * bb) + range[0];
            if (!right) {
                s = s / 2 * 2;
                e = e / 2 * 2;
            } else {
                s += s % 2 == 0 ? 1 : 0;
                e += e % 2 == 0 ? 1 : 0;
            }
        } else {
            const int r = range[1] / 2;
            s = right ? int(a * range[0]) : int(range[1] - bb * r);
            e = right ? int(bb * (r - 1)) : int(range[1] - a * r);
        }
        b = CHausNo::FromNumber(s, s > e ? 'X' : 0);
        f = CHausNo::FromNumber(e, e > s ? 'X' : 0);
        if (*state == 0)
            *state = 1;
    }
    const double total = prevOff + len + nextOff;
    if (!start.Valid) {
        CHausNo s = b;
        if (*state == 0) {
            s = CHausNo::FromNumber(total > 0 ? b.Number + int((f.Number - b.Number) * prevOff / total) : f.Number, 0);
            if (sameParity && s.IsEven() != f.IsEven())
                s.Number += b.Number < s.Number ? 1 : -1;
            if (s.Number == b.Number)
                s.Number += (f.Number >= b.Number ? 1 : -1) * (s.IsEven() != f.IsEven() ? 1 : 2);
        }
        start = CHausNo::FromNumber(s.Number, s.Letter);
        if (Write(i, rec.OrientedField(right, 0), start.Number) != 0)
            return -1;
    }
    if (!end.Valid) {
        CHausNo e = f;
        if (*state == 0) {
            e = CHausNo::FromNumber(
                total > 0 ? b.Number + int((f.Number - b.Number) * (prevOff + len) / total) : f.Number, 0);
            if (sameParity && e.IsEven() != b.IsEven())
                e.Number += f.Number >= e.Number ? 1 : -1;
            if (e.Number == f.Number)
                e.Number += (b.Number >= f.Number ? 1 : -1) * (e.IsEven() != b.IsEven() ? 1 : 2);
        }
        end = CHausNo::FromNumber(e.Number, e.Letter);
        if (Write(i, rec.OrientedField(right, 1), end.Number) != 0)
            return -1;
    }
    ClearVisited();
    return 1;
}

void Chain::LogChain(const char* title)
{
    TraceMsg(1, "\n****************\n%s:\n", title);
    for (size_t i = 0; i < mL.size(); ++i) {
        const CLeiHausNoRec& r = *mL[i].Rec;
        TraceMsg(1, "No: %3ld, %32s, %s, Prev = %3ld, Next = %3ld, rStart %3d, rEnd = %3d, lStart = %3d, lEnd = %3d\n",
                 long(r.Pipe), PipeName(int(i)).c_str(), r.Inverted ? "INV" : "   ", long(PipeNo(mL[i].Prev())),
                 long(PipeNo(mL[i].Next())), int(r.RightStart().Number), int(r.RightEnd().Number),
                 int(r.LeftStart().Number), int(r.LeftEnd().Number));
    }
}

int Chain::Run(int range[2])
{
    CKyxDbObj* db = PipeTable();
    const int16_t parallel = db ? db->FldNo("PARALLEL") : int16_t(0);
    mEligible.assign(mL.size(), 1);
    int numbered = 0;
    for (size_t i = 0; i < mL.size(); ++i) {
        if (parallel > 0 && db->ReadRec(mL[i].Rec->Pipe - 1) >= 0 && db->GetLong(parallel) != 0)
            mEligible[i] = 0;
        numbered += mL[i].Rec->HasNumber();
    }
    if (numbered == 0)
        return gOptnVer.GuessHauNums ? FillByLength(range) : 0;
    const int n = int(mL.size());
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (a != b && Eligible(a) && Eligible(b) && PipeNo(a) != PipeNo(b))
                ConnectByNode(a, b);
    LogChain("Verbra2: Pipechain by node links");
    bool completed = false;
    for (int e = 0; e < n; ++e) {
        if (!Eligible(e) || (L(e).Prev() >= 0 && L(e).Next() >= 0))
            continue;
        CompleteSpatially(e);
        completed = true;
    }
    if (completed)
        LogChain("Verbra2: Pipechain completed by spacial position");
    range[0] = range[0] < 2 ? 0 : range[0] - 1;
    range[1] += 1;
    int state = 0;
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        if (!Eligible(i))
            continue;
        const int left = Guess(i, 0, range, &state);
        const int right = left < 0 ? -1 : Guess(i, 1, range, &state);
        if (left < 0 || right < 0)
            return -1;
        sum += left + right;
        if (state == 1) {
            state = 2;
            for (CLeiChainLink& l : mL)
                for (CHausNo* no : {&l.Rec->RBeg, &l.Rec->LBeg, &l.Rec->REnd, &l.Rec->LEnd})
                    no->Valid = 0;
            i = -1;
        }
    }
    if (state != 0)
        TraceMsg(1, "Keine gültigen Hausnummern gefunden - HausNos ermittelt\n");
    LogChain("Chained Leis Done");
    return sum;
}

// The least and greatest house number of the meters of each street.
std::map<std::string, std::pair<int, int>> MeterRanges()
{
    std::map<std::string, std::pair<int, int>> ranges;
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(METERMNGR) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile())
        return ranges;
    const int16_t street = db->FldNo("STRANUM");
    const int16_t number = db->FldNo("HAUSNUM");
    const int32_t count = db->RecCount();
    for (int32_t i = 0; street > 0 && i < count; ++i) {
        if (StatusProgress(kMeterEvery, 1, i, count, "%s", GetStr1(kTxtMeterRanges)) != 0)
            break;
        if (db->ReadRec(i) < 0 || db->GetDel())
            continue;
        char text[256] = {}, no[256] = {};
        db->GetText(street, text);
        if (number > 0)
            db->GetText(number, no);
        const std::string key = StreetNoKey(text);
        const int n = CHausNo::FromText(no).Number;
        const auto [it, added] = ranges.emplace(key, std::pair{n, n});
        if (!added)
            it->second = {std::min(it->second.first, n), std::max(it->second.second, n)};
    }
    StatusAddPos(count);
    return ranges;
}

} // namespace

int ChainStreetPipes(std::vector<CLeiChainLink>& Links, int Range[2])
{
    Chain chain(Links);
    return chain.Run(Range);
}

int CompleteStreetHausNos(CStreetIndex& Index)
{
    const auto ranges = MeterRanges();
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    CKyxDbObj* db = PipeTable();
    const int16_t lengthCol = db ? db->FldNo("RORL") : int16_t(0);
    long done = 0;
    int sum = 0;
    for (auto it = Index.begin(); it != Index.end();) {
        const auto end = Index.upper_bound(it->first);
        const std::string key = it->first;
        const auto range = ranges.find(key);
        if (range == ranges.end()) {
            TraceMsg(1, "Verbra2: Keine Zähler zu Strasse \"%s\" vorhanden\n", key.c_str());
            done += long(std::distance(it, end));
            it = end;
            continue;
        }
        TraceMsg(1, "Verbra2: Hausnummern aus Zählern von Strasse \"%s\" von %d bis %d\n", key.c_str(),
                 range->second.first, range->second.second);
        std::vector<CLeiChainLink> links;
        for (; it != end; ++it) {
            CLeiChainLink link;
            link.Rec = &it->second.Nos;
            link.Pipe = pipes ? dynamic_cast<CStrObj*>(pipes->GetObj(it->second.Pipe)) : nullptr;
            if (lengthCol > 0 && db->ReadRec(it->second.Pipe - 1) >= 0)
                link.Length = db->GetDouble(lengthCol);
            if (link.Pipe)
                links.push_back(link);
        }
        if (StatusProgress(1, 1, done, long(Index.size()), "%s", GetStr1(kTxtStreets)) != 0)
            break;
        done += long(links.size());
        TraceMsg(1, "Verbra2: Hausnummern ergänzen für Strasse: \"%s\" (%d Leitungen)\n", key.c_str(),
                 int(links.size()));
        int r[2] = {range->second.first, range->second.second};
        const int filled = ChainStreetPipes(links, r);
        if (filled < 0)
            return -1;
        sum += filled;
    }
    StatusAddPos(long(Index.size()));
    return sum;
}
