// The archive request and the binding to the zip writer.
#include "SOURCE/netfiles/NetZip.h"

#include "SOURCE/base/Trace.h"

namespace {

// Info-ZIP's compression level of the backups.
constexpr int kLevel = 7;

} // namespace

CZipRequest::CZipRequest(const std::filesystem::path& archivePath) : mArchivePath(archivePath)
{
    if (mArchivePath.empty())
        mResult = ZIPREQ_NO_PATH;
}

void CZipRequest::AddFile(const std::filesystem::path& path)
{
    mFiles.push_back(path);
}

int CZipRequest::Execute()
{
    mResult = ZipLib().Run(*this);
    return mResult;
}

CZipLib& ZipLib()
{
    static CZipLib lib;
    return lib;
}

void CZipLib::SetWriter(std::unique_ptr<zipw::ZipWriter> writer)
{
    mWriter = std::move(writer);
    mLoaded = false;
}

int CZipLib::Load()
{
    if (!mWriter)
        mWriter = zipw::MakeLibZipWriter();
    if (!mWriter)
        return ZIPREQ_NOT_LOADED;
    const int r = mWriter->Load();
    if (r != 0) {
        TraceMsg(0, "Zip writer not loaded (%d)\n", r);
        return r;
    }
    mLoaded = true;
    return 0;
}

int CZipLib::Archive(CZipRequest& request)
{
    return mWriter->Archive(request.mArchivePath, request.mFiles, kLevel);
}

int CZipLib::Run(CZipRequest& request)
{
    if (!mLoaded) {
        if (const int r = Load(); r != 0) {
            request.mResult = r;
            return r;
        }
    }
    return Archive(request);
}
