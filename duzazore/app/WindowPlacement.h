#pragma once
// The main window's placement as the profile value `WindowPos` keeps it:
// "flags,show,minX,minY,maxX,maxY,left,top,right,bottom".
#include <cstdint>
#include <optional>
#include <string>

struct WindowPlacement {
    static constexpr uint32_t kRestoreToMaximized = 2;
    static constexpr uint32_t kShowNormal = 1;
    static constexpr uint32_t kShowMinimized = 2;
    static constexpr uint32_t kShowMaximized = 3;

    uint32_t flags = 0;
    uint32_t showCmd = kShowNormal;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    // A value with fewer than all 10 numbers gives none.
    static std::optional<WindowPlacement> Parse(const std::string& text);
    std::string Format() const;
    bool operator==(const WindowPlacement&) const = default;
};
