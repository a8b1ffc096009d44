#include "duzazore/document/CPostingLibrary.h"

namespace {

class AbsentPosting : public CPostingLibrary {
public:
    int Control(const std::string&, int16_t, uint32_t*) override { return 1; }
    int GetComptaFile(int, std::string& name, int&) override
    {
        name.clear();
        return 0;
    }
};

}  // namespace

std::unique_ptr<CPostingLibrary> CPostingLibrary::OpenAbsent()
{
    return std::make_unique<AbsentPosting>();
}
