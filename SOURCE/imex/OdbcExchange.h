// The ODBC partner of an exchange: a network over one data source, whose
// tables read one SELECT each (joined tables and condition included) and
// write back by updating existing rows on their key column; rows are
// never inserted. All database work goes through the network's session.
#pragma once

#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexTable.h"
#include "SOURCE/imex/OdbcSession.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CIMEXConfig;
class CIMEXODBCTableFlds;

class CODBCNetWork : public CIMEXNetWork {
public:
    explicit CODBCNetWork(const unsigned char* Desc);
    ~CODBCNetWork() override;
    // Logs in (the last login of the run again, a file data source of the
    // command line, or the connection dialog) and probes every table and
    // column. 0, or -1 when the login failed or a question was cancelled.
    int Open(int ReadOnly) override;
    // Disconnects; a failure is shown and traced. 0.
    int Close() override;
    ODBC_SESSION& Session() { return mSession; }

private:
    int LoginAgain();
    int LoginNew();
    int ProbeTables();
    std::string ConfigDataSource() const;

    ODBC_SESSION mSession;
};

class CODBCTable : public CIMEXTable {
public:
    // TableRec: the 2934-byte table record (copied); Flds its field
    // definitions (not owned, may be null).
    CODBCTable(const unsigned char* TableRec, CIMEXODBCTableFlds* Flds);
    ~CODBCTable() override;

    int CandidateFldCount() override { return 0; }
    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int ReadRec(int* Pos) override;
    int WriteRec(int* Pos) override;
    int AppendRec(int* /*Pos*/) override { return 0; }
    int RecCount() override;
    CIMEXFld* NewCandidateFld(int /*i*/) override { return nullptr; }
    CIMEXFld* CreateFldLike(CIMEXFld* /*PartnerFld*/) override { return nullptr; }
    int IsRecSkipped(int* /*Pos*/) override { return 0; }
    std::string GetSourceName() override { return TableName(); }
    std::string RecText(int Size) override;
    unsigned char* TableOptns() override;

    std::string TableName() const;
    std::string Condition() const;
    void SetUnavailable(int On) { mUnavailable = On; }
    int IsUnavailable() const { return mUnavailable; }

private:
    ODBC_SESSION* Session() const;
    int AddColumns();
    int Fail(const char* Operation, int Line, int Code);

    std::array<unsigned char, 2934> mRec{};
    int32_t mRecCount = -1;
    int32_t mUnavailable = 0;
};

class CODBCFld : public CIMEXFld {
public:
    // Def: the 2080-byte field definition (copied).
    explicit CODBCFld(const unsigned char* Def);
    int Get(int* Pos, IMEXValueBlock& Block, int As) override;
    int Put(int* Pos, IMEXValueBlock& Block) override;

    std::string ColumnName() const;
    int16_t ColumnNo() const;
    int16_t SqlType() const;
    std::string Expression() const;
    int IsIndex() const;
    int IsWritten() const;
    // The joins the column uses (at most 3): own column, other table,
    // other column of each.
    int JoinCount() const;
    std::string JoinPart(int Join, int At) const;

private:
    ODBC_SESSION* Session() const;
    std::array<unsigned char, 2080> mDef{};
};

// The partner network of an ODBC configuration; null on failure.
CIMEXNetWork* BuildODBCObj(CIMEXConfig* Config, const unsigned char* Desc);
