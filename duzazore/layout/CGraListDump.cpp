// The text dump of a presentation, written for exports and comparisons.
#include <algorithm>
#include <ostream>
#include <vector>

#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/PresDumpLines.h"

void CGraList::WriteTextDump(std::ostream& out) const
{
    presdump::LanguageForm(out, "Nom pr\xE9sentation:", m_name);
    presdump::LanguageForm(out, "Commentaire:", m_comment);
    presdump::Named(out, "Taille=", {{"x", m_pageWidth}, {"y", m_pageHeight}});
    presdump::Named(
        out, "Marges=",
        {{"left", m_marginLeft}, {"right", m_marginRight}, {"top", m_marginTop}, {"bottom", m_marginBottom}});
    out << "Fronti\xE8res= " << m_bands[0];
    for (int i = 1; i < kBands; ++i) {
        if (m_bands[size_t(i)] != 0)
            out << ' ' << m_bands[size_t(i)];
    }
    out << '\n';
    // Position order, independent of the drawing order, so that two dumps of
    // the same layout compare line by line.
    std::vector<const CGraObject*> order;
    for (const auto& object : m_objects)
        order.push_back(object.get());
    std::stable_sort(order.begin(), order.end(), [](const CGraObject* a, const CGraObject* b) {
        if (a->GetPositionKey() != b->GetPositionKey())
            return a->GetPositionKey() < b->GetPositionKey();
        return a->GetArea() > b->GetArea();
    });
    for (const CGraObject* object : order)
        object->WriteTextDump(out);
}
