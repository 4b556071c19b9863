// Exchange tables and fields held in memory for the tests of the record
// flow and the value options: a table is a list of records, each a map from
// column name to text; a field reads and writes its column of a record.
// The option records are built here byte by byte at their stored offsets.
#pragma once

#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTable.h"

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zlxtest {

// A field option record (1128 bytes).
struct FldOpts {
    std::array<unsigned char, imexopt::FOPT_SIZE> Bytes{};
    unsigned char* data() { return Bytes.data(); }
    FldOpts& I16(int At, int Value)
    {
        imexrec::PutI16(Bytes.data(), At, Value);
        return *this;
    }
    FldOpts& F32(int At, float Value)
    {
        imexrec::PutF32(Bytes.data(), At, Value);
        return *this;
    }
    FldOpts& Text(int At, size_t Width, const char* Value)
    {
        imexrec::PutText(Bytes.data(), At, Width, Value);
        return *this;
    }
    FldOpts& Factor(float F) { return F32(imexopt::FOPT_MULTIPLY_AT, F); }
    FldOpts& Offset(float F) { return F32(imexopt::FOPT_OFFSET_AT, F); }
    FldOpts& Prefix(const char* T) { return Text(imexopt::FOPT_PREFIX_AT, imexopt::FOPT_FIX_SIZE, T); }
    FldOpts& Date(const char* Fmt)
    {
        I16(imexopt::FOPT_DATE_AT, 1);
        return Text(imexopt::FOPT_DATEFMT_AT, imexopt::FOPT_DATEFMT_SIZE, Fmt);
    }
    FldOpts& Pattern(int i, const char* Search, const char* Replace)
    {
        Text(imexopt::FOPT_PATTERNS_AT + i * int(imexopt::FOPT_PATTERN_SIZE), imexopt::FOPT_PATTERN_SIZE, Search);
        return Text(imexopt::FOPT_REPLACEMENTS_AT + i * int(imexopt::FOPT_PATTERN_SIZE), imexopt::FOPT_PATTERN_SIZE,
                    Replace);
    }
};

class MemTable;

// A column of a record of its table.
class MemFld : public CIMEXFld {
public:
    MemFld(const char* Ref, const char* Name, int Typ, unsigned char* Optns, int Width = -1)
        : CIMEXFld(CFldRef(Ref), Name, Typ, Width, -1, Optns)
    {
    }
    int Get(int* Pos, IMEXValueBlock& Block, int As) override;
    int Put(int* Pos, IMEXValueBlock& Block) override;
    IMEXValueBlock mLastPut;
    int mPuts = 0;
};

class MemTable : public CIMEXTable {
public:
    using Record = std::map<std::string, std::string>;
    MemTable(short Typ, const char* Name) : CIMEXTable(Typ, Name, 0) {}
    MemFld* Add(const char* Ref, const char* Name, int Typ = IMEXTYPESTRING, unsigned char* Optns = nullptr)
    {
        auto* fld = new MemFld(Ref, Name, Typ, Optns);
        AddFld(fld);
        return fld;
    }
    int CandidateFldCount() override { return 0; }
    int Open(int, CIMEXTable*) override { return mOpenError; }
    int ReadRec(int* Pos) override
    {
        if (Pos[0] == mErrorAt)
            return mErrorCode;
        return Pos[0] >= 0 && Pos[0] < int(mRecs.size()) ? 0 : IMEX_END_OF_DATA;
    }
    int WriteRec(int* Pos) override
    {
        ++mWrites;
        mWritten.push_back(Pos[0]);
        return 0;
    }
    int AppendRec(int* Pos) override
    {
        Pos[0] = int(mRecs.size());
        mRecs.emplace_back();
        return 0;
    }
    int RecCount() override { return mRecCount; }
    CIMEXFld* NewCandidateFld(int) override { return nullptr; }
    CIMEXFld* CreateFldLike(CIMEXFld*) override { return nullptr; }
    int IsUsable() override { return mUsable; }
    int ShouldWriteRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override
    {
        return mDeclineWrites ? 0 : CIMEXTable::ShouldWriteRec(RecvPos, Sender, Pos);
    }
    // The next record after RecvPos[0] whose key column equals the
    // sending record's.
    int FindRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override
    {
        auto* sender = dynamic_cast<MemTable*>(Sender);
        if (mKey.empty() || !sender)
            return 0;
        const std::string key = sender->mRecs[size_t(Pos[0])][mKey];
        for (int r = RecvPos[0] + 1; r < int(mRecs.size()); ++r) {
            if (mRecs[size_t(r)][mKey] == key) {
                RecvPos[0] = r;
                return 1;
            }
        }
        return 0;
    }
    std::string RecText(int) override { return "rec"; }
    unsigned char* TableOptns() override { return mHasOpts ? mOpts.data() : nullptr; }
    void Opt(int At, int Value)
    {
        mHasOpts = true;
        imexrec::PutI16(mOpts.data(), At, Value);
    }

    std::vector<Record> mRecs;
    std::vector<int> mWritten;
    std::array<unsigned char, imexopt::TABOPT_SIZE> mOpts{};
    bool mHasOpts = false;
    std::string mKey;
    int mRecCount = -1;
    int mWrites = 0;
    int mOpenError = 0;
    int mUsable = 1;
    int mErrorAt = -1;
    int mErrorCode = 0;
    int mDeclineWrites = 0;
};

inline int MemFld::Get(int* Pos, IMEXValueBlock& Block, int /*As*/)
{
    auto* table = dynamic_cast<MemTable*>(OwnerTable());
    if (!table || Pos[0] < 0 || Pos[0] >= int(table->mRecs.size()))
        return -1;
    Block.SetText(table->mRecs[size_t(Pos[0])][FldName()]);
    Block.Flags = IMEXVAL_TEXT;
    return 0;
}

inline int MemFld::Put(int* Pos, IMEXValueBlock& Block)
{
    auto* table = dynamic_cast<MemTable*>(OwnerTable());
    if (!table || Pos[0] < 0 || Pos[0] >= int(table->mRecs.size()))
        return -1;
    table->mRecs[size_t(Pos[0])][FldName()] = Block.Text;
    mLastPut = Block;
    ++mPuts;
    return 0;
}

// A network that only holds its tables.
class MemNet : public CIMEXNetWork {
public:
    explicit MemNet(uint32_t Attribs = 0) : CIMEXNetWork(Attribs) {}
    MemTable* Add(short Typ, const char* Name)
    {
        auto* table = new MemTable(Typ, Name);
        AddTable(table);
        return table;
    }
};

// The XRECHTS and YHOCH of every record of a bend table, in order.
inline std::vector<std::pair<double, double>> BendPoints(const MemTable& Bends)
{
    std::vector<std::pair<double, double>> out;
    for (const auto& r : Bends.mRecs)
        out.emplace_back(std::atof(r.at("XRECHTS").c_str()), std::atof(r.at("YHOCH").c_str()));
    return out;
}

} // namespace zlxtest
