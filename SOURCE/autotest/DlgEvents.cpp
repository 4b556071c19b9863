// Recorded dialog events and their queue.
#include "SOURCE/autotest/DlgEvents.h"

#include "SOURCE/base/Assert.h"

namespace {
constexpr const char* kDlgEventSource = "KyxTeste";
} // namespace

CDlgEvent::CDlgEvent(int32_t typ, std::string_view text) : Typ(typ), Text(text)
{
    if (typ != TYPE_CHARS && typ != TYPE_CHARS_AND_RETURN)
        AssertFailed("Typ == TYPE_CHARS || Typ == TYPE_CHARS_AND_RETURN", kDlgEventSource, __LINE__);
}

CDlgEvent::CDlgEvent(int32_t typ, int32_t value) : Typ(typ), Value(value)
{
    if (typ == TYPE_CHARS)
        AssertFailed("Typ != TYPE_CHARS", kDlgEventSource, __LINE__);
    else if (typ == TYPE_CHARS_AND_RETURN)
        AssertFailed("Typ != TYPE_CHARS_AND_RETURN", kDlgEventSource, __LINE__);
}

CDlgEvent CDlgEventList::TakeFirst()
{
    CDlgEvent event = mEvents.front();
    mEvents.pop_front();
    return event;
}
