/*
 * Makes password hash texts and checks that they accept their own password alone, then spoils one
 * part of a good text at a time and expects it to be refused.
 */
#include "kestrom/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHashTest, HashesCheckTheirPasswordOnly)
{
    const std::string hash = MakePasswordHash("SECRET", 1000);
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(CheckPasswordHash(hash, "SECRET"));
    EXPECT_FALSE(CheckPasswordHash(hash, "secret"));
    EXPECT_FALSE(CheckPasswordHash(hash, ""));
    EXPECT_NE(MakePasswordHash("SECRET", 1000), hash);           // a fresh salt each time
    EXPECT_TRUE(CheckPasswordHash(MakePasswordHash("x"), "x"));  // the default work factor
}

TEST(PasswordHashTest, DamagedTextsAreNoHashes)
{
    const std::string good = MakePasswordHash("SECRET", 1000);
    // The prefix "pbkdf2-sha256$1000$" is 13 + 1 + 4 + 1 = 19 characters and the salt takes 32, so
    // the tail begins at 51. A work factor of another length would shift both offsets.
    const std::string salt = good.substr(19, 32);
    const std::string tail = good.substr(51);
    for (const std::string& text :
         {std::string(), std::string("SECRET"), std::string("pbkdf2-sha256$"),
          "pbkdf2-sha256$0$" + salt + tail, "pbkdf2-sha256$99999999$" + salt + tail,
          "pbkdf2-sha256$1000$" + salt + "$", "pbkdf2-sha256$1000$zz$" + salt,
          "pbkdf2-sha256$1000$" + salt + "$abc", "pbkdf2-sha256$-5$" + salt + tail}) {
        EXPECT_FALSE(IsPasswordHash(text)) << text;
        EXPECT_FALSE(CheckPasswordHash(text, "SECRET")) << text;
    }
}

}  // namespace
