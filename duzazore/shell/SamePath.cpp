#include "duzazore/shell/SamePath.h"

#include <filesystem>

namespace {

std::string Canonical(const std::string& path)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    return error ? path : canonical.string();
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b)
{
    return Canonical(a) == Canonical(b);
}
