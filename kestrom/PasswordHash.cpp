#include "kestrom/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kPrefix = "pbkdf2-sha256$";
// Bounds of what a stored hash may ask for, so that a damaged file cannot
// make the check endless.
constexpr long kMaxIterations = 1000000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<unsigned char>& bytes)
{
    if (text.empty() || text.size() % 2)
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const std::string pair = text.substr(i, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (*end)
            return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

bool Derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations, size_t size,
            std::vector<unsigned char>& out)
{
    out.assign(size, 0);
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(size),
                             out.data()) == 1;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

bool Parse(const std::string& stored, Parsed& parsed)
{
    const std::string prefix = kPrefix;
    if (stored.compare(0, prefix.size(), prefix) != 0)
        return false;
    const size_t first = prefix.size();
    const size_t second = stored.find('$', first);
    if (second == std::string::npos)
        return false;
    const size_t third = stored.find('$', second + 1);
    if (third == std::string::npos)
        return false;
    const std::string count = stored.substr(first, second - first);
    char* end = nullptr;
    const long iterations = std::strtol(count.c_str(), &end, 10);
    if (count.empty() || *end || iterations < 1 || iterations > kMaxIterations)
        return false;
    parsed.iterations = static_cast<int>(iterations);
    return FromHex(stored.substr(second + 1, third - second - 1), parsed.salt) &&
           FromHex(stored.substr(third + 1), parsed.hash) && parsed.hash.size() <= 64;
}

}  // namespace

std::string MakePasswordHash(const std::string& password, int iterations)
{
    std::vector<unsigned char> salt(kSaltBytes);
    std::vector<unsigned char> hash;
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1 || iterations < 1 ||
        iterations > kMaxIterations || !Derive(password, salt, iterations, kHashBytes, hash))
        return std::string();
    return kPrefix + std::to_string(iterations) + "$" + Hex(salt) + "$" + Hex(hash);
}

bool IsPasswordHash(const std::string& stored)
{
    Parsed parsed;
    return Parse(stored, parsed);
}

bool CheckPasswordHash(const std::string& stored, const std::string& password)
{
    Parsed parsed;
    std::vector<unsigned char> hash;
    return Parse(stored, parsed) &&
           Derive(password, parsed.salt, parsed.iterations, parsed.hash.size(), hash) &&
           CRYPTO_memcmp(hash.data(), parsed.hash.data(), hash.size()) == 0;
}
