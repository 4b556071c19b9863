// The dBASE exchange table: choosing and opening its file, the fields of
// its definitions, its records and the fields it offers to a partner.
#include "SOURCE/imex/ImexDbfTable.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTypeNames.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <cstdio>
#include <strings.h>

namespace {

constexpr int kTxtAppendFailed = 2490;
constexpr int kTxtDataFile = 2807;
constexpr int kTxtNoColumn = 2808;
constexpr int kTxtNoDbf = 3749;
constexpr int kPathSize = 512;
// Codes of a table that cannot be opened or extended.
constexpr int kOpenFailed = 6;
constexpr int kAppendFailed = 7;

short TypOfRec(const unsigned char* TableRec)
{
    return TableRec ? imexrec::GetI16(TableRec, IMEXTABLE_TYP_AT) : 0;
}

CFldRef RefOfDef(const unsigned char* Def)
{
    CFldRef ref;
    ref.Set(imexrec::GetText(Def, 0, imexopt::FLDREF_NAME_SIZE).c_str(),
            imexrec::GetI16(Def, int(imexopt::FLDREF_NAME_SIZE)));
    return ref;
}

} // namespace

CIMEXDBFTable::CIMEXDBFTable(unsigned char* TableRec, CIMEXDBFFields* FldList)
    : CIMEXTable(TypOfRec(TableRec), nullptr, 0), mTableRec(TableRec), mFldList(FldList)
{
}

CIMEXDBFTable::CIMEXDBFTable(unsigned char* TableRec, std::vector<IMEXDBFFldDefRec> Defs)
    : CIMEXTable(TypOfRec(TableRec), nullptr, 0), mTableRec(TableRec), mOwnDefs(std::move(Defs))
{
}

CIMEXDBFTable::CIMEXDBFTable(short Typ) : CIMEXTable(Typ, nullptr, 0) {}

CIMEXDBFTable::~CIMEXDBFTable()
{
    CIMEXDBFTable::Close();
}

int CIMEXDBFTable::DefCount() const
{
    return mFldList ? mFldList->Count() : int(mOwnDefs.size());
}

unsigned char* CIMEXDBFTable::Def(int i) const
{
    if (mFldList)
        return mFldList->FldDef(i);
    return i >= 0 && i < int(mOwnDefs.size()) ? const_cast<unsigned char*>(mOwnDefs[size_t(i)].data()) : nullptr;
}

int CIMEXDBFTable::CandidateFldCount()
{
    return mDB ? mDB->FldCount() : 0;
}

// A repeated table reads or writes the file chosen for its first table.
int CIMEXDBFTable::ChoosePath(std::string& Path)
{
    char title[kPathSize];
    std::snprintf(title, sizeof title, GetStr1(kTxtDataFile), ImexTypeName(Typ(), 1));
    char chosen[kPathSize] = "";
    CIMEXNetWork* net = Parent();
    if (!mTableRec) {
        StrCopyN(chosen, gImExDataFile, sizeof chosen);
        if (AskFileOpenForPath(chosen, "DBF", title) != 0)
            return -1;
    } else if (gApplState.WatchFolderRunning || gBatchMode) {
        BuildPathStr(net ? net->FileName() : "", net ? net->Dir() : "", chosen, sizeof chosen);
    } else if (RepetitionNo() == 0) {
        const std::string stored = imexrec::GetText(mTableRec, IMEXTABLE_DBF_PATH_AT, IMEXTABLE_DBF_PATH_SIZE);
        if (SelectImExDataFile(stored.c_str(), chosen, "*.DBF", 1, Typ()) != 0)
            return -1;
    } else {
        for (int i = 0; net && i < net->TableCount(); ++i) {
            auto* first = dynamic_cast<CIMEXDBFTable*>(net->Table(i));
            if (first && first->mTableRec == mTableRec && first->RepetitionNo() == 0)
                StrCopyN(chosen, first->ChosenPath().c_str(), sizeof chosen);
        }
    }
    Path = chosen;
    return 0;
}

int CIMEXDBFTable::Open(int ReadOnly, CIMEXTable* /*Partner*/)
{
    std::string path;
    if (ChoosePath(path) != 0)
        return -1;
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return -1;
    mPath = path;
    char dir[kPathSize];
    char name[kPathSize];
    SplitPath(path.c_str(), dir, sizeof dir, name, sizeof name);
    if (Parent())
        Parent()->SetFileName(name);
    return OpenDbfForExchange(path.c_str(), ReadOnly);
}

int CIMEXDBFTable::OpenDbfForExchange(const char* Path, int Mode)
{
    if (!IsDBFFile(Path)) {
        MessageDlog(GetStr1(kTxtNoDbf), Path);
        return kOpenFailed;
    }
    OwnTable(std::make_unique<CKyxDbObj>());
    TraceMsg(1, "\nOpening \"%s\"\n", Path);
    if (mDB->Open(Path, Mode) != 0) {
        Close();
        return kOpenFailed;
    }
    if (Mode == 1)
        WriteImportPath(Path);
    return BuildFldsFromDefs(Path);
}

int CIMEXDBFTable::BuildFldsFromDefs(const char* Path)
{
    for (int d = 0; d < DefCount(); ++d) {
        unsigned char* def = Def(d);
        const std::string name = imexrec::GetText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE);
        int column = 0;
        if (IsConstFldName(name.c_str())) {
            column = 1;
        } else {
            for (int i = 1; i <= mDB->FldCount() && !column; ++i)
                if (strcasecmp(mDB->FldName(int16_t(i)), name.c_str()) == 0)
                    column = i;
        }
        if (!column) {
            MessageDlog(GetStr1(kTxtNoColumn), name.c_str(), Path);
            continue;
        }
        const int typ = mDB->FldTyp(int16_t(column)) == 'N' ? IMEXTYPENUM : IMEXTYPESTRING;
        AddFld(new CIMEXDBFFld(RefOfDef(def), column, name.c_str(), typ, -1, -1, def + IMEXDBFDEF_OPTIONS_AT));
    }
    return 0;
}

// Both forget the table worked on before through this class's own close,
// so that a derived table's close (which comes here) is not run again.
void CIMEXDBFTable::UseTable(CKyxDbObj* Table)
{
    CIMEXDBFTable::Close();
    mDB = Table;
}

void CIMEXDBFTable::OwnTable(std::unique_ptr<CKyxDbObj> Table)
{
    CIMEXDBFTable::Close();
    mOwnDB = std::move(Table);
    mDB = mOwnDB.get();
}

// A table of the network's element managers stays open for the network;
// a table object this table opened itself is closed and deleted. A lent
// table is never deleted here.
int CIMEXDBFTable::Close()
{
    if (mDB && ManagerIndexOfTable(mDB) != 0)
        TraceMsg(2, "Exchange table \"%s\" stays open: it belongs to the network\n", mDB->FileName());
    else if (mOwnDB)
        mOwnDB->Close();
    mOwnDB.reset();
    mDB = nullptr;
    return 0;
}

int CIMEXDBFTable::ReadRec(int* Pos)
{
    if (mDB)
        mDB->ReadRec(Pos[0]);
    return 0;
}

// The current record is written; a write that fails ends the transfer.
int CIMEXDBFTable::WriteRec(int* /*Pos*/)
{
    if (!mDB || mDB->Flush() < 0)
        return kAppendFailed;
    return 0;
}

int CIMEXDBFTable::AppendRec(int* Pos)
{
    Pos[0] = mDB ? int(mDB->RecCount()) : 0;
    if (!mDB || mDB->Append(0, 0) != 0) {
        MessageDlog(GetStr1(kTxtAppendFailed), mPath.c_str());
        return kAppendFailed;
    }
    mDB->ReadRec(Pos[0]);
    return 0;
}

int CIMEXDBFTable::RecCount()
{
    return mDB ? int(mDB->RecCount()) : 0;
}

CIMEXFld* CIMEXDBFTable::NewCandidateFld(int Column)
{
    if (!mDB || Column < 1 || Column > mDB->FldCount())
        return nullptr;
    const auto no = int16_t(Column);
    const int typ = mDB->FldTyp(no) == 'N' ? IMEXTYPENUM : IMEXTYPESTRING;
    int width = mDB->FldLen(no, 0);
    if (mDB->FldTyp(no) == 'D')
        width = std::max(width, 10);
    const char* name = mDB->FldName(no);
    const uint32_t titles = UseFldTitlesNotNames;
    CIMEXNetWork* net = Parent();
    if ((net && (net->Attribs() & titles)) || (net && net->OtherNet() && (net->OtherNet()->Attribs() & titles))) {
        if (const OneObjFld* desc = mDB->FldDesc(no))
            name = desc->Text;
    }
    return new CIMEXDBFFld(CFldRef(mDB->FldName(no), Column), Column, name, typ, width, mDB->FldDec(no), nullptr);
}

CIMEXFld* CIMEXDBFTable::CreateFldLike(CIMEXFld* /*PartnerFld*/)
{
    ZLX_ASSERT(!"Can Not Add Rows to DBASE Files so far");
    return nullptr;
}

int CIMEXDBFTable::IsRecSkipped(int* Pos)
{
    if (!mDB)
        return 0;
    mDB->ReadRec(Pos[0]);
    return mDB->GetDel() ? 1 : 0;
}

std::string CIMEXDBFTable::GetSourceName()
{
    std::string name = mDB ? std::string(mDB->Path()) : std::string("Undefined");
    if (RepetitionNo() != 0)
        name += "(+" + std::to_string(RepetitionNo()) + ")";
    return name;
}

std::string CIMEXDBFTable::RecText(int Size)
{
    std::string text;
    for (int i = 1; mDB && i <= mDB->FldCount() && int(text.size()) < Size - 1; ++i) {
        char value[256] = "";
        mDB->GetText(int16_t(i), value);
        text += value;
        text += ";";
    }
    if (Size > 0 && int(text.size()) > Size - 1)
        text.resize(size_t(Size - 1));
    return text;
}

unsigned char* CIMEXDBFTable::TableOptns()
{
    return mTableRec ? mTableRec + IMEXTABLE_DBF_PART_AT : nullptr;
}
