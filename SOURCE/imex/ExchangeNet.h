// The text exchange network as far as the network files use it: its tables
// and the columns each one writes, read from a field-list file. The
// internal side (ZlImexNet.h) links to it to answer which columns of an
// element type's table the exchange writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CTEXTTable {
public:
    explicit CTEXTTable(std::string Tag) : mTag(std::move(Tag)) {}
    const std::string& Tag() const { return mTag; }
    void AddFld(std::string_view Name);
    // 1 when the table writes the column (names compared without regard to
    // case), else 0.
    int ExportsFld(const char* Name) const;

private:
    std::string mTag;
    std::vector<std::string> mFlds;
};

class CTEXTNetWork {
public:
    void SetFileName(const std::filesystem::path& File) { mFile = File; }
    const std::filesystem::path& FileName() const { return mFile; }
    // Reads a field-list file: "TTR" sets the row delimiter, each "FEL"
    // line adds its column (field 3) to the table of its tag (field 2);
    // names beginning with "!" or "SCN " are passed over. 0, or -1 when the
    // file cannot be read.
    int ReadFieldList(const std::filesystem::path& File);
    // The table of the tag (case ignored), or null.
    const CTEXTTable* FindTable(std::string_view Tag) const;

private:
    CTEXTTable& TableFor(std::string_view Tag);
    void ReadFieldLine(const std::string& Line);

    std::filesystem::path mFile;
    char mRowDelimiter = 0;
    std::vector<CTEXTTable> mTables;
};
