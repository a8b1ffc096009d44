#pragma once

namespace norvale::testing {

// Runs every test: no test may touch the real home folder or /etc, so every
// location of the platform layer is redirected to a fresh private folder,
// and no test may wait for a user: message boxes are scripted (TestUi.h).
int RunTests(int argc, char** argv);

}  // namespace norvale::testing
