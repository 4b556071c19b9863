// Test fixture for the table storage: the base fixture (scratch user data
// directory, German texts, batch mode: messages only logged, questions take
// their first answer) with the trace file open, and helpers that build
// small tables through the engine and read their bytes back.
#pragma once

#include "SOURCE/tables/Dbf.h"
#include "tests/base/BaseFixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zlxtest {

struct FieldSpec {
    const char* name;
    char type;
    int len;
    int dec;
};

class TablesFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }

    // Creates a table with the fields and the records (each record the
    // field texts in order) through the engine, and closes it.
    std::string MakeTable(const std::string& name, const std::vector<FieldSpec>& fields,
                          const std::vector<std::vector<std::string>>& records)
    {
        const std::string path = (mScratch.path() / name).string();
        dfile d;
        int size = 1;
        for (const FieldSpec& f : fields)
            size += f.len;
        EXPECT_EQ(0, dbfalloc(&d, int(fields.size()), size));
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(0, dbfldset(&d, int(i) + 1, fields[i].name, fields[i].type, fields[i].len, fields[i].dec));
        EXPECT_EQ(&d, dbfopen(&d, "", path.c_str()));
        for (size_t r = 0; r < records.size(); ++r) {
            EXPECT_EQ(0, dbfseek(&d, uint32_t(r)));
            std::memset(d.record.data(), ' ', d.rec_size);
            for (size_t i = 0; i < records[r].size(); ++i)
                dbputfld(&d, 0, int(i) + 1, records[r][i].c_str());
            EXPECT_EQ(0, dbfwrec(&d));
        }
        EXPECT_EQ(0, dbfclose(&d));
        return path;
    }

    static std::string Bytes(const std::string& path) { return ScratchDir::read(path); }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

} // namespace zlxtest
