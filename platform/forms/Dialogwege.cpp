// The routes of the standard dialogs.
#include "platform/forms/Dialogwege.h"

namespace forms {
namespace {

Dialogwege& Wege()
{
    static Dialogwege wege;
    return wege;
}

} // namespace

void DialogwegeSetzen(Dialogwege wege)
{
    Wege() = std::move(wege);
}

const Dialogwege& DieDialogwege()
{
    return Wege();
}

} // namespace forms
