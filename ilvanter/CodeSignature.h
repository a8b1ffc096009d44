#pragma once
// What makes a fetched file trustworthy: an Ed25519 signature by the key of
// the settings, and a SHA-256 digest named by a signed file.
//
// A configuration's signature signs its path on the server, a line feed and
// its text: one signed for another language, the debug run or another name
// does not verify.
#include <string>

namespace ilvanter {

// What the signature of the file at that server path signs.
std::string SignedText(const std::string& path, const std::string& text);

// True when the 64-byte raw signature signs the data with the PEM public key.
bool VerifySignature(const std::string& publicKeyPem, const std::string& data, const std::string& signature);

// The SHA-256 of the data as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& data);

// The same of what remains to be read of an open file; empty when it cannot
// be read.
std::string Sha256HexOfFile(int fd);

// True for 64 hexadecimal digits (either case).
bool IsSha256Hex(const std::string& text);

}  // namespace ilvanter
