#pragma once
// Every test runs with a strict scripted UI service installed: a message box
// or text window that the test did not announce fails the test instead of
// waiting for a user. Announce the expected ones through TestUi().
#include <set>

#include "platform/ScriptedUi.h"

namespace norvale::testing {

// The scripted UI of the running test.
platform::ScriptedUi& TestUi();

// The templates the program under test has windows for: every test's
// scripted UI refuses the others (see ScriptedUi::SetKnownTemplates).
void SetKnownTemplates(std::set<int> templates);

// Called once by the test entry point: installs a fresh scripted UI for every
// test and checks at its end that every announced box appeared.
void InstallTestUi();

}  // namespace norvale::testing
