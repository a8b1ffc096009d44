/*
 * Runs CMyFile on real files, each test in a folder it asks for itself. The first test chains
 * three objects on one path, each ended by its block before the next one opens. The sharing tests
 * keep objects open, so the outcome of an open depends on which others still hold the path. A
 * refused open returns 0 and gives its reason in the CFileException passed to it.
 */
#include "kestrom/CMyFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "kestrom/CLogState.h"
#include "kestrom/LogFile.h"
#include "kestrom/RegistryStrings.h"
#include "testsupport/TestRoot.h"

namespace {

TEST(CMyFileTest, CreateWriteReadAndTruncate)
{
    const std::string dir = norvale::testing::MakeTestFolder("myfile");
    const std::string path = dir + "/a.bin";
    {
        CMyFile f;
        ASSERT_EQ(f.Open(path.c_str(), CMyFile::modeCreate | CMyFile::modeWrite), 1);
        EXPECT_TRUE(f.Write("hello world", 11));
        EXPECT_EQ(f.GetLength(), 11);
    }
    {
        CMyFile f;  // no truncation: the content stays, writing in place
        ASSERT_EQ(
            f.Open(path.c_str(), CMyFile::modeCreate | CMyFile::modeNoTruncate | CMyFile::modeReadWrite), 1);
        EXPECT_EQ(f.Seek(6, CMyFile::begin), 6);
        // Five bytes at offset 6 replace exactly "world", so the length stays 11.
        EXPECT_TRUE(f.Write("WORLD", 5));
        EXPECT_EQ(f.Seek(0, CMyFile::begin), 0);
        // The zeroed buffer supplies the terminator that EXPECT_STREQ needs after the 11 bytes
        // read.
        char buf[32] = {};
        EXPECT_EQ(f.Read(buf, sizeof buf), 11u);
        EXPECT_STREQ(buf, "hello WORLD");
        EXPECT_EQ(f.GetPosition(), 11);
        EXPECT_EQ(f.GetFilePath(), path);
    }
    {
        CMyFile f;
        ASSERT_EQ(f.Open(path.c_str(), CMyFile::modeCreate | CMyFile::modeWrite), 1);
        EXPECT_EQ(f.GetLength(), 0);
    }
}

TEST(CMyFileTest, RefusedOpenFillsTheExceptionAndTraces)
{
    CLogState::Get().Reset();
    // Debug is on before the open that must trace. The checks below are EXPECT, which do not leave
    // the test, so the line that sets it back to No is reached even when one fails.
    ProcessRegistryString("HKLM,Software\\Norvale\\Kestrom,Debug,,Yes");
    const std::string dir = norvale::testing::MakeTestFolder("myfile_fail");
    CMyFile f;
    CFileException e;
    EXPECT_EQ(f.Open((dir + "/missing").c_str(), CMyFile::modeRead, &e), 0);
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ENOENT);
    EXPECT_EQ(e.m_strFileName, dir + "/missing");
    EXPECT_EQ(CLogState::Get().TakeTrace(true),
              "CMyFile::CreateFile KO: lasterror=" + std::to_string(ENOENT) + "\r\n");
    ProcessRegistryString("HKLM,Software\\Norvale\\Kestrom,Debug,,No");
}

TEST(CMyFileTest, ShareModes)
{
    const std::string dir = norvale::testing::MakeTestFolder("myfile_share");
    const std::string path = dir + "/doc.lock";
    std::ofstream(path) << "x";
    CMyFile exclusive;
    ASSERT_EQ(exclusive.Open(path.c_str(), CMyFile::modeReadWrite | CMyFile::shareExclusive), 1);
    CMyFile second;
    CFileException e;
    EXPECT_EQ(second.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyWrite, &e), 0);
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(second.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyNone), 1);
    // From here on second is still open, and its shareDenyNone must not hinder the two readers.
    exclusive.Close();
    CMyFile reader1, reader2;
    EXPECT_EQ(reader1.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyWrite), 1);
    EXPECT_EQ(reader2.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyWrite), 1);
    EXPECT_EQ(exclusive.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareExclusive), 0);
}

TEST(CMyFileTest, CreateRefusedByALockLeavesTheFileWhole)
{
    const std::string dir = norvale::testing::MakeTestFolder("myfile_create_locked");
    const std::string path = dir + "/archive.sk1";
    std::ofstream(path) << "volume data";
    CMyFile reader;
    ASSERT_EQ(reader.Open(path.c_str(), CMyFile::modeRead | CMyFile::shareDenyWrite), 1);
    CMyFile writer;
    CFileException e;
    EXPECT_EQ(
        writer.Open(path.c_str(), CMyFile::modeCreate | CMyFile::modeWrite | CMyFile::shareExclusive, &e), 0);
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    // The 11 bytes of "volume data" must survive: if modeCreate emptied the file before the lock
    // was granted, a refused open would already have destroyed it.
    EXPECT_EQ(reader.GetLength(), 11);
}

}  // namespace
