// The field definitions file, the field long-text file and the loading
// sequence that completes every element type's list of default field
// definitions.
#include "SOURCE/tables/FldDefsFile.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

constexpr size_t kMaxLine = 4096;
// The longest field name a field reference holds.
constexpr size_t kMaxDefNameLen = 30;

struct Word {
    const char* Text;
    uint32_t Bits;
};

constexpr Word kScnWords[] = {
    {"SCNBAVARIA", 0x0001},  {"SCNKNOPRESS", 0x0002}, {"SCNKNOFLOW", 0x0004}, {"SCNKNOOTHER", 0x0008},
    {"SCNLEIPRESS", 0x0010}, {"SCNLEIFLOW", 0x0020},  {"SCNLEIOTHER", 0x0040}, {"SCNABNFLOW", 0x0080},
    {"SCNALLPRESS", 0x0100}, {"SCNALLFLOW", 0x0200},  {"SCNALLOTHER", 0x0400}, {"SCNUSER", 0x0800},
    {"SCNALLWAYS", 0xFFFF},  {"SCNNONE", 0},
};

constexpr Word kOptionWords[] = {
    {"FLDDATESTAMP", 0x1801},         {"FLDREADONLY", 0x2},
    {"FLDCALCIN", 0x4},               {"FLDCALCOUT", 0x8},
    {"FLDCALCANY", 0x10},             {"FLDABSVAL", 0x20},
    {"FLDSHOWDB", 0x40},              {"FLDSHOWGRAF", 0x80},
    {"FLDREQUIRED", 0x100},           {"FLDRECOMMEND", 0x200},
    {"FLDDATETIMEFMT", 0x400},        {"FLDINTERNAL", 0x2000},
    {"FLDNOCARRYON", 0x4000},         {"FLDREQUIRED_1_POL", 0x10000},
    {"FLDREQUIRED_2_POL", 0x20000},   {"FLDREQUIRED_ON2POL", 0x40000},
    {"FLDREQUIRED_MOVEABLE", 0x80000}, {"FLD_IS_UTC_TIME", 0x100000},
    {"FLD_MODIFY_VIEW_EDIT", 0x200000}, {"FLD_MODIFY_VIEW_ALL", 0x400000},
    {"FLD_DISPLAY_BAR", 0x800000},
};

// Reads one line: at most kMaxLine characters kept, line ends removed,
// blanks and tabs trimmed. False at the end of the file.
bool ReadDefLine(std::FILE* f, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (c != '\r' && line.size() < kMaxLine)
            line += char(c);
    }
    if (!any)
        return false;
    size_t b = line.find_first_not_of(" \t");
    size_t e = line.find_last_not_of(" \t");
    line = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
    return true;
}

bool IsSkipped(const std::string& line)
{
    return line.compare(0, 2, "//") == 0 || IsBlankStr(line.c_str());
}

std::string Column(const std::string& line, int n)
{
    char buf[kMaxLine + 1];
    return GetLineField(line.c_str(), buf, sizeof buf, n, 0, 0, ",");
}

std::string WithoutChar(std::string text, char c)
{
    std::erase(text, c);
    return text;
}

std::string Cut(const std::string& text, size_t n)
{
    return text.substr(0, n);
}

// Copies a text into a field of `room` bytes; a longer text is reported and cut.
void CopyText(char* dst, size_t room, const std::string& text, int column)
{
    if (text.size() >= room)
        MessageDlog("Column %d:  \"%s\" is too long for buffer (max %d characters)!", column,
                    Cut(text, 254).c_str(), int(room));
    std::snprintf(dst, room, "%s", text.c_str());
}

bool NumberColumn(const std::string& text, int column, int& value, std::string& error)
{
    if (!IsNumeric(text.c_str())) {
        char msg[400];
        std::snprintf(msg, sizeof msg, "Column %d:  \"%s\" is not a Number!", column, Cut(text, 254).c_str());
        error = msg;
        return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

uint32_t WordBits(const std::string& text, const Word* words, size_t n)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < n; ++i)
        if (text.find(words[i].Text) != std::string::npos)
            bits |= words[i].Bits;
    return bits;
}

uint8_t DispGroupOf(const std::string& text)
{
    uint8_t group = 0;
    for (int g = 1; g <= 16; ++g) {
        char word[24];
        std::snprintf(word, sizeof word, "DISPGROUP%02d", g);
        if (text.find(word) != std::string::npos)
            group = uint8_t(g);
    }
    return group;
}

// Parses one definition line; empty result on success, else the error text.
std::string ParseDefLine(const std::string& line, CDefaultFldDef& def)
{
    std::string error;
    std::string name = WithoutChar(Column(line, 0), '"');
    if (name.size() > kMaxDefNameLen)
        return "Column 0:  \"" + Cut(name, 100) + "\" is too long for a field name (max " +
               std::to_string(kMaxDefNameLen) + " characters)!";
    if (!name.empty())
        def.Ref.Set(name.c_str(), 0);
    std::string typ = WithoutChar(Column(line, 1), '\'');
    def.DbTyp = typ.empty() ? 0 : typ[0];
    int n = 0;
    if (!NumberColumn(Column(line, 2), 2, n, error))
        return error;
    def.Len = uint8_t(n);
    if (!NumberColumn(Column(line, 3), 3, n, error))
        return error;
    def.Dec = int8_t(n);
    CopyText(def.Unit, sizeof def.Unit, WithoutChar(Column(line, 4), '"'), 4);
    CopyText(def.Text, sizeof def.Text, WithoutChar(Column(line, 5), '"'), 5);
    CopyText(def.PlotText, sizeof def.PlotText, WithoutChar(Column(line, 6), '"'), 6);
    if (!NumberColumn(Column(line, 7), 7, n, error))
        return error;
    def.MinMaxNo = int8_t(n);
    def.ScnFlags = uint16_t(WordBits(Column(line, 8), kScnWords, std::size(kScnWords)));
    const std::string options = Column(line, 9);
    def.Flags = WordBits(options, kOptionWords, std::size(kOptionWords));
    def.DispGroup = DispGroupOf(options);
    const std::string extra = Column(line, 10);
    if (!extra.empty())
        return "Too many Columns (\"" + Cut(extra, 100) + "\") in Fielddefinition.";
    if (!def.Ref.Name()[0] || !def.DbTyp || !def.Text[0])
        return "Missing required Data fields";
    def.Origin = FLDORIGIN_DEFS;
    return {};
}

void ReportBadLine(const std::filesystem::path& path, int lineNo, const std::string& line, const std::string& error)
{
    MessageDlog("Fielddescription File \"%s\", Line No %d:\n\"%s\"\n%s", path.c_str(), lineNo, line.c_str(),
                error.c_str());
}

// The element type named by a section line, or -1 (traced) for an unknown name.
int SectionType(CElementMngr* mngr, const std::string& line, const std::filesystem::path& path, int lineNo,
                std::string& name)
{
    name = line.substr(8);
    size_t b = name.find_first_not_of(" \t");
    name = b == std::string::npos ? std::string() : name.substr(b);
    if (name == "DEFAULT")
        return 0;
    if (!name.empty())
        for (int t = 0; t <= mngr->Count(); ++t)
            if (mngr->HasDesc(t) && name == mngr->Get(t)->IDTag())
                return t;
    TraceMsg(0, "Unknown Section Type \"%s\" found in %s Line %d\n", name.c_str(), path.c_str(), lineNo);
    return -1;
}

// Hands the collected definitions of a section to its type.
void StoreSection(CElementMngr* mngr, int typ, CDefaultFldDefList& work)
{
    if (typ < 0)
        return;
    TraceMsg(1, "%3d Fields\n", int(work.size()));
    if (!work.empty())
        mngr->Get(typ)->SetDefaultFldDefs(std::move(work));
    work.clear();
}

// Names a field-list group; an index that is not a number of 0..23 is
// reported with the line and ignored.
void ReadGroupName(CElementMngr* mngr, int typ, const std::filesystem::path& path, int lineNo,
                   const std::string& line)
{
    const std::string number = Column(line, 1);
    const int index = number.size() <= 3 && IsNumeric(number.c_str()) ? std::atoi(number.c_str()) : -1;
    if (index < 0 || index >= MAXFLDLISTGROUPCOUNT) {
        ReportBadLine(path, lineNo, line,
                      "Column 1:  \"" + Cut(number, 100) + "\" is not a group number (0 to " +
                          std::to_string(MAXFLDLISTGROUPCOUNT - 1) + ")!");
        return;
    }
    const std::string name = Column(line, 2);
    mngr->Get(typ)->SetGroupName(index, name.c_str());
}

// The first definition of a list with that name (exact), or null.
CDefaultFldDef* FindDef(CDefaultFldDefList& list, const char* name)
{
    for (auto& d : list) {
        if (!d.Ref.Name()[0])
            break;
        if (d.Ref == name)
            return &d;
    }
    return nullptr;
}

// The definitions of one type's list by name, as FindDef finds them (the
// first of each name before the end entry): completing a type asks for
// hundreds of names, and walking the list for each one made the loading
// grow with the square of the list.
class DefIndex {
public:
    explicit DefIndex(const CDefaultFldDefList& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].Ref.Name()[0]) {
                mWhole = i + 1 == list.size();
                return;
            }
            mPos.try_emplace(list[i].Ref.Name(), i);
        }
    }
    CDefaultFldDef* Find(CDefaultFldDefList& list, const char* name) const
    {
        const auto it = mPos.find(std::string_view(name));
        return it == mPos.end() ? nullptr : &list[it->second];
    }
    // Notes the definition just put in front of the list's end entry. (Behind
    // an empty name in the middle of the list FindDef finds nothing either.)
    void Appended(const CDefaultFldDefList& list)
    {
        if (mWhole && list.size() >= 2)
            mPos.try_emplace(list[list.size() - 2].Ref.Name(), list.size() - 2);
    }

private:
    std::map<std::string, size_t, std::less<>> mPos;
    bool mWhole = true;
};

// Appends a definition in front of the end entry, converted.
void AppendDef(CElementDesc* desc, CDefaultFldDef def, DefIndex& index)
{
    ConvertFldDef(def);
    CDefaultFldDefList& list = desc->DefaultFldDefList();
    if (list.empty())
        desc->SetDefaultFldDefs(CDefaultFldDefList{std::move(def)});
    else
        list.insert(list.end() - 1, std::move(def));
    index.Appended(list);
}

// Every definition of the type with a name of the records takes over the
// records' catalogue references, cache type, zero text and old number.
void TakeStaticRecords(CDefaultFldDefList& list, const StaticFldDesc* recs)
{
    const DefIndex index(list);
    for (const StaticFldDesc* r = recs; r && r->Name; ++r)
        if (CDefaultFldDef* d = index.Find(list, r->Name))
            TakeStaticValues(*d, *r);
}

// The last definition of the DEFAULT list with that name, or null.
const CDefaultFldDef* LastDefaultDef(CElementMngr* mngr, const char* name)
{
    const CDefaultFldDef* found = nullptr;
    for (const CDefaultFldDef* d = mngr->Get(0)->DefaultFldDefs(); d && d->Ref.Name()[0]; ++d)
        if (d->Ref == name)
            found = d;
    return found;
}

void AddOwnStaticRecords(CElementMngr* mngr, CElementDesc* desc)
{
    DefIndex index(desc->DefaultFldDefList());
    for (const StaticFldDesc* r = desc->StaticFldDescs(); r && r->Name; ++r) {
        if (CDefaultFldDef* d = index.Find(desc->DefaultFldDefList(), r->Name)) {
            TakeStaticValues(*d, *r);
            continue;
        }
        CDefaultFldDef def = FldDefFromStatic(*r, 1);
        if (const CDefaultFldDef* dflt = LastDefaultDef(mngr, r->Name)) {
            static_cast<OneObjFld&>(def) = DefToFldDesc(*dflt);
            TakeStaticValues(def, *r);
        }
        AppendDef(desc, std::move(def), index);
    }
}

void AddRelatedDefs(CElementMngr* mngr, CElementDesc* desc)
{
    const int related = desc->mResultMngr;
    if (!related || !mngr->HasDesc(related))
        return;
    // A type related to itself grows the list it reads: it reads a copy.
    CElementDesc* relDesc = mngr->Get(related);
    CDefaultFldDefList own;
    if (relDesc == desc)
        own = desc->DefaultFldDefList();
    const CDefaultFldDefList& relList = relDesc == desc ? own : relDesc->DefaultFldDefList();
    DefIndex index(desc->DefaultFldDefList());
    for (const CDefaultFldDef& r : relList) {
        if (!r.Ref.Name()[0])
            break;
        if (index.Find(desc->DefaultFldDefList(), r.Ref.Name()))
            continue;
        CDefaultFldDef def = r;
        def.GlobalRef1 = def.GlobalRef2 = nullptr;
        def.CacheTyp = 0;
        def.ZeroText = nullptr;
        def.OldNo = 0;
        AppendDef(desc, std::move(def), index);
    }
}

void CompleteType(CElementMngr* mngr, int t)
{
    CElementDesc* desc = mngr->Get(t);
    const StaticFldDesc* defaultRecs = mngr->Get(0)->StaticFldDescs();
    if (desc->DefaultFldDefs() && defaultRecs)
        TakeStaticRecords(desc->DefaultFldDefList(), defaultRecs);
    if (desc->DefaultFldDefs() && desc->StaticFldDescs()) {
        AddOwnStaticRecords(mngr, desc);
    } else if (desc->StaticFldDescs()) {
        CDefaultFldDefList list;
        for (const StaticFldDesc* r = desc->StaticFldDescs(); r->Name; ++r)
            list.push_back(FldDefFromStatic(*r, 1));
        desc->SetDefaultFldDefs(std::move(list));
    }
    AddRelatedDefs(mngr, desc);
}

std::filesystem::path MasterFile(int textNo)
{
    const char* name = GetStr1(textNo);
    auto found = os::FindFileNoCase(gApplSetup.MASTERDir, name);
    return found ? *found : gApplSetup.MASTERDir / name;
}

} // namespace

int ReadFieldDefFile(CElementMngr* Mngr, const std::filesystem::path& Path)
{
    FilePtr f(std::fopen(Path.c_str(), "rb"));
    if (!f) {
        ReportFileError("Field Definitions", Path.c_str());
        return -1;
    }
    StatusBarPrintf(GetStr1(2962), Path.c_str());
    TraceMsg(1, GetStr1(2962), Path.c_str());
    TraceMsg(1, "\n");
    CDefaultFldDefList work;
    int typ = -1;
    bool surplusReported = false;
    std::string line;
    for (int lineNo = 1; ReadDefLine(f.get(), line); ++lineNo) {
        if (IsSkipped(line))
            continue;
        if (strncasecmp(line.c_str(), "$SECTION", 8) == 0) {
            StoreSection(Mngr, typ, work);
            std::string name;
            typ = SectionType(Mngr, line, Path, lineNo, name);
            surplusReported = false;
            if (typ < 0)
                continue;
            if (Mngr->Get(typ)->DefaultFldDefs())
                MessageDlog("Section Type \"%s\" already defined in %s Line %d", line.c_str(), Path.c_str(), lineNo);
            TraceMsg(1, "Reading Fielddescriptions for %-24s: ", name.c_str());
        } else if (strncasecmp(line.c_str(), "$GROUPNAME", 10) == 0) {
            if (typ >= 0)
                ReadGroupName(Mngr, typ, Path, lineNo, line);
        } else if (typ >= 0) {
            if (int(work.size()) >= MAXFLDDEFS) {
                // The section is full: the surplus lines are refused, not stored.
                if (!surplusReported)
                    ReportBadLine(Path, lineNo, line, "Too many Fielddefinitions in this Section (max 512).");
                surplusReported = true;
                continue;
            }
            CDefaultFldDef def;
            std::string error = ParseDefLine(line, def);
            if (error.empty())
                work.push_back(std::move(def));
            else
                ReportBadLine(Path, lineNo, line, error);
        }
    }
    StoreSection(Mngr, typ, work);
    return 0;
}

int ReadFieldLongTextFile(CElementMngr* Mngr, const std::filesystem::path& Path)
{
    FilePtr f(std::fopen(Path.c_str(), "rb"));
    if (!f) {
        ReportFileError("Field Long Text Description", Path.c_str());
        return -1;
    }
    TraceMsg(1, "Reading\n");
    int typ = -1;
    std::string line;
    for (int lineNo = 1; ReadDefLine(f.get(), line); ++lineNo) {
        if (IsSkipped(line))
            continue;
        if (strncasecmp(line.c_str(), "$SECTION", 8) == 0) {
            std::string name;
            typ = SectionType(Mngr, line, Path, lineNo, name);
            if (typ >= 0)
                TraceMsg(1, "Reading Fieldlong text for %-24s:\n", name.c_str());
            continue;
        }
        if (typ < 0)
            continue;
        line = Cut(line, 255);
        const size_t gap = line.find_first_of(" \t");
        if (gap == std::string::npos)
            continue;
        std::string name = WithoutChar(line.substr(0, gap), '"');
        std::string text = line.substr(gap);
        size_t b = text.find_first_not_of(" \t");
        text = b == std::string::npos ? std::string() : text.substr(b);
        if (CDefaultFldDef* d = FindDef(Mngr->Get(typ)->DefaultFldDefList(), name.c_str()))
            d->LongText = text;
    }
    return 0;
}

int LoadFieldDefinitions(CElementMngr* Mngr)
{
    if (!Mngr) {
        AssertFailed("gElementMngr", "Kyxfldef", __LINE__);
        return 0;
    }
    for (int t = 0; t <= Mngr->Count(); ++t)
        if (Mngr->HasDesc(t))
            Mngr->Get(t)->SetDefaultFldDefs({});
    ReadFieldDefFile(Mngr, MasterFile(111));
    for (int t = 0; t <= Mngr->Count(); ++t)
        if (Mngr->HasDesc(t))
            CompleteType(Mngr, t);
    ReadFieldLongTextFile(Mngr, MasterFile(112));
    for (int t = 1; t <= Mngr->Count(); ++t) {
        if (!Mngr->HasDesc(t) || Mngr->Get(t)->HasObjects())
            continue;
        for (auto& d : Mngr->Get(t)->DefaultFldDefList())
            d.CacheTyp = 0;
    }
    return 0;
}

CDefaultFldDef* GetDefaultFldDefs(int Typ)
{
    if (!gElementMngr)
        return nullptr;
    if (Typ == RECTMNGR || Typ == OVALMNGR || Typ == ARCMNGR || Typ == MEASUREMNGR)
        Typ = POLYGONMNGR;
    if (!gElementMngr->HasDesc(Typ))
        return nullptr;
    return gElementMngr->Get(Typ)->DefaultFldDefs();
}
