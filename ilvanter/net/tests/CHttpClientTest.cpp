// The HTTP client against a loopback server: whole bodies with and without a
// length, pieces, short replies, stalls, missing paths and closed ports.
#include <gtest/gtest.h>

#include "ilvanter/net/CHttpClient.h"
#include "ilvanter/net/tests/AssistSite.h"

using namespace ilvanter;
using namespace ilvanter::testing;

namespace {

// Stall limit in milliseconds for each client here. The stalled reply keeps its connection open
// until the client closes it, so this value bounds how long that test waits.
constexpr int kShortStallMs = 300;

// Repeats the alphabet, so index 26 is 'a' again. A piece that is lost or out of order then shows
// up in a comparison, which a body of equal bytes would hide.
std::string Bytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The member server is built before this body runs, so the proxy variables are already cleared
    // when EnsureQtApplication is called.
    HttpClientTest() { EnsureQtApplication(); }

    CHttpClient Client() { return CHttpClient({"127.0.0.1", server.Port()}, kShortStallMs); }

    LoopbackServer server;
};

}  // namespace

TEST_F(HttpClientTest, ReadsWholeBodiesWithAndWithoutALength)
{
    const std::string page = Bytes(50000);
    // With withLength false the head has no Content-Length, so GetLength gives -1 and only the
    // closing of the connection ends the body.
    server.Serve("/nolength.htm", {200, page, false});
    server.Serve("/pieces.htm", {200, Bytes(30000), true, 3});
    CHttpClient client = Client();
    ASSERT_TRUE(client.Connect());
    ASSERT_EQ(client.Open("nolength.htm"), HttpOpen::Ok);
    EXPECT_EQ(client.GetLength(), -1);
    std::string text;
    EXPECT_EQ(ReadAll(client, text, 1024 * 1024), ReadAllResult::Ok);
    EXPECT_EQ(text, page);
    ASSERT_EQ(client.Open("/pieces.htm"), HttpOpen::Ok);
    EXPECT_EQ(client.GetLength(), 30000);
    EXPECT_EQ(ReadAll(client, text, 1024 * 1024), ReadAllResult::Ok);
    EXPECT_EQ(text, Bytes(30000));
    // The path opened without a leading slash still reaches the server with one.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/nolength.htm", "/pieces.htm"}));
}

TEST_F(HttpClientTest, ShortLongAndStalledRepliesFail)
{
    // The head announces 30000 bytes but only 10000 follow, so the early close must count as a
    // failure and not as the end.
    Reply cut{200, Bytes(30000)};
    cut.cutAt = 10000;
    server.Serve("/cut.htm", cut);
    server.Serve("/big.htm", {200, Bytes(5000)});
    Reply stall{200, Bytes(100)};
    stall.stall = true;
    server.Serve("/stall.htm", stall);
    CHttpClient client = Client();
    ASSERT_TRUE(client.Connect());
    std::string text;
    ASSERT_EQ(client.Open("/cut.htm"), HttpOpen::Ok);
    EXPECT_EQ(ReadAll(client, text, 1024 * 1024), ReadAllResult::Failed);
    ASSERT_EQ(client.Open("/big.htm"), HttpOpen::Ok);
    EXPECT_EQ(ReadAll(client, text, 4096), ReadAllResult::TooLong) << "refused unread";
    ASSERT_EQ(client.Open("/stall.htm"), HttpOpen::Ok);
    EXPECT_EQ(ReadAll(client, text, 1024 * 1024), ReadAllResult::Failed);
    EXPECT_EQ(client.Open("/missing.htm"), HttpOpen::Status);
    EXPECT_EQ(Exists(client, "/big.htm"), HttpOpen::Ok);
}

TEST_F(HttpClientTest, AClosedPortCannotBeReached)
{
    CHttpClient client({"127.0.0.1", LoopbackServer::ClosedPort()}, kShortStallMs);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.Open("/x"), HttpOpen::Failed);
}
