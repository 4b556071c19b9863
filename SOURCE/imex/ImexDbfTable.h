// The dBASE partner of an exchange: a table over one dBASE file opened
// through the program's table classes, and its columns as exchange fields.
// The internal side's element tables and the shapefile's table are built on
// it, so every value an exchange reads from or writes into an element table
// passes through these fields.
#pragma once

#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CIMEXConfig;
class CIMEXDBFFields;
class CIMEXNetWork;
class CKyxDbObj;

// One field definition of a dBASE-family table (ImexTableDefs.h).
using IMEXDBFFldDefRec = std::array<unsigned char, IMEXDBFFLD_REC_SIZE>;

class CIMEXDBFTable : public CIMEXTable {
public:
    // TableRec: the 2934-byte table record of the configuration, FldList
    // its field definitions (neither owned).
    CIMEXDBFTable(unsigned char* TableRec, CIMEXDBFFields* FldList);
    // A repetition of a table: its own copies of the field definitions.
    CIMEXDBFTable(unsigned char* TableRec, std::vector<IMEXDBFFldDefRec> Defs);
    // A table of element type Typ without configuration.
    explicit CIMEXDBFTable(short Typ);
    ~CIMEXDBFTable() override;

    int CandidateFldCount() override;
    int CandidateFromOne() const override { return 1; }
    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int ReadRec(int* Pos) override;
    int WriteRec(int* Pos) override;
    int AppendRec(int* Pos) override;
    int RecCount() override;
    CIMEXFld* NewCandidateFld(int Column) override;
    CIMEXFld* CreateFldLike(CIMEXFld* PartnerFld) override;
    int IsRecSkipped(int* Pos) override;
    std::string GetSourceName() override;
    std::string RecText(int Size) override;
    unsigned char* TableOptns() override;

    // The open table object, or null.
    CKyxDbObj* DB() const { return mDB; }
    // Opens Path (Mode 1: read, 0: written) and builds the fields of the
    // definitions; 0, -1 or 6.
    int OpenDbfForExchange(const char* Path, int Mode);
    int BuildFldsFromDefs(const char* Path);
    // The file chosen for this table (a repetition takes its first table's).
    const std::string& ChosenPath() const { return mPath; }
    const unsigned char* TableRec() const { return mTableRec; }
    int DefCount() const;
    unsigned char* Def(int i) const;

protected:
    // Works on Table, which stays its owner's: Close leaves a table of the
    // open network's element managers open and never deletes it.
    void UseTable(CKyxDbObj* Table);
    // Works on Table and owns it: Close closes and deletes it.
    void OwnTable(std::unique_ptr<CKyxDbObj> Table);

private:
    int ChoosePath(std::string& Path);

    // The table worked on: mOwnDB when this table opened it, else one lent
    // by the internal side.
    CKyxDbObj* mDB = nullptr;
    std::unique_ptr<CKyxDbObj> mOwnDB;
    unsigned char* mTableRec = nullptr;
    CIMEXDBFFields* mFldList = nullptr;
    std::vector<IMEXDBFFldDefRec> mOwnDefs;
    std::string mPath;
};

class CIMEXDBFFld : public CIMEXFld {
public:
    CIMEXDBFFld(const CFldRef& Ref, int Column, const char* Name, int Typ, int Width, int Decimals,
                unsigned char* Optns);
    int Get(int* Pos, IMEXValueBlock& Block, int As) override;
    int Put(int* Pos, IMEXValueBlock& Block) override;
    int IsUsable() override;
    int16_t Column() const { return mColumn; }

private:
    CKyxDbObj* TableDB() const;
    int16_t mColumn;
};

// The exchange network of a dBASE configuration: one table per table
// record, and the repetitions of repeated tables; null on failure.
CIMEXNetWork* BuildDBASEIMexObj(CIMEXConfig* Config, const unsigned char* Desc);
// The field name of a repetition: the trailing digits of Name plus Offset,
// as many digits as they had (more when needed); a name without trailing
// digits gets Offset appended. Empty when the result does not fit Size - 1
// characters.
std::string RepeatedFldName(const std::string& Name, int Offset, size_t Size);
