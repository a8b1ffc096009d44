#pragma once
// What the one-line and the multi-line filtered edit fields share: the input
// type with its length limit and line-feed rule, and the refusal, which
// tells the owner and beeps unless the owner answers -1.
#include <functional>

#include "duzazore/shell/CharFilter.h"

class CParEditRules {
public:
    // Answers -1 to keep the field from beeping.
    using RefuseHandler = std::function<int()>;

    explicit CParEditRules(int type)
        : m_type(type)
    {
    }
    virtual ~CParEditRules() = default;

    void SetType(int type, int maxLength = 0x7000, bool newLine = false);
    int Type() const { return m_type; }
    void SetRefuseHandler(RefuseHandler handler) { m_onRefuse = std::move(handler); }

protected:
    FilterResult Filter(const EditContent& before, char typed) const;
    // A character was refused: the owner is told, then the field beeps.
    virtual void OnRefuse();
    virtual void Beep();

private:
    int m_type;
    int m_maxLength = 0x7000;
    bool m_newLine = false;
    RefuseHandler m_onRefuse;
};
