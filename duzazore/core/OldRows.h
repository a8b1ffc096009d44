#pragma once
// Rows and sets of the older record databases: set 1 holds the employee and
// salary data, its rows 200 and above the entries of the personal ranges.
namespace oldrows {

constexpr int kSetEmployee = 1;

// The old field of a row of set 1 (rows 200 and above are entries of the
// personal ranges).
inline int OldRowToField(int row)
{
    if (row < 200)
        return row;
    if (row < 250)
        return 175;
    if (row < 280)
        return 185;
    if (row < 300)
        return 189;
    return row - 100;
}

// The sets of the personal ranges back to rows of set 1.
inline void OldSetToRow(int& set, int& row)
{
    if (set >= 175 && set <= 177) {
        row += 200;
        set = kSetEmployee;
    } else if (set >= 185 && set <= 187) {
        row += 250;
        set = kSetEmployee;
    } else if (set == 189) {
        row += 280;
        set = kSetEmployee;
    }
}

}  // namespace oldrows
