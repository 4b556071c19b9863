// The keyed import of a dBASE file into one open table.
#include "SOURCE/imex/DbfImport.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/DuplicateRecords.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTxtUnmatched = 2548;
constexpr int kTxtKeysExist = 2549;
constexpr int kTxtFieldMissing = 2840;
constexpr int kTxtAskImport = 2841;

// The field's text with OEM umlauts converted and blanks trimmed.
std::string KeyText(CDbObj& table, int fld)
{
    char text[256];
    table.GetText(int16_t(fld), text);
    OemUmlautsToAnsi(text);
    return TrimBlanks(text);
}

// The unique number for a new record whose text is taken: after the
// greatest text of the set (read as a number), the first free one.
std::string NextFree(const std::set<std::string>& used)
{
    int n = used.empty() ? 0 : std::atoi(used.rbegin()->c_str());
    while (used.count(std::to_string(++n)))
        ;
    return std::to_string(n);
}

// Steps 3 to 5: the field map; 0, or -1 after a declined question or a
// missing key field.
int BuildMap(CDbObj* target, CDbObj& source, int keyFld, int uniqueFld, const char* path, FldMatch* callerMap,
             std::vector<FldMatch>& map, int& srcKey, int& srcUnique)
{
    const int count = target->FldCount();
    map.assign(size_t(count) + 1, FldMatch{});
    if (target->MatchFlds(&source, map.data(), nullptr, nullptr) != 0)
        return -1;
    srcKey = map[size_t(keyFld)].SrcNo;
    srcUnique = uniqueFld > 0 ? map[size_t(uniqueFld)].SrcNo : 0;
    int unmatched = 0;
    for (int i = 1; i <= count; ++i) {
        if (callerMap && callerMap[i].SrcNo == -1)
            map[size_t(i)].SrcNo = -1;
        if (map[size_t(i)].SrcNo < 0)
            ++unmatched;
    }
    if (uniqueFld > 0)
        map[size_t(uniqueFld)].SrcNo = -1;
    if (unmatched > 0 && AskOkCancel(GetStr1(kTxtUnmatched), unmatched, count, path) != 1)
        return -1;
    for (const int fld : {keyFld, uniqueFld}) {
        if (fld > 0 && map.size() > size_t(fld) && (fld == keyFld ? srcKey : srcUnique) <= 0) {
            MessageDlog(GetStr1(kTxtFieldMissing), target->FldName(int16_t(fld)), path);
            return -1;
        }
    }
    return 0;
}

// Step 8 for one source record; 0, or -1 when it could not be written.
int ImportRec(CDbObj* target, CDbObj& source, const std::vector<FldMatch>& map, int32_t found, int uniqueFld,
              int srcUnique, std::set<std::string>& used)
{
    std::vector<FldMatch> copy = map;
    if (found >= 0) {
        if (gDbfImportMode == 0)
            return 0;
        if (gDbfImportMode == 2) {
            target->ReadRec(found);
            if (target->CopyRecByNames(&source, copy.data(), 0, 0) != 0)
                return -1;
            return target->RewriteRec();
        }
    }
    if (target->Append(0, 1) != 0 || target->CopyRecByNames(&source, copy.data(), 0, 0) != 0)
        return -1;
    if (uniqueFld > 0) {
        std::string value = KeyText(source, srcUnique);
        if (used.count(value))
            value = NextFree(used);
        target->PutText(int16_t(uniqueFld), value.c_str());
        used.insert(value);
    }
    return target->WriteNewRec();
}

} // namespace

int DbfImportIntoTable(CDbObj* Target, int KeyFld, int UniqueFld, const char* SourcePath, FldMatch* Map)
{
    if (!Target || !Target->HasFile() || !SourcePath || KeyFld < 1 || KeyFld > Target->FldCount() ||
        UniqueFld < 0 || UniqueFld > Target->FldCount())
        return 0;
    CDbObj source;
    if (source.Open(SourcePath, 1) != 0)
        return 0;
    const int32_t srcCount = source.RecCount();
    std::vector<FldMatch> map;
    int srcKey = 0;
    int srcUnique = 0;
    if (AskYesNo(GetStr1(kTxtAskImport), long(srcCount), SourcePath, Target->Path()) != 1 ||
        BuildMap(Target, source, KeyFld, UniqueFld, SourcePath, Map, map, srcKey, srcUnique) != 0) {
        source.Close();
        return 0;
    }
    const int32_t targetCount = Target->RecCount();
    int existing = 0;
    for (int32_t i = 0; i < srcCount; ++i) {
        source.ReadRec(i);
        if (FindRecordByKey(Target, int16_t(KeyFld), int16_t(UniqueFld), targetCount, &source, int16_t(srcKey),
                            int16_t(srcUnique)) >= 0)
            ++existing;
    }
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtKeysExist), existing, int(srcCount), SourcePath);
    if (existing > 0 && RunDuplicateDlog(text) != 1) {
        source.Close();
        return 0;
    }
    std::set<std::string> used;
    for (int32_t i = 0; UniqueFld > 0 && i < targetCount; ++i) {
        Target->ReadRec(i);
        used.insert(KeyText(*Target, UniqueFld));
    }
    int failed = 0;
    for (int32_t i = 0; i < srcCount && !failed; ++i) {
        source.ReadRec(i);
        const int32_t found = FindRecordByKey(Target, int16_t(KeyFld), int16_t(UniqueFld), targetCount, &source,
                                              int16_t(srcKey), int16_t(srcUnique));
        failed = ImportRec(Target, source, map, found, UniqueFld, srcUnique, used) != 0;
    }
    source.Close();
    if (failed || Target->WriteHeader() != 0) {
        TraceMsg(0, "DbfImportIntoTable: \"%s\" could not be written\n", Target->Path());
        return 0;
    }
    (void)Target->CheckOutOfDate();
    Target->Pack();
    return 1;
}
