#pragma once
// The employee list pane of a presentation window: the document window's
// list, but it always shows the document's current employee (it keeps no
// selection of its own), it is written in the document's screen font, it
// fills again when the employees change, and its width, while the
// presentation shows its values, is the presentation's own.
#include <functional>

#include "duzazore/app/ui/CEmployesView.h"
#include "duzazore/document/CDocumentObserver.h"

class CEmplView : public CEmployesView, public CDocumentObserver {
public:
    explicit CEmplView(CDuzazoreDoc& doc, QWidget* parent = nullptr);
    ~CEmplView() override;

    // Filled again in the screen font (rows its height + 4, the header + 6),
    // on the current employee.
    void Refill();

    // The pane was given a new width by the user or the window; the frame
    // hands it to the presentation while it is not drawn.
    std::function<void(int width)> onWidthChanged;

    void OnSelectionChanged(CDuzazoreDoc& doc, int employee, int period) override;
    void OnDataChanged(CDuzazoreDoc& doc, int employee, int period) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CDuzazoreDoc& m_doc;
};
