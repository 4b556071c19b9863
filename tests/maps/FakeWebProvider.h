// A web provider for the tests: no engine and no network. A page "loads"
// while the host pumps: busy for a set number of pumps, then complete (or
// never complete when asked). The elements it knows are set by the test;
// the snapshot is a grey PNG of the view's size. It records the pages it
// was given and the sizes it was told.
#pragma once

#include "platform/imaging/Raster.h"
#include "platform/web/WebMapProvider.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {

struct FakeWebState {
    int busyPumps = 2;          // pumps until the page is no longer busy
    bool neverComplete = false; // the page stays loading
    std::map<std::string, std::string> elements; // id -> outer HTML (UTF-8)
    std::vector<std::string> loadedPages;        // text of each page loaded
    std::vector<std::filesystem::path> loadedPaths;
    int width = 0;
    int height = 0;
    int snapshots = 0;
    bool failSnapshot = false; // the engine renders nothing in time
};

class FakeWebProvider : public web::WebMapProvider {
public:
    explicit FakeWebProvider(std::shared_ptr<FakeWebState> state) : mState(std::move(state)) {}

    bool LoadPage(const std::filesystem::path& path) override
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream text;
        text << in.rdbuf();
        mState->loadedPages.push_back(text.str());
        mState->loadedPaths.push_back(path);
        mPumps = 0;
        mReady = web::kReadyLoading;
        return true;
    }
    void Pump(int) override
    {
        if (++mPumps >= mState->busyPumps && !mState->neverComplete)
            mReady = web::kReadyComplete;
    }
    bool IsBusy() const override { return mPumps < mState->busyPumps; }
    int ReadyState() const override { return mReady; }
    std::optional<std::string> OuterHtml(std::string_view id) override
    {
        const auto found = mState->elements.find(std::string(id));
        if (mReady == web::kReadyUninitialized || found == mState->elements.end())
            return std::nullopt;
        return found->second;
    }
    bool Snapshot(const std::filesystem::path& png) override
    {
        if (mState->failSnapshot)
            return false;
        img::Raster r;
        r.Width = mState->width > 0 ? mState->width : 1;
        r.Height = mState->height > 0 ? mState->height : 1;
        r.Channels = 3;
        r.Pixels.assign(size_t(r.Width) * size_t(r.Height) * 3, 200);
        ++mState->snapshots;
        return img::SaveRaster(png.string(), r, img::kFormatPng, 24, 0) == img::kSuccess;
    }
    void Resize(int width, int height) override
    {
        mState->width = width;
        mState->height = height;
    }

private:
    std::shared_ptr<FakeWebState> mState;
    int mPumps = 0;
    int mReady = web::kReadyUninitialized;
};

// Registers a fake for every browser made from now on; the state is shared
// with the test.
inline std::shared_ptr<FakeWebState> UseFakeWebProvider()
{
    auto state = std::make_shared<FakeWebState>();
    web::SetProviderFactory([state] { return std::make_unique<FakeWebProvider>(state); });
    return state;
}

} // namespace zlxtest
