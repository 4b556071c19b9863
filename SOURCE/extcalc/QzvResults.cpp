// Power.txt of the electrical program: after 23 lines of its header a node
// section, then the two sections of the branches (lines "LTG" and
// transformers "TRA"), each ended by a blank line and followed by two
// header lines. An element is named by a letter and its object number.
#include "SOURCE/extcalc/QzvResults.h"

#include "SOURCE/extcalc/QzvResultLines.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/QzvNetText.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

using namespace qzvres;

namespace {

constexpr int kHeaderLines = 23;
constexpr int kTxtLoadedWithoutResult = 3022;

constexpr QzvResultFld kNodeFlow[] = {{"UIST", 2}, {"UISTZUNENN", 3}, {"DELTAIST", 4}, {"PIST", 5},
                                      {"QIST", 6}, {"SIST", 7},       {nullptr, 0}};
constexpr QzvResultFld kBranchFirst[] = {{"P12", 1}, {"Q12", 2}, {"P21", 3}, {"Q21", 4},
                                         {"PZ", 5},  {"QZ", 6},  {nullptr, 0}};
constexpr QzvResultFld kBranchSecond[] = {{"IW12", 1}, {"IB12", 2}, {"IW21", 4}, {"IB21", 5}, {"ID12", 7},
                                          {nullptr, 0}};

std::string NumberText(CDbObj* Db, int16_t No, double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", Value);
    if (!Db || !Db->FldIsNum(No, 0))
        return text;
    const int len = Db->FldLen(No, 0);
    if (const char* format = Db->FldFormat(No, 0); format && *format) {
        std::snprintf(text, sizeof text, format, Value);
        if (int(std::strlen(text)) <= len)
            return text;
    }
    char shorter[16];
    std::snprintf(shorter, sizeof shorter, "%%.%dg", len - 7 > 0 ? len - 7 : 0);
    std::snprintf(text, sizeof text, shorter, Value);
    return text;
}

struct PowerReading {
    Marks marks;
    int state = 0;
    int32_t node = 0;
    int skip = 0;
};

void Store(PowerReading& R, uint16_t Typ, int32_t No, const QzvResultFld* Table, const double* Values, int Count,
           const char* Line)
{
    CGraficObjwDB* obj = Element(Typ, No);
    if (!obj)
        return;
    TraceMsg(1, "Reading Data to %s, %ld: %s\n", obj->TypeName(), long(No), Line);
    (void)QzvSetResultFields(*obj, Table, Values, Count, false);
    Mark(R.marks, Typ, No);
}

// One line of the node section; -1 on a node outside the nodes.
int NodeLine(PowerReading& R, const char* Line)
{
    char tag[kPiece] = {};
    double v[7] = {};
    if (std::sscanf(Line, "%s %lf %lf %lf %lf %lf %lf %lf", tag, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) <
        1)
        return 0;
    if (tag[0] == 'K' && TagNumber(tag) != 0) {
        if (NodeOutOfRange(TagNumber(tag)))
            return -1;
        R.node = int32_t(TagNumber(tag));
        R.state = 1;
    } else if (R.state == 0) {
        return 0;
    }
    Store(R, KNOMNGR, R.node, kNodeFlow, v, 7, Line);
    return 0;
}

// One line of a branch section; kRefused on a bad record number.
int BranchLine(PowerReading& R, const char* Line)
{
    char tag[kPiece] = {}, word[kPiece] = {};
    double v[8] = {};
    if (std::sscanf(Line, "%s %s %lf %lf %lf %lf %lf %lf %lf %lf", tag, word, &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5], &v[6], &v[7]) < 2)
        return 0;
    const uint16_t typ = strcasecmp(word, "LTG") == 0 ? LEIMNGR : strcasecmp(word, "TRA") == 0 ? TRAFOMNGR : 0;
    if (typ == 0)
        return 0;
    const int32_t no = BranchRecordNo(typ, tag);
    if (no == 0)
        return kRefused;
    Store(R, typ, no, R.state == 2 ? kBranchFirst : kBranchSecond, v, 8, Line);
    return 0;
}

// The lines after the header; 0 at the end, else the reading's result.
int ReadSections(std::FILE* F, PowerReading& R)
{
    char line[kPiece];
    while (ReadPiece(F, line)) {
        if (R.skip > 0) {
            --R.skip;
            continue;
        }
        if (IsBlankStr(line)) {
            if (R.state == 0 || R.state == 3)
                return 0;
            ++R.state;
            R.skip = 2;
            continue;
        }
        const int rc = R.state <= 1 ? NodeLine(R, line) : BranchLine(R, line);
        if (rc != 0)
            return rc;
    }
    return 0;
}

// "N/A" in the result fields of every element of Typ without a result.
void ClearUnmarked(Marks& M, uint16_t Typ, std::initializer_list<const QzvResultFld*> Tables)
{
    for (int32_t n = 1; n <= ObjCount(Typ); ++n) {
        CGraficObjwDB* obj = Element(Typ, n);
        if (!obj || Marked(M, Typ, n))
            continue;
        for (const QzvResultFld* t : Tables)
            (void)QzvSetResultFields(*obj, t, nullptr, 0, false);
    }
}

// The nodes that carry the load mark of the network text export and got
// no result.
int CountLoadedUnmarked(Marks& M)
{
    int count = 0;
    for (int32_t n = 1; n <= ObjCount(KNOMNGR); ++n) {
        const CGraficObjwDB* node = Element(KNOMNGR, n);
        count += node && !Marked(M, KNOMNGR, n) && (node->mState & QZVMARK_LOAD);
    }
    return count;
}

} // namespace

int QzvSetResultFields(CGraficObjwDB& Obj, const QzvResultFld* Table, const double* Values, int Count, bool AsText)
{
    CKyxDbObj* db = Obj.DB();
    for (const QzvResultFld* f = Table; f->Name; ++f) {
        const int16_t no = db ? db->FldNo(f->Name) : int16_t(0);
        if (no <= 0)
            continue;
        const double value = Values && f->ValueIndex >= 1 && f->ValueIndex <= Count ? Values[f->ValueIndex - 1] : 0.0;
        if (!Values)
            Obj.SetStr(no, "N/A");
        else if (AsText)
            Obj.SetStr(no, NumberText(db, no, value).c_str());
        else
            Obj.SetDouble(no, value);
    }
    if (Obj.FlushRec() != 0)
        return -1;
    return Obj.ReadRec();
}

int QzvReadPower(const std::filesystem::path& Dir)
{
    File f(std::fopen((Dir / "Power.txt").c_str(), "r"));
    if (!f)
        return -1;
    PowerReading reading;
    reading.skip = kHeaderLines;
    const int rc = ReadSections(f.get(), reading);
    f.reset();
    if (rc < 0)
        return -1;
    if (rc != 0)
        return Refused(rc);
    const int loaded = CountLoadedUnmarked(reading.marks);
    ClearUnmarked(reading.marks, KNOMNGR, {kNodeFlow});
    ClearUnmarked(reading.marks, LEIMNGR, {kBranchFirst, kBranchSecond});
    ClearUnmarked(reading.marks, TRAFOMNGR, {kBranchFirst, kBranchSecond});
    if (loaded > 0)
        MessageDlog(GetStr1(kTxtLoadedWithoutResult), loaded);
    return 0;
}
