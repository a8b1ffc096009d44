#include "dalvo32/CTargetSlot.h"

#include "dalvo32/Paths.h"

namespace dalvo {

bool CTargetSlot::LoadPlan(const std::string& planPath)
{
    const bool loaded = plan.Load(planPath.empty() ? SetExtension(path, ".crp") : planPath);
    if (plan.From() != 0)
        from = plan.From();
    if (plan.To() != 0)
        to = plan.To();
    return loaded;
}

}  // namespace dalvo
