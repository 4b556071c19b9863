// The columns a consumer shows and edits, by the network's medium, and
// its one-line value text.
#pragma once

#include <string>

class CAbnObj;
class CFldRef;
class CKyxDrawObj;

inline constexpr int kAbnDlg = 514;

// The field-map entry of the object's manager; null without a map.
CFldRef* MapFld(CKyxDrawObj* obj, int entry);
// The value shown in the symbol: PLOAD in electric networks, else
// VERBRAUCH.
CFldRef& AbnValueFld();
// The second column: QLOAD in electric networks, TAU in gas networks, TU
// otherwise.
CFldRef* AbnSecondFld(CKyxDrawObj* obj);
// The consumption column: PLOAD in electric networks, JAHRMENGE in gas
// networks when the annual quantity is chosen, else VERBRAUCH.
CFldRef& AbnConsumptionFld(int annual);
// The value "%.2f", with its unit when value texts show quantities.
std::string AbnValueText(CAbnObj* abn);
// The number of open consumer dialogs holding a view of the profile
// table.
int OpenProfileViews();
