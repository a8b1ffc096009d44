// Test entry point of the headless modules.
#include "testsupport/TestRun.h"

int main(int argc, char** argv)
{
    return norvale::testing::RunTests(argc, argv);
}
