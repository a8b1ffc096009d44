#pragma once
// Passwords are kept only as a salted slow hash (PBKDF2 with HMAC-SHA-256),
// in a self-describing text that fits where a format stores a text:
// "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>".
#include <string>

// The work factor of new hashes; a hash keeps its own, so it can grow.
constexpr int kPasswordHashIterations = 100000;

// A new hash of the password with a fresh random salt; empty when the
// system cannot give random bytes.
std::string MakePasswordHash(const std::string& password, int iterations = kPasswordHashIterations);
// True when the text has the form of a hash made by MakePasswordHash.
bool IsPasswordHash(const std::string& stored);
// True when the password gives that hash (compared in constant time).
bool CheckPasswordHash(const std::string& stored, const std::string& password);
