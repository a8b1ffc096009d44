#pragma once
// The bridge's lists with check boxes: Kestrom's own list with its check-box
// picture column, then text columns laid out from hidden labels holding the
// template's column titles, spread over the list's width as it is resized.
#include <string>
#include <vector>

#include "kestromui/CMyListCtrl.h"

struct ZavColumn {
    int id;               // the label's control id
    int width;            // the design width
    bool number = false;  // right-aligned and of a fixed width
};

class ZavCheckList : public CMyListCtrl {
public:
    // The columns other than numbers share the free width.
    ZavCheckList(int id, int templateId, const std::vector<ZavColumn>& columns, QWidget* parent);

    // Empties the rows and holds the list until EndRows, which selects a row
    // (-1: none) and shows them.
    void BeginRows();
    void AddRow(const std::vector<std::string>& texts, bool ticked, bool bold = false);
    void EndRows(int selected);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
