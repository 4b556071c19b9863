// The embeddable web browser behind the program's browser host: what the
// host needs of a browser engine, and the registry that says which engine
// the running program has. A provider renders local pages offscreen; the
// program never shows its window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Ready states of a page, as the host waits for them.
inline constexpr int kReadyUninitialized = 0;
inline constexpr int kReadyLoading = 1;
inline constexpr int kReadyComplete = 4;

class WebMapProvider {
public:
    virtual ~WebMapProvider() = default;

    // Starts loading the local page at path; false when the engine refuses
    // it. The page loads while the host pumps.
    virtual bool LoadPage(const std::filesystem::path& path) = 0;
    // Lets the engine work for up to ms milliseconds (its events, the
    // page's scripts); then whether it is still busy and the page's ready
    // state.
    virtual void Pump(int ms) = 0;
    virtual bool IsBusy() const = 0;
    virtual int ReadyState() const = 0;
    // The outer HTML of the page's element with that id or name, in UTF-8;
    // nothing when the page has no such element.
    virtual std::optional<std::string> OuterHtml(std::string_view id) = 0;
    // The rendered page at its current size as a PNG file; false when it
    // could not be written.
    virtual bool Snapshot(const std::filesystem::path& png) = 0;
    // The size of the page's view in pixels.
    virtual void Resize(int width, int height) = 0;

    // Asked before the page goes to a new address: an address given back
    // replaces it (the host's own protocol), nothing lets it load.
    std::function<std::optional<std::string>(std::string_view url)> mTranslateUrl;
};

using ProviderFactory = std::function<std::unique_ptr<WebMapProvider>()>;

// The factory the host makes its browser with; the program registers the
// engine it was built with, tests a fake. Without one the host has no
// browser and says so.
void SetProviderFactory(ProviderFactory factory);
// A new provider, or null when none is registered or the engine cannot
// start.
std::unique_ptr<WebMapProvider> MakeProvider();

} // namespace web
