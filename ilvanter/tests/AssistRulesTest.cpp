// The command line, the configuration file, the welcome page's body and the
// reply head.
#include <gtest/gtest.h>

#include "ilvanter/AssistOptions.h"
#include "ilvanter/AssistSettings.h"
#include "ilvanter/CAssistConfig.h"
#include "ilvanter/CodeSignature.h"
#include "ilvanter/ExtractBody.h"
#include "ilvanter/HttpReply.h"
#include "ilvanter/HttpReplyHead.h"
#include "platform/Registry.h"

using namespace ilvanter;

namespace {

// Hashes of the right form, 64 hexadecimal digits, that match no real data. The third is in
// capitals to show that either case is accepted.
const std::string kHash1(64, 'a');
const std::string kHash2(64, 'b');
const std::string kHash3(64, 'C');

// A complete valid configuration with one program in slot 1. Tests append lines to it, so each
// text differs from a valid one only by what is added. It ends with a line end for that reason.
std::string Programs()
{
    return "welcometext=Quarnetixconfig/welcome.htm\nwelcomehash=" + kHash2 +
           "\nvaliduntil=2030-06-30\ndownloadfile1=prog/one.bin\nprogramhash1=" + kHash1 +
           "\nfilename1=One\n";
}

}  // namespace

TEST(AssistCommandLine, ChoosesLanguageAndDebugFromTheArgumentsOnly)
{
    // Without arguments the language is 'F'. The two cases with both -DEU and -ENG show that
    // English wins in either order, so the last argument does not decide.
    struct Case {
        std::vector<std::string> args;
        char language;
        bool debug;
    } cases[] = {
        {{}, 'F', false},
        {{"-FRA"}, 'F', false},
        {{"-DEU"}, 'D', false},
        {{"-deu"}, 'D', false},
        {{"-ENG"}, 'E', false},
        {{"-DEU", "-ENG"}, 'E', false},
        {{"-ENG", "-DEU"}, 'E', false},
        {{"DEBUG", "-DEU"}, 'D', true},
        {{"-fra", "debug"}, 'F', true},
    };
    for (const Case& c : cases) {
        const AssistOptions options = ReadCommandLine(c.args);
        EXPECT_EQ(options.language, c.language) << c.args.size();
        EXPECT_EQ(options.debug, c.debug) << c.args.size();
    }
    // The program's path contains both "debug" and "-deu". ArgumentsOf must leave out argv[0], or
    // the install folder could switch the language or the debug mode.
    const char* const argv[] = {"/opt/x-debug-deu/ilvanter", "-FRA"};
    EXPECT_EQ(ReadCommandLine(ArgumentsOf(2, argv)).language, 'F');
    EXPECT_FALSE(ReadCommandLine(ArgumentsOf(2, argv)).debug) << "the program's folder chooses nothing";
    EXPECT_EQ(CAssistConfig::ConfigPath('D', false), "Quarnetixconfig/config-d.txt");
    EXPECT_EQ(CAssistConfig::ConfigPath('E', false), "Quarnetixconfig/config-e.txt");
    EXPECT_EQ(CAssistConfig::ConfigPath('F', true), "Quarnetixconfig/debug-config-f.txt");
}

TEST(AssistSettings, ServerIsHostWithAnOptionalPort)
{
    EXPECT_EQ(ParseServer("example.org").host, "example.org");
    EXPECT_EQ(ParseServer("example.org").port, 80);
    EXPECT_EQ(ParseServer("127.0.0.1:8080").host, "127.0.0.1");
    EXPECT_EQ(ParseServer("127.0.0.1:8080").port, 8080);
    // A port above 65535 or one that is no number falls back to 80, and the host part is not
    // refused for it.
    EXPECT_EQ(ParseServer("h:99999").port, 80);
    EXPECT_EQ(ParseServer("h:x").port, 80);
    EXPECT_EQ(ServerSetting(), "") << "no server of its own";
}

// An installation writes the key's body alone, on the one line its script has.
TEST(AssistSettings, AKeyBodyIsGivenBackInPem)
{
    using platform::Registry;
    using platform::RegRoot;
    // Must come before the writes below, since it expects that no key has been stored yet.
    EXPECT_EQ(PublicKeySetting(), "");
    Registry::CreateKey(RegRoot::LocalMachine, kSettingsKey);
    const std::string pem =
        "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAXf9hY61YBYlE3sQG+LMTehMj1JP5A3O1f2QChcfMc78=\n"
        "-----END PUBLIC KEY-----\n";
    Registry::SetString(RegRoot::LocalMachine, kSettingsKey, "PublicKey", pem);
    EXPECT_EQ(PublicKeySetting(), pem);
    // The bare body has to come back with the BEGIN and END lines and line ends added, equal to
    // the full text stored before.
    Registry::SetString(RegRoot::LocalMachine, kSettingsKey, "PublicKey",
                        "MCowBQYDK2VwAyEAXf9hY61YBYlE3sQG+LMTehMj1JP5A3O1f2QChcfMc78=");
    EXPECT_EQ(PublicKeySetting(), pem);
}

TEST(AssistConfig, ReadsKeysInAnyCaseAndSkipsCommentsAndEmptyLines)
{
    CAssistConfig config;
    // Mixes CRLF and LF line ends, blanks around key and value, and an unknown key, none of which
    // may make Read fail. In AcceptText the file holds a backslash and an 'n' as two characters,
    // which are read as a line break.
    ASSERT_TRUE(config.Read("// a comment\r\n\r\n  WelcomeText = Quarnetixconfig/welcome.htm \r\n"
                            "WELCOMEHASH=" +
                            kHash3 +
                            "\r\nValidUntil=2030-06-30\r\n"
                            "DOWNLOADFILE1=prog/one.bin\nProgramHash1=" +
                            kHash1 +
                            "\nFileName1=One\nWindowName1=Remote One\n"
                            "AcceptText=Yes\\nand go\nwindowwidth=700\nWINDOWHEIGHT=500\ndefault=2\n"
                            "unknown=whatever\n"));
    EXPECT_EQ(config.welcomeText, "Quarnetixconfig/welcome.htm");
    EXPECT_EQ(config.welcomeHash, kHash3);
    // The date is kept as one number, 2030 * 10000 + 6 * 100 + 30 = 20300630, so later dates are
    // larger numbers. The last valid day itself still counts.
    EXPECT_EQ(config.validUntil, 20300630);
    EXPECT_TRUE(config.ValidOn(20300630));
    EXPECT_FALSE(config.ValidOn(20300701));
    EXPECT_EQ(config.Slot(1).downloadPath, "prog/one.bin");
    EXPECT_EQ(config.Slot(1).listText, "One");
    EXPECT_EQ(config.Slot(1).windowName, "Remote One");
    EXPECT_EQ(config.acceptText, "Yes\nand go");
    EXPECT_EQ(config.windowWidth, 700);
    EXPECT_EQ(config.windowHeight, 500);
    EXPECT_EQ(config.defaultItem, 2);
    EXPECT_EQ(config.programCount, 1);
}

TEST(AssistConfig, NumberedKeysOutsideTheSlotsAreIgnored)
{
    CAssistConfig config;
    // A key without digits has the number 0, and neither 0 nor 11 is a slot. The 20-digit number
    // must not overflow into a valid slot.
    ASSERT_TRUE(config.Read(Programs() + "downloadfile=x/zero.bin\ndownloadfile11=x/eleven.bin\n"
                                         "filename99999999999999999999=big\nfilename3=Three\n"));
    // Only slots 1 and 3 are filled, yet the count is 3: it reaches up to the highest slot used,
    // so a loop over it can meet empty slots.
    EXPECT_EQ(config.programCount, 3);
    EXPECT_EQ(config.Slot(3).listText, "Three");
    // Slot 3 has a name but no download path, and Read still accepted the file. A hash is demanded
    // only where there is something to download.
    EXPECT_TRUE(config.Slot(3).downloadPath.empty());
}

TEST(AssistConfig, ErroneousFiles)
{
    // Cases add their fault to the valid text of Programs(), except the two that need an entry to
    // be absent and are written out. The last two fail on the name after the final slash, which is
    // ".." in one and empty in the other.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"line without '='", Programs() + "just words\n"},
        {"downloadfile2 twice",
         Programs() + "downloadfile2=a/two.bin\nprogramhash2=" + kHash2 + "\ndownloadfile2=a/other.bin\n"},
        {"no welcome page", "downloadfile1=prog/one.bin\nprogramhash1=" + kHash1 + "\n"},
        {"no welcome hash", Programs() + "welcomehash=\n"},
        {"short welcome hash", Programs() + "welcomehash=" + kHash2.substr(1) + "\n"},
        {"no validity date", Programs() + "validuntil=\n"},
        {"validity date of another form", Programs() + "validuntil=30.06.2030\n"},
        {"no such month", Programs() + "validuntil=2030-13-01\n"},
        {"empty welcome page", Programs() + "welcometext=\n"},
        {"no slot 1", "welcometext=w.htm\nwelcomehash=" + kHash1 +
                          "\nvaliduntil=2030-06-30\ndownloadfile2=a/two.bin\nprogramhash2=" + kHash2 + "\n"},
        {"short hash", Programs() + "downloadfile3=a/three.bin\nprogramhash3=" + kHash3.substr(1) + "\n"},
        {"no hash", Programs() + "downloadfile3=a/three.bin\n"},
        {"no plain name", Programs() + "downloadfile3=a/..\nprogramhash3=" + kHash3 + "\n"},
        {"folder only", Programs() + "downloadfile3=a/\nprogramhash3=" + kHash3 + "\n"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that nothing read from one text can influence the next.
        CAssistConfig config;
        EXPECT_FALSE(config.Read(c.text)) << c.what;
    }
    // Repeating downloadfile2 is an error only when the first value was not empty, in contrast to
    // the "twice" case above.
    CAssistConfig config;
    EXPECT_TRUE(
        config.Read(Programs() + "downloadfile2=\ndownloadfile2=a/two.bin\nprogramhash2=" + kHash2 + "\n"))
        << "an empty first value may be given again";
}

TEST(AssistConfig, ParseNumberedKey)
{
    std::string prefix;
    // Starts at -1 so that the 0 expected for a key without digits is known to have been written
    // by the call.
    int n = -1;
    EXPECT_FALSE(ParseNumberedKey("file", "filename", prefix, n));
    EXPECT_TRUE(ParseNumberedKey("FileName12", "filename", prefix, n));
    // The prefix keeps the spelling of the key, although the comparison ignores case.
    EXPECT_EQ(prefix, "FileName");
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(ParseNumberedKey("filename", "filename", prefix, n));
    EXPECT_EQ(n, 0);
}

TEST(ExtractBody, KeepsTheBodyLinesOnly)
{
    // Each body line is trimmed and followed by one blank, so "  Hello  " and "world" become
    // "Hello world ". The end tag counts only when it stands alone on its line. Lowercase <p> and
    // </p> are removed until none is left: "<<p>p>" first becomes "<p>" and then nothing.
    const struct {
        const char* what;
        std::string page;
        std::string body;
    } cases[] = {
        {"lines before and after",
         "<html>\r\n<head>x</head>\r\n<body>\r\n  Hello  \r\nworld\r\n</body>\r\nafter\r\n", "Hello world "},
        {"text on the body line is lost", "<BODY bgcolor=white>lost\nkept\n</BODY>\n", "kept "},
        {"</body> not alone reads on", "<body>\na</body>\nb\n</body>x\nc", "a</body> b </body>x c "},
        {"only <p> and </p> go", "<body>\n<p>one</p><P>two</P><<p>p>\n</body>", "one<P>two</P> "},
        {"no body", "text\nmore\n", ""},
        {"last line without line end", "<body>\nend", "end "},
    };
    for (const auto& c : cases) {
        std::string text = c.page;
        ExtractBody(text);
        EXPECT_EQ(text, c.body) << c.what;
    }
}

TEST(HttpReply, HeadGivesStatusAndLength)
{
    const auto ok =
        ParseReplyHead("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\ncontent-length:  42 \r\n\r\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->length, 42);
    // 5000000000 does not fit in 32 bits, so the length needs a 64-bit type. This head also uses
    // bare LF line ends.
    const auto big = ParseReplyHead("HTTP/1.0 200 OK\nContent-Length: 5000000000\n\n");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->length, 5000000000LL);
    const auto none = ParseReplyHead("HTTP/1.0 404 Not Found\r\n\r\n");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    EXPECT_EQ(none->length, -1);
    // The status must have exactly three digits. A length of -1 is refused, as it would look like
    // no length at all, and so are a number too large to hold and two lengths that differ.
    for (const char* bad : {"", "FTP 200 OK\r\n\r\n", "HTTP/1.0 2000\r\n\r\n", "HTTP/1.0 20\r\n\r\n",
                            "HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n",
                            "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n",
                            "HTTP/1.0 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n"})
        EXPECT_FALSE(ParseReplyHead(bad)) << bad;
    // The status line has 15 characters and the blank line's ending adds 4, which makes 19. Zero
    // means that the head is not complete yet.
    EXPECT_EQ(ReplyHeadSize("HTTP/1.0 200 OK\r\n\r\nbody"), 19u);
    EXPECT_EQ(ReplyHeadSize("HTTP/1.0 200 OK\r\n"), 0u);
}

// Bytes arrive in any pieces: the head is read once whole, the body handed
// out up to its announced length.
TEST(HttpReply, SplitsHeadAndBodyAsTheBytesArrive)
{
    const std::string bytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA";
    // In pieces of 7 the first CR of the closing CRLFCRLF ends one piece, and the next holds the
    // rest of it together with "hell". Head and body thus meet inside a piece.
    for (size_t piece : {size_t(1), size_t(7), bytes.size()}) {
        HttpReply reply;
        std::string body;
        // Smaller than the body on purpose, so "hello" cannot be taken in a single call.
        char buffer[3];
        for (size_t at = 0; at < bytes.size(); at += piece) {
            reply.Receive(bytes.data() + at, std::min(piece, bytes.size() - at));
            while (const size_t got = reply.Take(buffer, sizeof buffer))
                body.append(buffer, got);
        }
        ASSERT_TRUE(reply.Head()) << piece;
        EXPECT_EQ(reply.Head()->status, 200);
        EXPECT_EQ(body, "hello") << piece;
        // The announced 5 bytes are used up, so nothing more is wanted although EXTRA has arrived.
        EXPECT_EQ(reply.Wanted(100), 0u);
    }
    HttpReply open;
    const std::string unbounded = "HTTP/1.0 200 OK\n\nall";
    open.Receive(unbounded.data(), unbounded.size());
    EXPECT_EQ(open.Length(), -1);
    EXPECT_EQ(open.Wanted(100), 100u) << "without a length the body runs to the end";
    EXPECT_EQ(open.Pending(), 3u);

    HttpReply endless;
    const std::string line = "X-Filler: " + std::string(100, 'x') + "\r\n";
    const std::string status = "HTTP/1.0 200 OK\r\n";
    endless.Receive(status.data(), status.size());
    // Sends 112-byte header lines until their total exceeds kMaxReplyHead, without ever sending
    // the blank line. The reply must give up and not collect for ever.
    for (size_t size = 0; size <= kMaxReplyHead; size += line.size())
        endless.Receive(line.data(), line.size());
    EXPECT_TRUE(endless.Failed()) << "a head longer than a head may be";
    HttpReply wrong;
    const std::string other = "SMTP ready\r\n\r\n";
    wrong.Receive(other.data(), other.size());
    EXPECT_TRUE(wrong.Failed());
    EXPECT_FALSE(wrong.Head());
}

TEST(HttpReply, RequestNamesTheHostAndEscapesThePath)
{
    // The line break in the path is escaped as %0D%0A, so a path cannot add a header line of its
    // own. A missing leading slash is added, and port 80 is left out of Host.
    EXPECT_EQ(
        RequestText("h.example", 80, "a b/c\r\nX: y", false),
        "GET /a%20b/c%0D%0AX:%20y HTTP/1.0\r\nHost: h.example\r\nUser-Agent: Ilvanter\r\nAccept: */*\r\n"
        "Connection: close\r\n\r\n");
    // With the last argument true the request line carries the full address, port included. The 36
    // characters compared are exactly that line.
    EXPECT_EQ(RequestText("h.example", 8080, "/x", true).substr(0, 36),
              "GET http://h.example:8080/x HTTP/1.0");
}

TEST(CodeSignature, DigestsAndNames)
{
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(IsSha256Hex(kHash3));
    EXPECT_FALSE(IsSha256Hex(std::string(64, 'g')));
    // A key that cannot be read gives false, the same answer as a signature that does not match.
    EXPECT_FALSE(VerifySignature("not a key", "data", std::string(64, 'x')));
    EXPECT_TRUE(IsPlainName("one.bin"));
    // Both kinds of slash are refused on every platform, as are the empty name, the two dot names
    // and a line break.
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "a\nb"})
        EXPECT_FALSE(IsPlainName(bad)) << bad;
}
