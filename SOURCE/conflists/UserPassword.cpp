#include "SOURCE/conflists/UserPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

namespace {

bool DeriveKey(std::string_view Password, std::span<const unsigned char> Salt, std::span<unsigned char> Key)
{
    return PKCS5_PBKDF2_HMAC(Password.data(), int(Password.size()), Salt.data(), int(Salt.size()),
                             kUserPwIterations, EVP_sha256(), int(Key.size()), Key.data()) == 1;
}

} // namespace

bool MakeUserPasswordCheck(std::string_view Password, std::span<unsigned char, kUserPwCheckSize> Check)
{
    const auto Salt = Check.first<kUserPwSaltSize>();
    const auto Key = Check.last<kUserPwKeySize>();
    if (RAND_bytes(Salt.data(), int(Salt.size())) == 1 && DeriveKey(Password, Salt, Key))
        return true;
    std::fill(Check.begin(), Check.end(), 0);
    return false;
}

bool UserPasswordMatches(std::string_view Password, std::span<const unsigned char, kUserPwCheckSize> Check)
{
    if (std::all_of(Check.begin(), Check.end(), [](unsigned char c) { return c == 0; }))
        return false;
    std::array<unsigned char, kUserPwKeySize> Key{};
    if (!DeriveKey(Password, Check.first<kUserPwSaltSize>(), Key))
        return false;
    return CRYPTO_memcmp(Key.data(), Check.last<kUserPwKeySize>().data(), Key.size()) == 0;
}
