/*
 * Checks Ed25519 signatures and computes SHA-256 digests with OpenSSL, over raw bytes held in
 * strings or read from a descriptor. The key is parsed from its PEM text anew at each check, and
 * smart pointers free the OpenSSL objects on every way out.
 */
#include "ilvanter/CodeSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace ilvanter {

// Puts the path on a line before the text, so that a signature covers both. Signer and verifier
// must build exactly these bytes.
std::string SignedText(const std::string& path, const std::string& text)
{
    return path + "\n" + text;
}

namespace {

    constexpr size_t kSignatureSize = 64;

    using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

    KeyPtr ReadPublicKey(const std::string& pem)
    {
        // The buffer reads the string's own memory without copying it, so pem must outlive it. The
        // cast to int relies on the caller's limit of 4096 bytes.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        if (!bio)
            return KeyPtr(nullptr, &EVP_PKEY_free);
        KeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
        // Other key types are turned into null, which the caller takes as a failed check.
        if (key && EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
            key.reset();
        return key;
    }

    std::string Hex(const unsigned char* bytes, unsigned int size)
    {
        static const char* const kHex = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < size; ++i) {
            // High half first: 0x3f gives "3" and then "f".
            hex += kHex[bytes[i] >> 4];
            hex += kHex[bytes[i] & 15];
        }
        return hex;
    }

}  // namespace

// The signature is 64 raw bytes, not hex. No digest is named because Ed25519 does its own hashing,
// and the data goes in with one call. Only 1 means a match; 0 and negative results both count as
// failure.
bool VerifySignature(const std::string& publicKeyPem, const std::string& data, const std::string& signature)
{
    if (signature.size() != kSignatureSize || publicKeyPem.empty() || publicKeyPem.size() > 4096)
        return false;
    KeyPtr key = ReadPublicKey(publicKeyPem);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

std::string Sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr);
    return Hex(digest, size);
}

// Reads from the descriptor's current position to the end and neither rewinds nor closes it. An
// interrupted read is repeated; another read error gives an empty string.
std::string Sha256HexOfFile(int fd)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return std::string();
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::string();
        if (got == 0)
            break;
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(got));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return std::string();
    return Hex(digest, size);
}

// Takes capitals too, while Hex writes small letters, so a comparison of the two must ignore case.
bool IsSha256Hex(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace ilvanter
