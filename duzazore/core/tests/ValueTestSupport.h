#pragma once
// Small helpers shared by the value-storage and salary-item tests: writing
// and reading a chunk stream in the test's private folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "testsupport/TestRoot.h"

namespace valuetest {

inline std::string StreamPath(const std::string& name)
{
    return norvale::testing::TestRoot() + "/" + name;
}

// Writes a stream; uncompressed when raw, so that a test can patch its bytes.
inline void WriteStream(const std::string& path, const std::function<void(CChunkArchive&)>& body,
                        bool raw = false)
{
    CChunkArchive ar;
    ASSERT_EQ(0, ar.Open(path, false, !raw));
    body(ar);
    ASSERT_EQ(CChunkArchive::kErrNone, ar.GetError());
    ar.Close();
}

// Writes a stream, reads it back and expects the whole of it to be read
// without an error and without lost data.
inline void RoundTrip(const std::string& path, const std::function<void(CChunkArchive&)>& write,
                      const std::function<void(CChunkArchive&)>& read)
{
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(path, false), 0);
        write(ar);
        ar.Close();
        ASSERT_EQ(ar.GetError(), 0);
    }
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, true), 0);
    read(ar);
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.HasLostData(), 0);
    ar.Close();
}

// Reads the stream and answers the archive's error after the body ran.
inline int ReadStream(const std::string& path, const std::function<void(CChunkArchive&)>& body)
{
    CChunkArchive ar;
    EXPECT_EQ(0, ar.Open(path, true));
    body(ar);
    const int error = ar.GetError();
    ar.Close();
    return error;
}

}  // namespace valuetest
