// Fixture for the network's binary files: a registry of element types with
// readable ID tags ("TYPE18"), the graphic file type 16 ("X<name>.BIN") and
// the scenario file type 30 ("X<name>.SCN"), the network manager over it
// in a scratch network directory, and a test object that keeps one 32-bit
// value in the graphic file.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/TablesFixture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

// A free drawing object whose record in the graphic file is its value.
class CFileObj : public CBasicPaintObj {
public:
    explicit CFileObj(CKyxObjArr* mngr, int32_t value = 0) : CBasicPaintObj(mngr), mValue(value) {}
    int16_t Typ() override { return int16_t(Manager()->Desc()->TypeCode()); }
    int Move(const CWorldPoint&) override { return 0; }
    int ReadWrite(int write, CBinFile& file, int32_t /*version*/) override
    {
        if (mFail)
            return 7;
        return ReadWriteDataSwap(write, &mValue, sizeof mValue, 1, file, "CFileObj", 1) == 1 ? 0 : -1;
    }
    int32_t mValue;
    int mFail = 0;
};

struct FileTypeSpec {
    int Typ;
    uint32_t Flags = 0x20; // kept in the graphic file
    int32_t MngrNo = -1;   // -1: the manager index
    uint16_t Code = 1018;
    bool Table = false; // a table "<letter>TEST.DBF", letter 'A' + typ
};

class NetzFilesFixture : public TablesFixture {
protected:
    void TearDown() override
    {
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        gGrafFileNewer = 0;
        TablesFixture::TearDown();
    }

    // Types 0 .. 30; the given ones with objects, 16 and 30 the files.
    CNetzManager& Build(const std::vector<FileTypeSpec>& specs)
    {
        mTypes = std::make_unique<CElementMngr>();
        for (int i = 0; i <= 30; ++i) {
            char tag[16];
            std::snprintf(tag, sizeof tag, "TYPE%02d", i);
            const FileTypeSpec* spec = nullptr;
            for (const FileTypeSpec& s : specs)
                if (s.Typ == i)
                    spec = &s;
            ElementDescArgs args;
            args.IDTag = i ? tag : "";
            if (spec) {
                args.TypeCode = spec->Code;
                args.Flags = spec->Flags;
                args.MngrNo = spec->MngrNo < 0 ? i : spec->MngrNo;
            }
            if (spec && spec->Table) {
                args.DB = std::make_unique<CKyxDbObj>();
                args.FileDesc = std::make_unique<CFileDesc>(char('A' + i), "DBF", "", 0);
            }
            if (i == 16 || i == 30)
                args.FileDesc = std::make_unique<CFileDesc>('X', i == 16 ? "BIN" : "SCN", "", 0);
            mTypes->Add(-1, std::make_unique<CElementDesc>(std::move(args)));
        }
        gElementMngr = mTypes.get();
        gNetzMngr = nullptr;
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
        mNetz->mNetDir = mScratch.path();
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "%s", "TEST");
        return *mNetz;
    }

    // Manager typ holds objects with these values.
    void Fill(int typ, const std::vector<int32_t>& values)
    {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(typ));
        mngr->Allocate(std::make_unique<CFileObj>(mngr, -1));
        for (int32_t v : values)
            mngr->AddObj(std::make_unique<CFileObj>(mngr, v));
    }

    // Manager typ gets n blank objects, then its count is dropped, as
    // before a read.
    void Blank(int typ, int n)
    {
        Fill(typ, std::vector<int32_t>(size_t(n), 0));
        mNetz->Obj(uint16_t(typ))->ResetCount();
    }

    std::vector<int32_t> Values(int typ, int from = 1)
    {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(typ));
        std::vector<int32_t> out;
        for (int32_t i = from; i <= mngr->Count(); ++i)
            out.push_back(static_cast<CFileObj*>(mngr->GetObj(i))->mValue);
        return out;
    }

    std::string GrafPath() const { return (mScratch.path() / "XTEST.BIN").string(); }
    std::string ScenePath() const { return (mScratch.path() / "XTEST.SCN").string(); }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

// Little-endian byte strings for hand-made files.
inline std::string LE16(int v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}
inline std::string LE32(int32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += char((uint32_t(v) >> (8 * i)) & 0xFF);
    return s;
}
inline int32_t GetLE32(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return int32_t(v);
}
// A tagged record of the given bytes.
inline std::string Tagged(const std::string& data)
{
    return std::string("+").append(LE32(int32_t(data.size()))).append(data);
}
inline std::string DdrTag()
{
    return Tagged(std::string("DDR\0", 4));
}
inline std::string Header(const char* text, size_t size)
{
    std::string h(text);
    h.resize(size, '\0');
    return h;
}

} // namespace zlxtest
