#include "testsupport/TestRoot.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace norvale::testing {

namespace {

    // A fresh folder beside the others of the machine's temporary folder:
    // tests compare texts that hold paths, so every root has the same length.
    std::string MakeRoot()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/norvale-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        setenv("NORVALE_ROOT", pattern.c_str(), 1);
        return pattern;
    }

    std::string& CurrentRoot()
    {
        static std::string current = ProcessRoot();
        return current;
    }

    std::vector<std::string>& TestRoots()
    {
        static std::vector<std::string> roots;
        return roots;
    }

}  // namespace

const std::string& ProcessRoot()
{
    static const std::string root = MakeRoot();
    return root;
}

const std::string& TestRoot()
{
    return CurrentRoot();
}

void BeginTestRoot()
{
    ProcessRoot();
    CurrentRoot() = MakeRoot();
    TestRoots().push_back(CurrentRoot());
}

void RemoveTestRoots()
{
    std::error_code ignored;
    for (const std::string& root : TestRoots())
        std::filesystem::remove_all(root, ignored);
    std::filesystem::remove_all(ProcessRoot(), ignored);
}

std::string MakeTestFolder(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(TestRoot()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace norvale::testing
