// Test fixture for text import/export configurations: two element types
// (NODE 1, PIPE 2), the configuration list as gIMEXConfList, and the list
// block stored as a configuration file of a given version gives it, read
// into the list and written back.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

class ImexTextFixture : public TablesFixture {
protected:
    static constexpr int32_t kCurrent = 1801; // B.1

    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (const char* tag : {"NODE", "PIPE"})
            mTypes->Add(-1, std::make_unique<CElementDesc>(tag, 0, 0, nullptr));
        gElementMngr = mTypes.get();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        gElementMngr = nullptr;
        TablesFixture::TearDown();
    }

    using Bytes = std::vector<unsigned char>;

    static void PutText(Bytes& rec, int at, const char* text) { std::memcpy(rec.data() + at, text, std::strlen(text)); }
    static void PutI16(Bytes& rec, int at, int16_t v) { std::memcpy(rec.data() + at, &v, 2); }
    static void PutI32(Bytes& rec, int at, int32_t v) { std::memcpy(rec.data() + at, &v, 4); }
    static void PutF32(Bytes& rec, int at, float v) { std::memcpy(rec.data() + at, &v, 4); }
    static void PutI16Rec(unsigned char* rec, int at, int16_t v) { std::memcpy(rec + at, &v, 2); }
    static int16_t I16(const unsigned char* rec, int at)
    {
        int16_t v = 0;
        std::memcpy(&v, rec + at, 2);
        return v;
    }
    static int32_t I32(const unsigned char* rec, int at)
    {
        int32_t v = 0;
        std::memcpy(&v, rec + at, 4);
        return v;
    }
    static float F32(const unsigned char* rec, int at)
    {
        float v = 0;
        std::memcpy(&v, rec + at, 4);
        return v;
    }
    static std::string Text(const unsigned char* rec, int at) { return reinterpret_cast<const char*>(rec) + at; }

    // A text configuration record: the name, the row delimiter and the
    // text format.
    static Bytes Config(const char* name, const char* delim, int format)
    {
        Bytes rec(IMEXCONF_REC_SIZE, 0);
        PutText(rec, 0, name);
        PutText(rec, 40, delim);
        PutText(rec, 72, ".");
        PutI16(rec, 104, int16_t(format));
        return rec;
    }
    // A text table of the element type with this tag.
    static Bytes Table(const char* idTag, const char* tag = "")
    {
        Bytes rec(IMEXTABLE_REC_SIZE, 0);
        PutText(rec, 0, idTag);
        PutI16(rec, 38, 1);
        PutI32(rec, 44, -1);
        PutText(rec, 48, tag);
        PutText(rec, 142, idTag);
        return rec;
    }
    static Bytes Field(const char* fldName = "DN")
    {
        Bytes rec(IMEXTEXTFLD_REC_SIZE, 0);
        PutText(rec, 18, fldName);
        return rec;
    }

    // One configuration with its tables, each with its fields.
    static RawStructArr Block(const Bytes& conf, const std::vector<std::pair<Bytes, std::vector<Bytes>>>& tables)
    {
        RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
        list.Records = conf;
        RawStructArr nested = EmptyRawStructArr(IMEXTABLE_REC_SIZE, IMEXTEXTFLD_REC_SIZE);
        for (const auto& [table, fields] : tables) {
            nested.Records.insert(nested.Records.end(), table.begin(), table.end());
            RawStructArr flds = EmptyRawStructArr(IMEXTEXTFLD_REC_SIZE, 0);
            for (const Bytes& f : fields)
                flds.Records.insert(flds.Records.end(), f.begin(), f.end());
            nested.Nested.push_back(flds);
        }
        list.Nested.push_back(nested);
        return list;
    }

    // Stores the block as a file of Version and reads it into the list.
    int Load(RawStructArr block, int32_t version)
    {
        const auto path = mScratch.path() / "stored.bin";
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(0, ReadWriteRawStructArr(1, file, version, 2, IMEXCONF_REC_SIZE, block, "test"));
            EXPECT_EQ(0, file.Close());
        }
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        const int result = ReadWriteImexConfList(0, file, version, 0);
        if (auto* conf = TextConf())
            conf->SetParent(&mList, 0);
        return result;
    }

    // Writes the list as the current version and reads the block back raw.
    int Save(RawStructArr& back)
    {
        const auto path = mScratch.path() / "out.bin";
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            if (ReadWriteImexConfList(1, file, kCurrent, 0) != 0)
                return -1;
            EXPECT_EQ(0, file.Close());
        }
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return ReadWriteRawStructArr(0, file, kCurrent, 2, IMEXCONF_REC_SIZE, back, "test");
    }

    CIMEXTEXTConfig* TextConf() { return dynamic_cast<CIMEXTEXTConfig*>(mList.StructArr(0)); }
    CIMEXTEXTTableFlds* Fields(int table)
    {
        auto* fields = TextConf() ? dynamic_cast<CIMEXTEXTTableFlds*>(TextConf()->StructArr(table)) : nullptr;
        if (fields)
            fields->SetParent(TextConf(), table);
        return fields;
    }
    unsigned char* TableRec(int t) { return static_cast<unsigned char*>(TextConf()->Data(t)); }
    unsigned char* FieldRec(int t, int f) { return static_cast<unsigned char*>(Fields(t)->Data(f)); }
    unsigned char* NetRec() { return static_cast<unsigned char*>(mList.Data(0)); }

    std::unique_ptr<CElementMngr> mTypes;
    CIMEXConfList mList;
};

} // namespace zlxtest
