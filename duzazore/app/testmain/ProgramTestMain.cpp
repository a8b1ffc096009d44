// Test entry point of the payroll program's headless modules: a dialog or
// window the program has none for fails the test that asks for it.
#include "duzazore/app/ProgramTemplates.h"
#include "testsupport/TestRun.h"
#include "testsupport/TestUi.h"

int main(int argc, char** argv)
{
    norvale::testing::SetKnownTemplates(ProgramTemplateIds());
    return norvale::testing::RunTests(argc, argv);
}
