// The watch-folder list: the stored record, the list object and its
// entries.
#include "SOURCE/watch/WatchFolder.h"

#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"

#include <cstring>

CZLXWatchFolder* gZLXWatchFolder = nullptr;

namespace {

class CRecWriter {
public:
    explicit CRecWriter(unsigned char* Bytes) : mBytes(Bytes) {}
    template <size_t N>
    void Text(const char (&Field)[N])
    {
        // Bytes behind the text's end are written as NUL.
        const size_t len = strnlen(Field, N);
        std::memcpy(mBytes + mAt, Field, len);
        std::memset(mBytes + mAt + len, 0, N - len);
        mAt += N;
    }
    void Int16(int16_t Value)
    {
        mBytes[mAt] = static_cast<unsigned char>(uint16_t(Value) & 0xff);
        mBytes[mAt + 1] = static_cast<unsigned char>(uint16_t(Value) >> 8);
        mAt += 2;
    }
    size_t At() const { return mAt; }

private:
    unsigned char* mBytes;
    size_t mAt = 0;
};

class CRecReader {
public:
    explicit CRecReader(const unsigned char* Bytes) : mBytes(Bytes) {}
    template <size_t N>
    void Text(char (&Field)[N])
    {
        // A text read from a file always ends within its field.
        std::memcpy(Field, mBytes + mAt, N);
        Field[N - 1] = 0;
        mAt += N;
    }
    void Int16(int16_t& Value)
    {
        Value = int16_t(uint16_t(mBytes[mAt] | (mBytes[mAt + 1] << 8)));
        mAt += 2;
    }

private:
    const unsigned char* mBytes;
    size_t mAt = 0;
};

// The fields in their stored order, for a writer or a reader.
template <class IO, class Rec>
void Fields(IO& io, Rec& f)
{
    io.Text(f.Name);
    io.Int16(f.Active);
    io.Text(f.Dir);
    io.Text(f.OutDir);
    io.Int16(f.UsePattern);
    io.Text(f.Pattern);
    io.Int16(f.CalcKind);
    io.Int16(f.UseExportFileName);
    io.Text(f.ExportFileName);
    io.Text(f.ImportDefName);
    io.Text(f.ExportDefName);
    io.Int16(f.PreCalcKind5);
    io.Int16(f.Calculate);
    io.Int16(f.Export);
    io.Int16(f.JobKind);
    io.Int16(f.ArchiveResults);
    io.Int16(f.CloseNetBeforeImport);
    io.Int16(f.CopyToArchPath);
    io.Int16(f.KeepLogTables);
    io.Int16(f.WriteCalcLog);
    io.Int16(f.OnlineFolder);
}

} // namespace

void StoreWatchFolder(const WatchFolder& Fldr, unsigned char* Bytes)
{
    CRecWriter w(Bytes);
    WatchFolder copy = Fldr;
    Fields(w, copy);
}

void LoadWatchFolder(WatchFolder& Fldr, const unsigned char* Bytes)
{
    CRecReader r(Bytes);
    Fields(r, Fldr);
}

CZLXWatchFolder::CZLXWatchFolder()
    : CStructArrDlg(WatchText(3202).c_str(), 32, WATCHFOLDER_SIZE, 0, 0, 0, 1, 1, 0)
{
}

CZLXWatchFolder::~CZLXWatchFolder() = default;

int CZLXWatchFolder::IsActive(int No)
{
    const WatchFolder* f = No >= 0 && No < Count() ? Folder(No) : nullptr;
    return f && f->Active && f->OnlineFolder == (Watch().IsOnlineMode() ? 1 : 0) ? 1 : 0;
}

char* CZLXWatchFolder::ListText(char* Buffer, int No)
{
    const WatchFolder* f = Folder(No);
    if (!f) {
        Buffer[0] = 0;
        return Buffer;
    }
    const char* format = f->Active ? (f->OnlineFolder ? "%s (V)" : "%s") : (f->OnlineFolder ? "(%s (V))" : "(%s)");
    std::snprintf(Buffer, 256, format, f->Name);
    return Buffer;
}

int CZLXWatchFolder::InitEntry(int No, const char* NewName)
{
    if (CStructArrDlg::InitEntry(No, NewName) != 0)
        return -1;
    WatchFolder* f = Folder(No);
    if (!f)
        return -1;
    std::memset(f, 0, sizeof *f);
    SetEntryName(No, NewName);
    f->Active = 1;
    f->Calculate = 1;
    f->Export = 1;
    return 0;
}

const char* CZLXWatchFolder::Name(int No)
{
    const WatchFolder* f = No >= 0 && No < Count() ? Folder(No) : nullptr;
    return f ? f->Name : "";
}

void CZLXWatchFolder::SetEntryName(int No, const char* Text)
{
    if (WatchFolder* f = Folder(No))
        std::snprintf(f->Name, sizeof f->Name, "%s", Text ? Text : "");
}

int CZLXWatchFolder::MakeSaveData()
{
    mSavedProcessedCount = mProcessedCount;
    return CStructArrDlg::MakeSaveData();
}

int CZLXWatchFolder::RestoreData()
{
    const int result = CStructArrDlg::RestoreData();
    if (result == 0)
        mProcessedCount = mSavedProcessedCount;
    return result;
}

void CZLXWatchFolder::StoreRec(int No, std::span<unsigned char> Bytes)
{
    if (Bytes.size() >= size_t(WATCHFOLDER_SIZE))
        StoreWatchFolder(*Folder(No), Bytes.data());
}

void CZLXWatchFolder::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    unsigned char full[WATCHFOLDER_SIZE] = {};
    std::memcpy(full, Bytes.data(), std::min(Bytes.size(), sizeof full));
    LoadWatchFolder(*Folder(No), full);
}
