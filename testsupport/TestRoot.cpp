#include "testsupport/TestRoot.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace norvale::testing {

const std::string& TestRoot()
{
    static const std::string root = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/norvale-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        setenv("NORVALE_ROOT", pattern.c_str(), 1);
        return pattern;
    }();
    return root;
}

std::string MakeTestFolder(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::path(TestRoot()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace norvale::testing
