#pragma once
// The mount points of removable media (USB sticks, memory cards, optical
// discs) present on this station, for copying files onto them.
#include <functional>
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> RemovableVolumes();
// Replaces the station's list (tests); an empty function restores it.
void SetRemovableVolumes(std::function<std::vector<std::string>()> source);

}  // namespace platform
