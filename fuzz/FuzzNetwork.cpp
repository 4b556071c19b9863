#include "fuzz/FuzzNetwork.h"

#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/os/Process.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace zlxfuzz {

namespace {

constexpr const char* kNetName = "SAMPLE";

std::filesystem::path MakeSampleNetwork()
{
    const std::filesystem::path dir = Scratch() / "net";
    const os::ProcessResult run =
        os::RunProcess({"/usr/bin/python3", ZLX_SAMPLE_GENERATOR, dir.string(), kNetName}, {}, std::chrono::minutes(2));
    if (!run.started || run.exitCode != 0) {
        std::fprintf(stderr, "%s\n", run.error.c_str());
        Finding("the sample network cannot be made");
    }
    return dir;
}

struct Network {
    Network()
    {
        gElementMngr = &Types;
        gMediaList = &Media;
        Scenes.Insert(-1, "Sommer", 1, 1);
        Scenes.Insert(-1, "Winter", 2, 1);
        gSceneList = &Scenes;
        Netz = std::make_unique<CNetzManager>();
        gNetzMngr = Netz.get();
        gApplState.InitFinished = 1;
        StartGlobalThreaders();
        if (Netz->OpenNetwork(kNetName, MakeSampleNetwork(), 0) != 0)
            Finding("the sample network cannot be opened");
    }
    ~Network()
    {
        // At exit the main thread's code-page converters are gone, so the
        // close must not show a message: nothing is written back.
        Netz->mReadOnly = 1;
        Netz->CloseNetwork();
        gApplState.InitFinished = 0;
        gNetzMngr = nullptr;
        Netz.reset();
        gMultiThreader.Stop();
        gSceneList = nullptr;
        gMediaList = nullptr;
        gElementMngr = nullptr;
    }

    CElementMngr Types{AllElementTypes{}};
    CMediaList Media{nullptr, nullptr};
    CSceneList Scenes;
    std::unique_ptr<CNetzManager> Netz;
};

} // namespace

CNetzManager& FuzzNetwork()
{
    Init();
    static Network network;
    return *network.Netz;
}

void ClearGraphicObjects(CNetzManager& Netz)
{
    for (int i = 1; i <= Netz.mMaxObj; ++i)
        if (CKyxObjArr* mngr = Netz.mObjects[size_t(i)]; mngr && mngr->Desc() && mngr->Desc()->IsGraphicFileType())
            mngr->ResetCount();
}

void CheckObjectCounts(CNetzManager& Netz)
{
    for (int i = 1; i <= Netz.mMaxObj; ++i)
        if (const CKyxObjArr* mngr = Netz.mObjects[size_t(i)]; mngr && mngr->mAlloced && mngr->Count() >= mngr->ArrCount())
            Finding("a type counts more objects than its slots hold");
}

std::vector<int32_t> TableCounts(const CNetzManager& Netz)
{
    std::vector<int32_t> counts(size_t(Netz.mMaxObj) + 1, -1);
    for (int i = 1; i <= Netz.mMaxObj; ++i)
        if (const CKyxObjArr* mngr = Netz.mObjects[size_t(i)];
            mngr && mngr->Desc() && !mngr->Desc()->IsGraphicFileType())
            counts[size_t(i)] = mngr->Count();
    return counts;
}

void RestoreTableCounts(CNetzManager& Netz, const std::vector<int32_t>& Counts)
{
    for (int i = 1; i <= Netz.mMaxObj && size_t(i) < Counts.size(); ++i)
        if (Counts[size_t(i)] >= 0)
            Netz.mObjects[size_t(i)]->mCount = Counts[size_t(i)];
}

void RemoveDamagedCopies(const std::filesystem::path& File)
{
    const std::string prefix = File.filename().string() + ".damaged";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(File.parent_path(), ec))
        if (entry.path().filename().string().starts_with(prefix))
            std::filesystem::remove(entry.path(), ec);
}

} // namespace zlxfuzz
