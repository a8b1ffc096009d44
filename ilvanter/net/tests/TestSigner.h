/*
 * Generates a fresh key pair in the constructor and holds it until the destructor frees it.
 * PublicPem and Sign both work from that one key, so a signature matches only the PEM text of the
 * same object.
 */
#pragma once
// An Ed25519 key made for one test: its public key in PEM and signatures.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <string>

namespace ilvanter::testing {

class TestSigner {
public:
    TestSigner()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &m_key);
        EVP_PKEY_CTX_free(context);
    }
    ~TestSigner() { EVP_PKEY_free(m_key); }
    // A copy would share the key pointer and free it twice.
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    std::string PublicPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The bytes belong to the BIO, so they are copied before BIO_free.
        std::string pem(data, static_cast<size_t>(size));
        BIO_free(bio);
        return pem;
    }

    std::string Sign(const std::string& data) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named, because Ed25519 does its own hashing and takes the message in one
        // call.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key);
        // An Ed25519 signature is 64 bytes long.
        std::string signature(64, '\0');
        size_t size = signature.size();
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        EVP_MD_CTX_free(context);
        signature.resize(size);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

}  // namespace ilvanter::testing
