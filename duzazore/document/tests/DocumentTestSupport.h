#pragma once
// Chunk streams written and read back in the test's private folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "testsupport/TestRoot.h"

namespace doctest {

inline std::string StreamPath(const std::string& name)
{
    return norvale::testing::TestRoot() + "/" + name;
}

// Writes a stream (uncompressed when raw, so that a test can patch it).
inline void WriteStream(const std::string& path, const std::function<void(CChunkArchive&)>& body,
                        bool raw = false)
{
    CChunkArchive ar;
    ASSERT_EQ(ar.Open(path, false, !raw), 0);
    body(ar);
    ar.Close();
    ASSERT_EQ(ar.GetError(), CChunkArchive::kErrNone);
}

// Reads the stream and answers the archive's error after the body ran.
inline int ReadStream(const std::string& path, const std::function<void(CChunkArchive&)>& body)
{
    CChunkArchive ar;
    EXPECT_EQ(ar.Open(path, true), 0);
    body(ar);
    const int error = ar.GetError();
    ar.Close();
    return error;
}

}  // namespace doctest
