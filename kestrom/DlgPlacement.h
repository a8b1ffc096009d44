#pragma once
// Where a resizable dialog was last, kept in the section "Dialog" of a
// program's or library's profile (its current-user registry key) as entry
// "Dlg:<template>" with the text "left,right,top,bottom".
#include <optional>
#include <string>

struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PlacementRect&) const = default;
};

// The rectangle of a stored text; nothing unless it holds four numbers
// making a rectangle that is not empty.
std::optional<PlacementRect> ParsePlacement(const std::string& text);
std::string FormatPlacement(const PlacementRect& rect);

std::optional<PlacementRect> ReadDlgPlacement(const std::string& profileKey, int templateId);
void WriteDlgPlacement(const std::string& profileKey, int templateId, const PlacementRect& rect);

// Keeps the rectangle inside the work area: cut to its size, then moved in
// from the left and top, then from the right and bottom.
PlacementRect ClampToWorkArea(PlacementRect rect, const PlacementRect& workArea);
