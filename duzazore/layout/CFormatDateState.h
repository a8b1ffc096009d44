#pragma once
// Dialog 155 "Format de la date": the three parts of a date, the two
// separators and what a date outside the period shows, with an example.
#include <array>
#include <string>

#include "duzazore/core/CDateAspect.h"
#include "platform/DialogState.h"

class CFormatDateState : public platform::DialogState {
public:
    static constexpr int kTemplate = 155;
    // Combos 350 to 352: the part codes; their items are texts kTemplate x
    // 100000 + kPartItems + code (0 to 8, the last "(rien)").
    static constexpr int kFirstPart = 350;
    static constexpr int kPartItems = 3500;
    static constexpr int kPartCount = 9;
    static constexpr int kFirstSeparator = 260;
    // Radio buttons 400 to 402: the period mode.
    static constexpr int kFirstMode = 400;
    static constexpr int kExample = 1060;
    // 1 February 2001.
    static constexpr int32_t kExampleDay = 36922;

    explicit CFormatDateState(const CDateAspect& aspect);

    const CDateAspect& Aspect() const { return m_aspect; }
    std::array<int, 3> Parts() const { return {m_aspect.part1, m_aspect.part2, m_aspect.part3}; }
    // A separator as its edit shows it (empty for none).
    std::string SeparatorText(int i) const;
    // Any change: the parts, and the separator texts cut to their last
    // character when longer; the cut texts are handed back.
    std::array<std::string, 2> Change(const std::array<int, 3>& parts, std::array<std::string, 2> separators);
    void SetMode(int mode) { m_aspect.limit = mode; }
    std::string Example() const;

private:
    CDateAspect m_aspect;
};
