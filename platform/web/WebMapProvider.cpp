// The registry of the browser engine.
#include "platform/web/WebMapProvider.h"

#include <utility>

namespace web {
namespace {

ProviderFactory& Factory()
{
    static ProviderFactory factory;
    return factory;
}

} // namespace

void SetProviderFactory(ProviderFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<WebMapProvider> MakeProvider()
{
    return Factory() ? Factory()() : nullptr;
}

} // namespace web
