#pragma once
// The running test program's fixture folder (its module's tests/data). The
// build writes it into one small source of each test program instead of
// every compile line, so that test objects compiled in one checkout are
// reused by the compiler cache in another.
extern const char kTestDataFolder[];
