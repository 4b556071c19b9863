// The placeholders of a field's fixed prefix and postfix: the date and
// time, the partner file's name, the repetition, the line, the partner
// table's record count and the record count of any type of the partner.
#include "SOURCE/imex/ImexFld.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

constexpr int kTxtUnknownRecCountType = 3541;
constexpr size_t kMaxFixText = 255;

void ReplaceEvery(std::string& Text, std::string_view Name, const std::string& By)
{
    for (size_t at = Text.find(Name); at != std::string::npos; at = Text.find(Name, at + By.size()))
        Text.replace(at, Name.size(), By);
}

std::string DateTimeNow()
{
    char date[256] = {};
    GetLocalDateStr(date);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[300];
    std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", date, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string Number(long Value)
{
    return std::to_string(Value);
}

CIMEXTable* PartnerTable(const CIMEXTable* Own, short Typ)
{
    CIMEXNetWork* net = Own ? Own->Parent() : nullptr;
    CIMEXNetWork* other = net ? net->OtherNet() : nullptr;
    return other ? other->GetTable(Typ) : nullptr;
}

const char* TypeCaption(short Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ)->Caption() : "";
}

// "$[tag+n]": the record count of the partner's table of the tagged type
// plus n (n alone while that table is not open). Only the first one is
// replaced; an unknown type is reported once in the program's run.
void ExpandTypeRecCount(std::string& Text, const CIMEXFld& Fld)
{
    const size_t start = Text.find("$[");
    if (start == std::string::npos)
        return;
    const size_t end = Text.find(']', start + 2);
    if (end == std::string::npos || end == start + 2)
        return;
    std::string inner = Text.substr(start + 2, end - start - 2);
    size_t sign = inner.rfind('+');
    if (sign == std::string::npos)
        sign = inner.rfind('-');
    long n = 0;
    if (sign != std::string::npos) {
        n = std::strtol(inner.c_str() + sign, nullptr, 10);
        inner.resize(sign);
    }
    const CIMEXTable* own = Fld.OwnerTable();
    const uint16_t typ = GetMngrIndex(inner.c_str(), 1);
    CIMEXTable* partner = typ ? PartnerTable(own, short(typ)) : nullptr;
    if (!partner) {
        if (!CIMEXFld::sRecCountWarned) {
            CIMEXFld::sRecCountWarned = 1;
            MessageDlog(GetStr1(kTxtUnknownRecCountType), TypeCaption(own ? own->Typ() : 0), Fld.FldName(),
                        Text.c_str());
        }
        return;
    }
    const long count = partner->IsOpen() ? partner->RecCountOf() + n : n;
    Text.replace(start, end - start + 1, Number(count));
}

} // namespace

std::string CIMEXFld::Expand(int At) const
{
    if (!mOptns)
        return std::string();
    std::string text = imexrec::GetText(mOptns, At, imexopt::FOPT_FIX_SIZE);
    if (text.find('$') == std::string::npos)
        return text;
    CIMEXNetWork* net = mOwner ? mOwner->Parent() : nullptr;
    ReplaceEvery(text, "$DateTime", DateTimeNow());
    ReplaceEvery(text, "$FileName", net ? net->FileName() : "");
    ReplaceEvery(text, "$Repetiton", Number(mOwner ? mOwner->RepetitionNo() : 0));
    ReplaceEvery(text, "$LineNo", Number(net ? net->LineNo() : 0));
    if (mOwner && text.find("$RecCount") != std::string::npos) {
        if (CIMEXTable* partner = PartnerTable(mOwner, mOwner->Typ()))
            ReplaceEvery(text, "$RecCount", Number(partner->RecCountOf()));
    }
    ExpandTypeRecCount(text, *this);
    if (text.size() > kMaxFixText)
        text.resize(kMaxFixText);
    return text;
}

std::string CIMEXFld::Prefix() const
{
    return Expand(imexopt::FOPT_PREFIX_AT);
}

std::string CIMEXFld::Postfix() const
{
    return Expand(imexopt::FOPT_POSTFIX_AT);
}
