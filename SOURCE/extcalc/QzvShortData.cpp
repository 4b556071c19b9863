// ShortData.txt of the electrical program: a header line, the node section
// and, after one more header line, the branch section (lines L, transformers
// T, chokes D), each ended by a blank line. The numbers are stored as text,
// the fault location, target and kind behind them with "$" as a blank.
#include "SOURCE/extcalc/QzvResults.h"

#include "SOURCE/extcalc/QzvResultLines.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace qzvres;

namespace {

constexpr int kTxtNoNodeTag = 1375;

constexpr QzvResultFld kNodeShort[] = {{"UN", 1},  {"IK2", 2},   {"IP", 3},  {"SK2", 4},  {"RX", 5},
                                       {"KAPPA", 6}, {"ZK1", 7}, {"ZK0", 8}, {"UL1", 9}, {"UL2", 10},
                                       {"UL3", 11}, {nullptr, 0}};
constexpr QzvResultFld kBranchShort[] = {{"IK_L1", 1}, {"IK_L2", 2}, {"IK_L3", 3}, {nullptr, 0}};
constexpr uint16_t kShortTypes[] = {KNOMNGR, LEIMNGR, TRAFOMNGR, DROSSMNGR};

std::string Dollars(std::string Text)
{
    std::replace(Text.begin(), Text.end(), '$', ' ');
    return Text;
}

// The three texts behind the numbers into SHORTORT, SHORTZIEL, SHORTART.
void StoreTexts(CGraficObjwDB& Obj, const char* const (&Texts)[3])
{
    static constexpr const char* kNames[] = {"SHORTORT", "SHORTZIEL", "SHORTART"};
    CKyxDbObj* db = Obj.DB();
    for (int i = 0; i < 3; ++i)
        if (const int16_t no = db ? db->FldNo(kNames[i]) : int16_t(0); no > 0)
            Obj.SetStr(no, Dollars(Texts[i]).c_str());
}

void Store(Marks& M, uint16_t Typ, int32_t No, const double* Values, int Count, const char* const (&Texts)[3],
           const char* Line)
{
    CGraficObjwDB* obj = Element(Typ, No);
    if (!obj)
        return;
    TraceMsg(1, "Reading Data to %s, %ld: %s\n", obj->TypeName(), long(No), Line);
    StoreTexts(*obj, Texts);
    (void)QzvSetResultFields(*obj, Typ == KNOMNGR ? kNodeShort : kBranchShort, Values, Count, true);
    Mark(M, Typ, No);
}

// A node line; 0, kRefused on a tag that names no node, -1 on a node
// outside the nodes.
int NodeLine(Marks& M, const char* Line)
{
    char tag[kPiece] = {}, where[kPiece] = {}, target[kPiece] = {}, kind[kPiece] = {};
    double v[11] = {};
    (void)std::sscanf(Line, "%s %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %s %s %s", tag, &v[0], &v[1], &v[2],
                      &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], where, target, kind);
    const std::string name = Dollars(tag);
    const long no = name[0] == 'K' ? TagNumber(name.c_str()) : 0;
    if (no == 0) {
        char text[kPiece + 256];
        std::snprintf(text, sizeof text, GetStr1(kTxtNoNodeTag), name.c_str());
        BaseMessage("%s", text);
        return kRefused;
    }
    if (NodeOutOfRange(no))
        return -1;
    Store(M, KNOMNGR, int32_t(no), v, 11, {where, target, kind}, Line);
    return 0;
}

// A branch line; 0 (other letters are skipped) or kRefused.
int BranchLine(Marks& M, const char* Line)
{
    char tag[kPiece] = {}, where[kPiece] = {}, target[kPiece] = {}, kind[kPiece] = {};
    double v[3] = {};
    (void)std::sscanf(Line, "%s %lf %lf %lf %s %s %s", tag, &v[0], &v[1], &v[2], where, target, kind);
    const uint16_t typ = tag[0] == 'L' ? LEIMNGR : tag[0] == 'T' ? TRAFOMNGR : tag[0] == 'D' ? DROSSMNGR : 0;
    if (typ == 0)
        return 0;
    const int32_t no = BranchRecordNo(typ, tag);
    if (no == 0)
        return kRefused;
    Store(M, typ, no, v, 3, {where, target, kind}, Line);
    return 0;
}

int ReadSections(std::FILE* F, Marks& M)
{
    char line[kPiece];
    if (!ReadPiece(F, line))
        return 0;
    bool branches = false;
    while (ReadPiece(F, line)) {
        if (IsBlankStr(line)) {
            if (branches)
                return 0;
            branches = true;
            (void)ReadPiece(F, line);
            continue;
        }
        if (const int rc = branches ? BranchLine(M, line) : NodeLine(M, line); rc != 0)
            return rc;
    }
    return 0;
}

} // namespace

int QzvReadShortData(const std::filesystem::path& Dir)
{
    File f(std::fopen((Dir / "ShortData.txt").c_str(), "r"));
    if (!f)
        return -1;
    Marks marks;
    const int rc = ReadSections(f.get(), marks);
    f.reset();
    if (rc < 0)
        return -1;
    if (rc != 0)
        return Refused(rc);
    for (const uint16_t typ : kShortTypes)
        for (int32_t n = 1; n <= ObjCount(typ); ++n)
            if (CGraficObjwDB* obj = Element(typ, n); obj && !Marked(marks, typ, n))
                (void)QzvSetResultFields(*obj, typ == KNOMNGR ? kNodeShort : kBranchShort, nullptr, 0, true);
    return 0;
}
