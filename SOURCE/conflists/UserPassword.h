// The check value kept in place of a user's password: PBKDF2-HMAC-SHA256
// over the password with a random 16-byte salt, the salt and the 16-byte
// key together filling the 32-byte password field of a user record.
#pragma once

#include <span>
#include <string_view>

inline constexpr int kUserPwSaltSize = 16;
inline constexpr int kUserPwKeySize = 16;
inline constexpr int kUserPwCheckSize = kUserPwSaltSize + kUserPwKeySize;
inline constexpr int kUserPwIterations = 100000;

// Fills Check with a new salt and the key of Password; false when no random
// salt or no key could be made (Check is then all zeros).
[[nodiscard]] bool MakeUserPasswordCheck(std::string_view Password, std::span<unsigned char, kUserPwCheckSize> Check);
// True when Password gives the key stored in Check with Check's salt; the
// keys are compared in constant time. An all-zero Check matches nothing.
bool UserPasswordMatches(std::string_view Password, std::span<const unsigned char, kUserPwCheckSize> Check);
