#pragma once
#include <string>

namespace norvale::testing {

// The private folder that NORVALE_ROOT names for this test process.
const std::string& TestRoot();

// A new empty folder below TestRoot(), for tests that need several.
std::string MakeTestFolder(const std::string& name);

}  // namespace norvale::testing
