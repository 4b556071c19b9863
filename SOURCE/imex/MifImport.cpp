// The MapInfo import: a table's MIF file chosen and opened, its MID file
// read by the text partner with the columns and delimiter of the MIF
// header, and after every MID line the next MIF object turned into the
// position, end points, bends or drawing points of the element the line
// made. Objects left over at the close are reported.
#include "SOURCE/imex/MapInfoExchange.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/imex/MifColumns.h"
#include "SOURCE/imex/MifPoints.h"
#include "SOURCE/maps/StdColors.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/ColorTable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

constexpr int kMifEndOfFile = 11;
// Error 16: a MapInfo object line the table cannot take, read with an
// unknown keyword or to be written (the table only reads).
constexpr int kMifObjectLine = 16;
constexpr int kMifAppendFailed = 7;
constexpr int kTxtMifNoColumn = 2808;
constexpr int kTxtMifUnknown = 3509;
constexpr int kTxtMifLeftOver = 3605;
constexpr int kTxtMifZeroCoords = 1967;
constexpr int kMifSplitAt = 592;
constexpr int kMifPipeCode = 1002;
constexpr size_t kMifPathSize = 512;
constexpr int kMifLogKind = 0x80000;

std::string MifClean(std::string Text)
{
    std::erase(Text, '\r');
    std::erase(Text, '\n');
    const size_t from = Text.find_first_not_of(" \t");
    const size_t to = Text.find_last_not_of(" \t");
    return from == std::string::npos ? std::string() : Text.substr(from, to - from + 1);
}

// The rest of Line after Keyword when the line begins with it (any case).
bool MifStarts(const std::string& Line, const char* Keyword, std::string* Rest = nullptr)
{
    const size_t n = std::strlen(Keyword);
    if (Line.size() < n || strncasecmp(Line.c_str(), Keyword, n) != 0)
        return false;
    if (Line.size() > n && std::isalnum(static_cast<unsigned char>(Line[n])))
        return false;
    if (Rest)
        *Rest = MifClean(Line.substr(n));
    return true;
}

CFldRef MifRefOfDef(const unsigned char* Def)
{
    CFldRef ref;
    ref.Set(imexrec::GetText(Def, 0, imexopt::FLDREF_NAME_SIZE).c_str(),
            imexrec::GetI16(Def, int(imexopt::FLDREF_NAME_SIZE)));
    return ref;
}

bool MifHasColumn(CIMEXTable* Table, const char* Name)
{
    return Table->GetFldByZOLVEXID(CFldRef(Name), nullptr, 0) != nullptr;
}

// COLORNO of a MapInfo colour: the colour row of the nearest standard
// colour, counted from 0.
void MifPutColor(CIMEXTable* Table, int* RecvPos, long Rgb)
{
    if (!MifHasColumn(Table, "COLORNO"))
        return;
    const int nearest = NearestStdColor(int(Rgb >> 16), int((Rgb >> 8) & 255), int(Rgb & 255));
    (void)Table->PutFldNum(RecvPos, CFldRef("COLORNO"), double(GetColorNoByXvtColor(nearest) - 1), 1);
}

} // namespace

CMapInfoNetWork::CMapInfoNetWork(const unsigned char* Desc)
    : CTEXTNetWork(Desc, KeepTableOrder | CloseTablesAfterWrite)
{
}

int CMapInfoNetWork::SplitsSections() const
{
    return Desc() ? imexrec::GetI16(Desc(), kMifSplitAt) : 0;
}

CMapInfoTable::CMapInfoTable(unsigned char* TableRec, CIMEXDBFFields* FldList)
    : CTEXTTable(short(TableRec ? imexrec::GetI16(TableRec, IMEXTABLE_TYP_AT) : 0),
                 ImexTypeName(short(TableRec ? imexrec::GetI16(TableRec, IMEXTABLE_TYP_AT) : 0), 0), 0),
      mTableRec(TableRec), mFldList(FldList)
{
}

CMapInfoTable::~CMapInfoTable()
{
    if (mMIF)
        std::fclose(mMIF);
}

unsigned char* CMapInfoTable::TableOptns()
{
    return mTableRec ? mTableRec + IMEXTABLE_DBF_PART_AT : nullptr;
}

int CMapInfoTable::ChooseMIF(int ReadOnly)
{
    CTEXTNetWork* net = TextNet();
    if (!ReadOnly) {
        char name[kMifPathSize];
        std::snprintf(name, sizeof name, "%s_%s.MIF",
                      std::filesystem::path(net->FileName()).stem().c_str(), GetElementDesc(Typ())->IDTag());
        mMIFPath = (std::filesystem::path(net->Dir()) / name).string();
        mMIF = std::fopen(mMIFPath.c_str(), "w+b");
    } else {
        char chosen[kMifPathSize] = "";
        const std::string stored = imexrec::GetText(mTableRec, IMEXTABLE_DBF_PATH_AT, IMEXTABLE_DBF_PATH_SIZE);
        if (gBatchMode || gApplState.WatchFolderRunning)
            BuildPathStr(net->FileName(), net->Dir(), chosen, sizeof chosen);
        else if (SelectImExDataFile(stored.c_str(), chosen, "*.MIF", 1, Typ()) != 0)
            return -1;
        mMIFPath = chosen;
        mMIF = std::fopen(mMIFPath.c_str(), "rb");
    }
    if (!mMIF) {
        ReportFileError(nullptr, mMIFPath.c_str());
        return -1;
    }
    return 0;
}

int CMapInfoTable::ReadLine(std::string& Line)
{
    if (std::exchange(mHasPending, false)) {
        Line = mPending;
        return 0;
    }
    Line.clear();
    for (int c; (c = std::fgetc(mMIF)) != EOF;) {
        if (c == '\n') {
            ++mMIFLines;
            return 0;
        }
        Line += char(c);
    }
    if (Line.empty())
        return kMifEndOfFile;
    ++mMIFLines;
    return 0;
}

int CMapInfoTable::SkipToData()
{
    for (std::string line; ReadLine(line) == 0;)
        if (MifStarts(MifClean(line), "Data"))
            return 0;
    return -1;
}

int CMapInfoTable::BuildFlds()
{
    std::vector<MIFColumn> columns;
    std::string delimiter;
    if (ReadMIFColumns(mMIFPath, columns, delimiter) != 0)
        return -1;
    CTEXTNetWork* net = TextNet();
    net->SetRowDelimiter(delimiter);
    for (int d = 0; mFldList && d < mFldList->Count(); ++d) {
        unsigned char* def = mFldList->FldDef(d);
        const std::string name = imexrec::GetText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE);
        unsigned char* optns = def + IMEXDBFDEF_OPTIONS_AT;
        if (IsConstFldName(name.c_str())) {
            AddFld(new CIMEXFld(MifRefOfDef(def), name.c_str(), IMEXTYPESTRING, -1, -1, optns));
            continue;
        }
        const MIFColumn* column = nullptr;
        for (const MIFColumn& c : columns)
            if (strcasecmp(c.Name.c_str(), name.c_str()) == 0)
                column = &c;
        if (!column) {
            MessageDlog(GetStr1(kTxtMifNoColumn), name.c_str(), mMIFPath.c_str());
            continue;
        }
        auto* fld = new CTEXTFld(MifRefOfDef(def), column->Typ, column->Pos, -1, 0, 0, 1.0, nullptr, nullptr);
        fld->SetOptns(optns);
        AddFld(fld);
    }
    if (net->Attribs() & SyncFldsByName)
        for (const MIFColumn& c : columns)
            AddFld(new CTEXTFld(CFldRef(c.Name.c_str()), c.Typ, c.Pos, -1, 0, 0, 1.0, nullptr, nullptr));
    return 0;
}

int CMapInfoTable::Open(int ReadOnly, CIMEXTable* /*Partner*/)
{
    CTEXTNetWork* net = TextNet();
    if (!net || ChooseMIF(ReadOnly) != 0)
        return -1;
    mMIFRecNo = 0;
    mMIFLines = 0;
    mZeroCoords = 0;
    mHasPending = false;
    if (ReadOnly && SkipToData() != 0)
        return -1;
    net->SetStringDelimiter("\"");
    net->SetRowDelimiter("\t");
    const std::string mid = std::filesystem::path(mMIFPath).replace_extension(".MID").string();
    if (int rc = net->OpenFile(mid, ReadOnly)) {
        std::fclose(std::exchange(mMIF, nullptr));
        return rc;
    }
    if (!ReadOnly)
        return 0;
    return BuildFlds();
}

// The table only reads: an export through a MapInfo configuration writes
// no MIF object, so its first record ends the export with an error instead
// of MID lines without objects counted as exported.
int CMapInfoTable::WriteRec(int* /*Pos*/)
{
    AssertFailed("Can Not Add Records to Arc Info Files so far", __FILE__, __LINE__);
    return kMifObjectLine;
}

int CMapInfoTable::Close()
{
    if (mMIF) {
        for (std::string line; ReadLine(line) == 0;) {
            if (MifClean(line).empty())
                continue;
            const std::string mid = std::filesystem::path(mMIFPath).replace_extension(".MID").string();
            MessageDlog(GetStr1(kTxtMifLeftOver), mMIFPath.c_str(), mid.c_str(), mMIFRecNo, mMIFLines);
            CurLogPrintf(kMifLogKind, "-> \"%s\"\n", line.c_str());
            break;
        }
        std::fclose(std::exchange(mMIF, nullptr));
    }
    if (mZeroCoords)
        MessageDlog(GetStr1(kTxtMifZeroCoords), mZeroCoords);
    CTEXTNetWork* net = TextNet();
    return net ? net->CloseFile() : 0;
}

int CMapInfoTable::PutPoint(CIMEXTable* Receiver, int* RecvPos, double X, double Y, int K)
{
    mZeroCoords += SetMIFPoint(Receiver, RecvPos, nullptr, X, Y, K);
    return 0;
}

// Up to Need numbers from the rest of the keyword line, else from the
// next line. The count read, or -11 at the end of the file.
int CMapInfoTable::ReadCoords(const std::string& Rest, double* V, int Need)
{
    std::string text = Rest;
    if (MifClean(text).empty() && ReadLine(text) != 0)
        return -kMifEndOfFile;
    int got = 0;
    const char* at = text.c_str();
    for (char* end = nullptr; got < Need; ++got, at = end) {
        V[got] = std::strtod(at, &end);
        if (end == at)
            break;
    }
    return got;
}

// The sections of a polyline or region: every point of a region is a
// drawing point; otherwise the first point is the start, the last the end
// and the others bends of a pipe. With the split switch each further
// section becomes an element of its own.
int CMapInfoTable::ReadSections(int Count, bool Polygon, CIMEXTable* Receiver, int* RecvPos)
{
    // The sections are taken as they are read: the count is the file's
    // word, and a file that ends early ends the table before a count it
    // cannot hold takes any memory.
    std::vector<std::vector<std::pair<double, double>>> sections;
    for (int c = 0; c < Count; ++c) {
        std::string line;
        if (ReadLine(line) != 0)
            return kMifEndOfFile;
        auto& section = sections.emplace_back();
        const long n = std::strtol(line.c_str(), nullptr, 10);
        for (long i = 0; i < n; ++i) {
            double v[2] = {};
            if (ReadCoords(std::string(), v, 2) < 0)
                return kMifEndOfFile;
            section.emplace_back(v[0], v[1]);
        }
    }
    const auto* net = dynamic_cast<CMapInfoNetWork*>(Parent());
    const bool split = !Polygon && net && net->SplitsSections() && sections.size() > 1;
    const bool pipe = GetElementDesc(Receiver->Typ())->TypeCode() == kMifPipeCode;
    int total = 0;
    for (const auto& s : sections)
        total += int(s.size());
    int k = 0;
    int* pos = RecvPos;
    int newPos[2] = {-1, 0};
    for (size_t s = 0; s < sections.size(); ++s) {
        if (split && s > 0) {
            if (Receiver->AppendRec(newPos) != 0)
                return kMifAppendFailed;
            (void)Receiver->ReceiverRecDone(newPos, this, mSenderPos);
            pos = newPos;
            k = 0;
        }
        const auto& points = sections[s];
        for (size_t i = 0; i < points.size(); ++i, ++k) {
            const auto [x, y] = points[i];
            const bool first = i == 0 && (s == 0 || split);
            const bool last = split ? (s > 0 && i + 1 == points.size()) : (k + 1 == total);
            if (Polygon || first || last)
                (void)PutPoint(Receiver, pos, x, y, k);
            else if (pipe && AddMIFBend(Receiver, this, pos, k, x, y) != 0)
                return -1;
        }
        if (split && s > 0 && Receiver->WriteRec(newPos) != 0)
            return kMifAppendFailed;
    }
    return 0;
}

int CMapInfoTable::ReadMulti(const std::string& Rest, bool Sections, CIMEXTable* Receiver, int* RecvPos)
{
    const long n = std::strtol(Rest.c_str(), nullptr, 10);
    if (Sections)
        return ReadSections(int(n), false, Receiver, RecvPos);
    std::vector<std::pair<double, double>> points;
    for (long i = 0; i < n; ++i) {
        double v[2] = {};
        if (ReadCoords(std::string(), v, 2) < 0)
            return kMifEndOfFile;
        points.emplace_back(v[0], v[1]);
    }
    const bool pipe = GetElementDesc(Receiver->Typ())->TypeCode() == kMifPipeCode;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [x, y] = points[i];
        if (i == 0 || i + 1 == points.size())
            (void)PutPoint(Receiver, RecvPos, x, y, int(i));
        else if (pipe && AddMIFBend(Receiver, this, RecvPos, int(i), x, y) != 0)
            return -1;
    }
    return 0;
}

// The clause lines after an object; Pen and Brush set line width, pattern
// and colour, Font and Angle a label's font and rotation, where the
// receiving table has those columns.
int CMapInfoTable::ReadClauses(CIMEXTable* Receiver, int* RecvPos)
{
    static constexpr const char* kClauses[] = {"PEN", "BRUSH", "SYMBOL", "SMOOTH", "CENTER", "FONT",
                                               "SPACING", "JUSTIFY", "ANGLE", "LABEL"};
    int consumed = 0;
    for (std::string line; ReadLine(line) == 0; ++consumed) {
        const std::string text = MifClean(line);
        const char* keyword = nullptr;
        std::string rest;
        for (const char* k : kClauses)
            if (MifStarts(text, k, &rest))
                keyword = k;
        if (!keyword) {
            mPending = line;
            mHasPending = true;
            --mMIFLines;
            break;
        }
        long a = 0, b = 0, c = 0;
        const int got = std::sscanf(rest.c_str(), "(%ld,%ld,%ld)", &a, &b, &c);
        if (std::strcmp(keyword, "PEN") == 0 && got == 3) {
            if (MifHasColumn(Receiver, "LINEWIDTH"))
                (void)Receiver->PutFldNum(RecvPos, CFldRef("LINEWIDTH"), double(a), 1);
            MifPutColor(Receiver, RecvPos, c);
        }
        if (std::strcmp(keyword, "BRUSH") == 0 && got >= 2 && a >= 2) {
            if (MifHasColumn(Receiver, "PATTERN"))
                (void)Receiver->PutFldNum(RecvPos, CFldRef("PATTERN"), double(a), 1);
            MifPutColor(Receiver, RecvPos, b);
        }
        if (std::strcmp(keyword, "FONT") == 0 && MifHasColumn(Receiver, "FONTNAME"))
            (void)Receiver->PutFldText(RecvPos, CFldRef("FONTNAME"), rest.c_str(), 1);
        if (std::strcmp(keyword, "ANGLE") == 0 && MifHasColumn(Receiver, "ROTATION"))
            (void)Receiver->PutFldNum(RecvPos, CFldRef("ROTATION"), std::strtod(rest.c_str(), nullptr), 1);
    }
    return consumed;
}

int CMapInfoTable::ReadObject(CIMEXTable* Receiver, int* RecvPos, int* Pos)
{
    std::string line;
    do {
        if (ReadLine(line) != 0)
            return kMifEndOfFile;
    } while (MifClean(line).empty());
    const std::string text = MifClean(line);
    std::string rest;
    double v[4] = {};
    if (MifStarts(text, "NONE"))
        return 0;
    if (MifStarts(text, "COLLECTION", &rest)) {
        const long n = std::strtol(rest.c_str(), nullptr, 10);
        for (long i = 0; i < (n ? n : 3); ++i)
            if (int rc = ReadObject(Receiver, RecvPos, Pos))
                return rc;
        return 0;
    }
    if (MifStarts(text, "Point", &rest)) {
        if (ReadCoords(rest, v, 2) < 0)
            return kMifEndOfFile;
        return PutPoint(Receiver, RecvPos, v[0], v[1], 0);
    }
    for (const char* two : {"Line", "RECT", "ROUNDRECT", "ELLIPSE", "ARC"})
        if (MifStarts(text, two, &rest)) {
            if (ReadCoords(rest, v, 4) < 0)
                return kMifEndOfFile;
            (void)PutPoint(Receiver, RecvPos, v[0], v[1], 0);
            return PutPoint(Receiver, RecvPos, v[2], v[3], 1);
        }
    if (MifStarts(text, "PLine", &rest)) {
        std::string count;
        if (MifStarts(rest, "Multiple", &count))
            return ReadMulti(count, true, Receiver, RecvPos);
        return ReadMulti(rest, false, Receiver, RecvPos);
    }
    if (MifStarts(text, "Region", &rest))
        return ReadSections(int(std::strtol(rest.c_str(), nullptr, 10)), true, Receiver, RecvPos);
    if (MifStarts(text, "MULTIPOINT", &rest))
        return ReadMulti(rest, false, Receiver, RecvPos);
    if (MifStarts(text, "Text", &rest)) {
        std::string label = rest;
        if (label.empty() && ReadLine(label) != 0)
            return kMifEndOfFile;
        label = MifClean(label);
        std::erase(label, '"');
        if (ReadCoords(std::string(), v, 4) < 0)
            return kMifEndOfFile;
        (void)PutPoint(Receiver, RecvPos, v[0], v[1], 0);
        (void)PutPoint(Receiver, RecvPos, v[2], v[3], 1);
        if (!GetFldByZOLVEXID(CFldRef("TEXT"), nullptr, 0) && MifHasColumn(Receiver, "TEXT"))
            (void)Receiver->PutFldText(RecvPos, CFldRef("TEXT"), label.c_str(), 1);
        if (!label.empty() && MifHasColumn(Receiver, "SIZE"))
            (void)Receiver->PutFldNum(RecvPos, CFldRef("SIZE"), (v[2] - v[0]) / double(label.size()), 1);
        return 0;
    }
    MessageDlog(GetStr1(kTxtMifUnknown), mMIFPath.c_str(), mMIFLines, text.c_str());
    return kMifObjectLine;
}

int CMapInfoTable::SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos)
{
    if (!mMIF || !Pos || mMIFRecNo != Pos[0]) {
        AssertFailed("mMIFRecNo == ourRec->RecNo", __FILE__, __LINE__);
        return -1;
    }
    mSenderPos = Pos;
    if (int rc = ReadObject(Receiver, RecvPos, Pos))
        return rc;
    (void)ReadClauses(Receiver, RecvPos);
    ++mMIFRecNo;
    return CTEXTTable::SenderRecDone(Pos, Receiver, RecvPos);
}

CMapInfoNetWork* BuildMapInfoObj(CIMEXConfig* Config, const unsigned char* Desc)
{
    if (!Config || !Desc)
        return nullptr;
    auto net = std::make_unique<CMapInfoNetWork>(Desc);
    for (int i = 0; i < Config->Count(); ++i) {
        auto* list = dynamic_cast<CIMEXDBFFields*>(Config->StructArrOf(i));
        if (net->AddTable(new CMapInfoTable(Config->Table(i), list)) != 0) {
            AssertFailed("myTable = new CMapInfoTable(Config->Table(i)->Typ, (CIMEXDBFFields *)Config->StructArrOf(i), "
                         "Config->Table(i))",
                         __FILE__, __LINE__);
            return nullptr;
        }
    }
    TraceMsg(0, "BuildMapInfoObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}
