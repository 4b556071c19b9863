// Reports of object relations that point where they must not.
#pragma once

#include <atomic>
#include <cstdint>

// Reports that object objNo of manager mngr (identifier id) is related to
// object otherNo of manager otherMngr in a way the network must not hold:
// text 3163 (2618 when flag is 0). The report is traced and logged, and
// asked about once per network on the interface thread (texts 3764,
// 3220, 759) unless the network's flag or an unattended run says to only
// log it; the object's record is made current again. -1.
int ReportBadRelation(int mngr, int32_t objNo, const char* id, int otherMngr, int32_t otherNo, int flag);

// Asks text with "ask again?" on the interface thread (texts 3764, 3220,
// 759); the answer "do not warn again" sets off, a cancelled request logs
// the text as an error.
void AskRelationQuestion(const char* text, std::atomic<int32_t>& off);
