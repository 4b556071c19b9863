// The SDF exchange text: the program's own text format for whole networks.
// A header block names the file, its format and the network, and
// describes every table's fields ("FEL" lines); each data line is opened by
// the three-character tag of its element type. The partner network has one
// table per element type that takes part, built on the text partner.
#pragma once

#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/SdfOptionsDlg.h"

#include <string>

// Error codes of the SDF exchange.
inline constexpr int IMEX_FEL_NOT_WRITTEN = 14;
inline constexpr int IMEX_SDF_INVALID = 15;

class CZLIMSDFFld : public CTEXTFld {
public:
    // Like a partner field: its base values and its type.
    explicit CZLIMSDFFld(const CIMEXFld& Partner);
    // From a field-description line.
    CZLIMSDFFld(const char* Name, int Typ, int Width, int Decimals);
    // The "FEL" line of the field (Internal: the element table it
    // describes, for its column's title and unit); 0, or 14 when it could
    // not be written.
    int WriteFELLine(std::FILE* File, const std::string& Tag, CIMEXTable* Internal) const;
};

class CZLIMSDFTable : public CTEXTTable {
public:
    CZLIMSDFTable(short Typ, const char* Tag, uint32_t Attribs);
    CIMEXFld* CreateFldLike(CIMEXFld* PartnerFld) override;
    // The comment lines that open the table's data block.
    int BeginWrite(CIMEXTable* Partner) override;
    int IsIgnoredFld(const CIMEXFld* Fld) override;
    // A data line cut off (shorter than its fields, or the file's last line
    // without its line end) gives 9, a number column holding no number 4;
    // the import log names the line and the field.
    int CheckRecValues(int* Pos) override;

    // The first column of a field: 1 delimited, 8 in fixed columns.
    void ResetColumnCounter();
    // A field-description line of this table's tag; the result of AddFld,
    // 0 for a field passed over, -1 for a line of another tag.
    int ParseFELLine(const std::string& Line);
    // Every field's line in order; stops at the first failure.
    int WriteFELLines(CIMEXTable* Internal);
    int IsDescribed() const { return mDescribed; }
    void SetDescribed() { mDescribed = 1; }

private:
    int WriteCommentLine(std::FILE* File, const std::string& Head, int What, CIMEXTable* Partner);
    int mDescribed = 0;
};

class CZLIMSDFNetWork : public CTEXTNetWork {
public:
    // All: every type that can take part (an import), else those of the
    // run options (an export).
    CZLIMSDFNetWork(uint32_t Attribs, int All);

    int Open(int ReadOnly) override;
    int BeginRead() override;
    int BeginWrite() override;
    int ReadMedium(char* Letter) override;
    // The run options' slot of a text configuration's comment prefix.
    std::string CommentPrefix() const override { return {}; }

    // An SDF file whose field descriptions decide which fields go; empty
    // for none.
    std::string mFldListFile;

private:
    int ReadHeaderLine(const std::string& Line, std::string& Format, int& Valid, std::string& User,
                       std::string& Description);
    int WriteHeaderParams(const std::string& User, const std::string& Description);
    int AskCatalogueTables();
    int WriteHeaderRecords(CIMEXTable* Gen, int* GenPos);
    int WriteFieldDescriptions();
    int TakeFieldList();
};

// The partner of an SDF run (All: an import).
CZLIMSDFNetWork* BuildZLIMSDFObj(int All);
// The medium letter stored in Dir/File into *Letter: 1, or 0 when the file
// has none.
int GetSDFFileMedium(const char* Dir, const char* File, char* Letter);
