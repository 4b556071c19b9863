// The text-file partner of an exchange: delimited or fixed-column text
// files, one for all tables or one per table. CTEXTNetWork owns the file,
// the line buffer of the current record and the file-wide settings of the
// configuration; CTEXTTable knows where its records lie and how a line
// opens one; CTEXTFld takes one value out of a record or puts one into it.
// The format-specific partners (SDF and the files of the outside programs)
// build on these classes. The network also reads a field-list file (the
// tables and columns an exchange writes), which the network files and the
// electrical program's exchange ask with FindTable and ExportsFld.
#pragma once

#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexTable.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "platform/os/Files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One record (its lines joined by "\n") holds at most MAXDATALENGTH - 1
// bytes.
inline constexpr int MAXDATALENGTH = 0x8000;

// Attribute bits of the text network.
inline constexpr uint32_t UseSeperateFiles = 0x1000000;
inline constexpr uint32_t UseNetWorkBaseName = 0x4000000;
inline constexpr uint32_t ReplaceBlanksInIDs = 0x8000000;
// Table attribute: AddFld places each field after the previous one.
inline constexpr uint32_t PlacesAddedFlds = 0x1000000;

// Error codes of the text exchange.
inline constexpr int IMEX_VALUE_NOT_PLACED = 4;
inline constexpr int IMEX_FIELD_MISSING = 9;
inline constexpr int IMEX_HEADER_MISSING = 10;
inline constexpr int IMEX_CANNOT_OPEN = 13;
inline constexpr int IMEX_RECORD_TOO_LONG = 18;
inline constexpr int IMEX_FILE_STAYS = 19;

// The text field definition (1220 bytes), held first so that the field's
// options exist before its base compiles their patterns.
struct CTEXTFldDefHolder {
    std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> mDef{};
};

class CElementDesc;
class CTEXTTable;
class CTEXTNetWork;

// Point K (from 0) of the positioned record of Table.
void SetMIFPoint(CIMEXTable* Table, int* Pos, int K, double X, double Y);

class CTEXTFld : private CTEXTFldDefHolder, public CIMEXFld {
public:
    // From a configuration's field definition; LengthValid: fixed columns,
    // the width is EndPos - StartPos - 1.
    CTEXTFld(const unsigned char* Def, int LengthValid);
    CTEXTFld(const CFldRef& Ref, int Typ, int StartPos, int EndPos, int Line, int Line2, double Multiply,
             const char* FixPrefix, const char* FixPostfix);
    // A column of the name without options.
    CTEXTFld(const char* Name, int Typ, int Width, int Decimals);
    CTEXTFld(const CTEXTFld& Other);
    // Another exchange field's base values and an empty text definition.
    explicit CTEXTFld(const CIMEXFld& Other);

    int Get(int* Pos, IMEXValueBlock& Block, int As) override;
    int Put(int* Pos, IMEXValueBlock& Block) override;
    void SetOptns(unsigned char* Optns) override;
    // Delimited single-line fields whose field number lies behind the last
    // delimiter of the record's first line.
    int LiesBeyondLineEnd() const;
    // Whether the current record holds this field whole and, for a number
    // column, a number (or nothing): 0, 9 for a field the line does not
    // reach (a fixed number column cut short, a delimited field missing),
    // 4 for a number column holding other text.
    int DamageOfValue(int* Pos);

    const unsigned char* Def() const { return mDef.data(); }
    int DefTyp() const { return imextext::GetI16(mDef.data(), imextext::FLD_TYP_AT); }
    int StartPos() const { return imextext::GetI16(mDef.data(), imextext::FLD_START_AT); }
    int EndPos() const { return imextext::GetI16(mDef.data(), imextext::FLD_END_AT); }
    int LineNo() const { return imextext::GetI16(mDef.data(), imextext::FLD_LINE_AT); }
    std::string DefTitle() const;
    void SetDefTyp(int Typ) { imextext::PutI16(mDef.data(), imextext::FLD_TYP_AT, Typ); }
    void SetStartPos(int Pos) { imextext::PutI16(mDef.data(), imextext::FLD_START_AT, Pos); }
    void SetEndPos(int Pos) { imextext::PutI16(mDef.data(), imextext::FLD_END_AT, Pos); }
    void SetTableIndex(int i) { imextext::PutI16(mDef.data(), 0, i); }
    // Values whose single-character delimiter was replaced on writing.
    long ReplacedDelimiters() const { return mReplacedDelims; }

private:
    CTEXTTable* TextOwner() const;
    bool IsIdentifierColumn(const CTEXTNetWork& Net) const;
    std::string NumberText(const IMEXValueBlock& Block, const CTEXTNetWork& Net) const;
    std::string TextValue(const IMEXValueBlock& Block, const CTEXTNetWork& Net);
    int PutIntoRecord(CTEXTNetWork& Net, const std::string& Value);

    long mReplacedDelims = 0;
};

class CTEXTTable : public CIMEXTable {
public:
    // From a configuration's table record (the first 2258 bytes copied).
    explicit CTEXTTable(const unsigned char* TableRec);
    CTEXTTable(short Typ, const char* Name, uint32_t Attribs);
    // A table of the field list, named by its tag.
    explicit CTEXTTable(std::string Tag);

    int CandidateFldCount() override { return FldCount(); }
    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int ReadRec(int* Pos) override;
    int RereadRec() override;
    int WriteRec(int* Pos) override;
    int AppendRec(int* Pos) override;
    int RecCount() override;
    CIMEXFld* NewCandidateFld(int i) override;
    CIMEXFld* CreateFldLike(CIMEXFld* PartnerFld) override;
    int SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos) override;
    int IsRecValid(int* Pos) override;
    std::string RecText(int Size) override;
    int IsRecEmpty() override;
    unsigned char* TableOptns() override;
    int AddFld(CIMEXFld* Fld) override;

    // Whether the current line of the network opens a record of this table;
    // completes a record of several lines. 1 yes, 0 no, else -code.
    virtual int OpensRecord(int WithSubTables, int AfterGiven);

    CTEXTNetWork* TextNet() const;
    const unsigned char* Rec() const { return mRec.data(); }
    unsigned char* Rec() { return mRec.data(); }
    std::string StartTag() const;
    void SetStartTag(std::string_view Tag);
    std::string EndTag() const;
    int LinesPerRecord() const;
    int HasKeywordFlds() const { return imextext::GetI16(mRec.data(), imextext::TAB_BY_TITLE_AT) != 0; }
    void ClearKeywordFlds() { imextext::PutI16(mRec.data(), imextext::TAB_BY_TITLE_AT, 0); }
    int WholeLineTag() const { return mRec[imextext::TAB_STRICT_TAG_AT] != 0; }
    void SetColumnCounter(int Counter) { mColumnCounter = Counter; }
    void SetHeaderRecCount(int Count) { mHeaderRecCount = Count; }
    // The counting field of the count header, or null.
    const unsigned char* CountFldDef() const;
    // Values of the format partners into the record's first line: field n
    // (with a row delimiter) or the columns From..To; texts between the
    // string delimiters. The Seq forms place the value at *Cursor (field
    // number or column) and advance it by one field or Width columns.
    int PutNumber(int n, int From, int To, double Value, const char* Format = "%lf");
    int PutInt(int n, int From, int To, int Value);
    int PutText(int n, int From, int To, const char* Text);
    int PutNumberSeq(int* Cursor, int Width, double Value, const char* Format = "%lf");
    int PutIntSeq(int* Cursor, int Width, int Value);
    int PutTextSeq(int* Cursor, int Width, const char* Text);
    // The field-list file's tag and columns.
    const std::string& Tag() const { return mTag; }
    void AddListedFld(std::string_view Name);
    int ExportsFld(const char* Name) const;

private:
    int OpenOwnFile(int ReadOnly, CIMEXTable* Partner);
    int PutRaw(int n, int From, int To, const std::string& Value);
    int WriteLayoutHeader(CIMEXTable* Partner);
    int ReadRecordLines();
    int CompleteRecord();
    // Sub-tables: tables of a dependent type whose records follow this
    // table's records; gathered into its record while reading and split
    // out of it after the transfer.
    int IsSubTable() const;
    std::vector<CTEXTTable*> SubTablesAfter() const;
    int CollectSubRecords();
    bool FindSubRecord(const std::string& Rec, size_t From, int WholeLine, size_t& Begin, size_t& End) const;
    int SplitSubRecords(std::string& Rec, CIMEXTable* Receiver);
    int TransferSubRecord(const std::string& Part, CIMEXNetWork* Internal, short ParentTyp);
    int TakeCoordinateLines(const std::string& Rec, CIMEXTable* Receiver, int* RecvPos);
    int AddBend(CElementDesc* LinkDesc, CIMEXTable* Receiver, int* RecvPos, double X, double Y);
    void LogReplacedDelimiters();

    std::array<unsigned char, imextext::TAB_TEXT_TABLE_SIZE> mRec{};
    int mHeaderRecCount = 0;
    int mColumnCounter = 0;
    std::string mTag;
    std::vector<std::string> mListedFlds;
};

class CTEXTNetWork : public CIMEXNetWork {
public:
    // Without configuration (the format partners and the field list).
    explicit CTEXTNetWork(uint32_t Attribs = 0);
    CTEXTNetWork(const unsigned char* Desc, uint32_t Attribs);
    ~CTEXTNetWork() override;

    int Open(int ReadOnly) override;
    int Close() override;
    int BeginRead() override;
    int BeginWrite() override;
    int NextTableOfLine(CIMEXTable** Out, int* Line, CIMEXTable* After) override;
    int BeginTable(int i) override;
    int LineNo() override { return mLineNo; }
    int BlockStartsWithData() override;
    using CIMEXNetWork::SetFileName;
    void SetFileName(const std::filesystem::path& File) { CIMEXNetWork::SetFileName(File.c_str()); }

    // Opens Path (read: shared, its path noted; write: a new file beside
    // it that replaces it at the close) as the network's file; 0, 13 or 19.
    int OpenFile(const std::string& Path, int ReadOnly);
    // Closes the file. A written file replaces the old one only when all of
    // it reached the disk and the transfer did not fail; the files of a
    // network of separate files replace theirs together at the network's
    // close. -1 when what was written did not reach the disk (reported; the
    // old file then stays as it was).
    int CloseFile();
    // After a failed transfer: what is being written and every finished
    // file not yet in place are dropped, and the old files stay.
    void DropOutput() override;
    bool DropsOutput() const { return mDropOutput; }
    // A finished file (os::ReplacingFile::Finish) that replaces its target
    // at the network's close, with the other files of the transfer, unless
    // the transfer fails.
    void PlaceAtClose(std::unique_ptr<os::ReplacingFile> File) { mPending.push_back(std::move(File)); }
    // Back to the start of the file (line 0), or to position At of line
    // LineNo.
    void Rewind() { SeekTo(0, 0); }
    void SeekTo(long At, int LineNo);
    // An error that ended the search for the table of a line; the next
    // record read gives it, so that the transfer ends with it.
    int TakeSearchError()
    {
        const int rc = mSearchError;
        mSearchError = 0;
        return rc;
    }
    // The number of tables that began writing before this one.
    int NoteTableWritten() { return mTablesWritten++; }
    std::FILE* File() const { return mFile; }
    // The current record and the line counter.
    std::string& Buff() { return mBuff; }
    const std::string& Buff() const { return mBuff; }
    // Room for one value taken out of the record.
    char* FieldBuf() { return mFieldBuf->data(); }
    size_t FieldBufSize() const { return mFieldBuf->size(); }
    int DelimCount() const { return mDelimCount; }
    void SetDelimCount(int n) { mDelimCount = n; }
    void AddLines(int n) { mLineNo += n; }
    void RememberPos();
    int ReturnToRememberedPos();
    long RememberedPos() const { return mSavedPos; }
    // Reads the next line (newline removed) into Line: 0, 11 at the end of
    // the file, 18 for a line longer than a record can hold.
    int ReadLine(std::string& Line);
    // True when the line just read ended at the end of the file without
    // its line end (a file cut off).
    bool LineEndMissing() const { return mLineEndMissing; }

    // The file-wide settings of the description.
    std::string RowDelimiter() const;
    std::string DecimalSeparator() const;
    std::string StringDelimiter() const;
    std::string SeparatorLine() const;
    virtual std::string CommentPrefix() const;
    int TextLayout() const;
    int CountHeaderLines() const;
    void SetRowDelimiter(std::string_view Text);
    void SetDecimalSeparator(std::string_view Text);
    void SetStringDelimiter(std::string_view Text);
    void SetTextLayout(int Layout);

    // Reads a field-list file: "TTR" sets the row delimiter, each "FEL"
    // line adds its column (field 3) to the table of its tag (field 2),
    // fields counted from 0 at the record tag as in the SDF header;
    // names beginning with "!" or "SCN " are passed over. 0, or -1 when the
    // file cannot be read.
    int ReadFieldList(const std::filesystem::path& File);
    // The field-list table of the tag (case ignored), or null.
    const CTEXTTable* FindTable(std::string_view Tag) const;

protected:
    unsigned char* DescBytes() { return const_cast<unsigned char*>(Desc()); }

private:
    int CountLines();
    void WriteHeaderBlock();
    CTEXTTable& ListTableFor(std::string_view Tag);
    void ReadFieldLine(const std::string& Line);
    int CountHeaderTables(std::vector<std::pair<CTEXTTable*, CTEXTFld>>& Out);

    int PlacePending();

    std::FILE* mFile = nullptr;
    std::unique_ptr<os::ReplacingFile> mWritten = std::make_unique<os::ReplacingFile>();
    std::vector<std::unique_ptr<os::ReplacingFile>> mPending;
    bool mDropOutput = false;
    long mSavedPos = -1;
    int mSavedLine = 0;
    int mLineNo = 0;
    int mDelimCount = 0;
    int mTablesWritten = 0;
    int mSearchError = 0;
    bool mWriting = false;
    bool mLineEndMissing = false;
    std::string mBuff;
    std::unique_ptr<std::array<char, MAXDATALENGTH>> mFieldBuf = std::make_unique<std::array<char, MAXDATALENGTH>>();
    char mListDelimiter = 0;
    std::vector<std::unique_ptr<CTEXTTable>> mListTables;
};

// The network of a text configuration, or null (the failure traced).
class CIMEXConfig;
CTEXTNetWork* BuildTEXTObj(CIMEXConfig* Config, const unsigned char* Desc);
// Blanks and commas become "$" (and back), in place.
void ReplaceBlanksInID(std::string& Text);
void RestoreBlanksInID(std::string& Text);
