// The report of the object and field definitions: the definitions, the
// media, then per definition its type, files and fields with their
// indicators, and the file pattern of every type's table. Written to a
// text file the user chooses, which is then shown.
#include "SOURCE/netmodel/ObjectDefs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ShowTextFile.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kTxtSaveTitle = 2662;
constexpr int kTxtTitle = 2663;
constexpr int kTxtDefHead = 2664;
constexpr int kTxtTag = 2665;
constexpr int kTxtMaster = 2666;
constexpr int kTxtFile = 2667;
constexpr int kTxtFldHead = 2668;
constexpr int kTxtIndicators = 2963;
constexpr int kTxtRequired = 2964;
constexpr int kTxtOptional = 2965;
constexpr int kTxtMedia = 2966;
constexpr int kTxtLegend = 2967;
constexpr int kTxtPatterns = 3482;
constexpr int kTxtNetName = 3483;
constexpr int kTxtShortTag = 8021;
constexpr int kTxtObjCount = 8022;
constexpr const char* kProgramName = "ZOLVEX";

// Bits of a field's flag word shown as indicators.
constexpr uint32_t kFldRequired = 0x100;
constexpr uint32_t kFldRecommend = 0x200;
constexpr uint32_t kFldCalcIn = 0x4;
constexpr uint32_t kFldCalcOut = 0x8;
constexpr uint32_t kFldCalcAny = 0x10;

void Separator(std::FILE* f)
{
    std::fprintf(f, "%s\n", std::string(79, '=').c_str());
}

// A character of the report; a missing one is a blank, never a zero byte.
char Shown(char c)
{
    return c ? c : ' ';
}

// The type whose IDTag equals Tag exactly; 0 for none.
int TypOfTag(const char* Tag)
{
    for (int t = 1; gElementMngr && t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && std::strcmp(gElementMngr->Get(t)->IDTag(), Tag) == 0)
            return t;
    return 0;
}

void WriteHead(std::FILE* f)
{
    Separator(f);
    std::fprintf(f, GetStr1(kTxtTitle), kProgramName, gVersionText);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const TmDigits d(tm);
    char date[11];
    char time[16];
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", d.hour, d.min, d.sec);
    std::fprintf(f, "%s %s\n", FormatDateDMY(date, &tm), time);
}

void WriteOverview(std::FILE* f)
{
    Separator(f);
    int no = 0;
    for (const CObjectDef& d : gObjectDefList)
        std::fprintf(f, "    %3d: %s\n", ++no, d.mName);
    std::fputs("\n", f);
    std::fputs(GetStr1(kTxtMedia), f);
    for (int i = 0; gMediaList && i < gMediaList->Count(); ++i)
        if (const MediumDef* m = gMediaList->Def(i))
            std::fprintf(f, "    '%c': %s\n", Shown(m->Medium), m->Name);
    std::fputs("\n", f);
    std::fputs(GetStr1(kTxtIndicators), f);
    std::fputs(GetStr1(kTxtLegend), f);
    Separator(f);
    std::fputs("\n\n", f);
}

// The seven indicators of a field: required or recommended, calculation
// input, output or any, numeric buffer, read-only, date stamp, absolute
// value, calculated.
std::string Indicators(const OneObjFld& d)
{
    const uint32_t fl = d.Flags;
    std::string s;
    s += fl & kFldRequired ? 'Q' : fl & kFldRecommend ? 'E' : '-';
    s += fl & kFldCalcIn ? 'I' : fl & kFldCalcOut ? 'O' : fl & kFldCalcAny ? '+' : '-';
    s += d.CacheTyp >= 2 ? 'N' : '-';
    s += ' ';
    s += d.Editable == 0 ? 'R' : '-';
    s += d.DateStamp ? 'T' : '-';
    s += d.AbsVal ? 'A' : '-';
    s += d.Origin & FLDSTATE_CALC ? 'C' : '-';
    return s;
}

void WriteField(std::FILE* f, int No, const ObjFldDef& e)
{
    const OneObjFld& d = e.Def.Desc;
    std::fprintf(f, "    %3d: %-10s %c %3d.%-2d ", No, d.Ref.Name(), Shown(d.DbTyp), int(d.Len), int(d.Dec));
    std::fprintf(f, "%-20.20s %-8.8s ", d.Text, d.Unit);
    std::fprintf(f, "%-12s ", e.Kinds);
    std::fprintf(f, "%s\n", Indicators(d).c_str());
}

void WriteDefinition(std::FILE* f, int No, CObjectDef& d)
{
    const int typ = TypOfTag(d.mIDTag);
    d.mTyp = int16_t(typ);
    d.mFlds.SetParentDef(&d);
    // A type without master files is reported with the columns it has.
    if (typ > 0)
        (void)d.mFlds.ReadAllMasterStructs();
    Separator(f);
    std::fprintf(f, GetStr1(kTxtDefHead), No, d.mName);
    std::fprintf(f, GetStr1(kTxtTag), d.mIDTag);
    if (CKyxObjArr* objs = typ > 0 && gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr) {
        std::fprintf(f, GetStr1(kTxtShortTag), gElementMngr->Get(typ)->ShortTag());
        std::fprintf(f, GetStr1(kTxtObjCount), int(objs->Count()));
    }
    std::fprintf(f, GetStr1(kTxtMaster), d.mMaster);
    std::fprintf(f, GetStr1(kTxtFile), Shown(d.mLetter), d.mExt);
    const bool required = typ > 0 && gElementMngr->Get(typ)->IsNetworkFile();
    std::fputs(GetStr1(required ? kTxtRequired : kTxtOptional), f);
    std::fputs(GetStr1(kTxtFldHead), f);
    Separator(f);
    for (int i = 0; i < d.mFlds.Count(); ++i)
        if (const std::optional<ObjFldDef> e = d.mFlds.Fld(i))
            WriteField(f, i + 1, *e);
    std::fputs("\n\n", f);
}

void WritePatterns(std::FILE* f, const std::map<std::string, std::string>& Patterns)
{
    std::fputs(GetStr1(kTxtPatterns), f);
    Separator(f);
    for (const auto& [pattern, name] : Patterns)
        std::fprintf(f, "%-16s: %s\n", pattern.c_str(), name.c_str());
    Separator(f);
}

} // namespace

int WriteObjectDefReport()
{
    char path[512] = {};
    if (AskFileSaveForPath(path, "txt", GetStr1(kTxtSaveTitle)) != 0)
        return 0;
    FilePtr file(std::fopen(path, "w"));
    if (!file) {
        ReportFileError(nullptr, path);
        return -1;
    }
    std::FILE* f = file.get();
    WriteHead(f);
    // The copy is taken before the dialog closes: closing it clears the
    // list, which is then filled again from the copy.
    gObjectDefList.MakeSaveData();
    if (gObjectDefList.GetWin() != NULL_WIN) {
        gObjectDefList.CloseDlog(SADLG_CANCEL, 1);
        gObjectDefList.RestoreData();
    }
    WriteOverview(f);
    std::map<std::string, std::string> patterns;
    int no = 0;
    for (CObjectDef& d : gObjectDefList) {
        WriteDefinition(f, ++no, d);
        char pattern[128];
        std::snprintf(pattern, sizeof pattern, "%c<%s>.%s", Shown(d.mLetter), GetStr1(kTxtNetName), d.mExt);
        patterns[pattern] = d.mName;
    }
    WritePatterns(f, patterns);
    gObjectDefList.RestoreData();
    gObjectDefList.DropSaveData();
    const bool ok = !std::ferror(f);
    if (std::fclose(file.release()) != 0 || !ok) {
        ReportFileError(nullptr, path);
        return -1;
    }
    ShowTextFile(path);
    return 0;
}
