#pragma once
#include <string>

namespace norvale::testing {

// The private folder of the whole test process (Qt's runtime folder).
const std::string& ProcessRoot();

// The private folder that NORVALE_ROOT names for the running test: every
// test gets a fresh one, so that tests run in one process
// (the test program run on its own, shuffled or repeated) never see each
// other's settings, registry values or files.
const std::string& TestRoot();

// Gives the test about to start its own fresh TestRoot() (the test runner
// calls it before each test).
void BeginTestRoot();

// Removes the process's folder and every test's (at the end of the run).
void RemoveTestRoots();

// A new empty folder below TestRoot(), for tests that need several.
std::string MakeTestFolder(const std::string& name);

}  // namespace norvale::testing
