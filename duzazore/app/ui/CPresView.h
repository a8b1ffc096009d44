#pragma once
// The designer view of a presentation window: the presentation of its slot
// at one layout unit per pixel, filled with the values of the current
// employee (data mode) or as a layout with bands, grid, handles and the
// feedback of the mouse gestures (drawing mode). The mouse goes to the
// designer's rules; printing comes from the print view it owns.
#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <vector>

#include "duzazore/layout/LayoutRect.h"

class CDuzazoreDoc;
class CPresDesigner;
class CPrintRunner;
class CPrintView;

class CPresView : public QAbstractScrollArea {
public:
    CPresView(CDuzazoreDoc& doc, QWidget* parent = nullptr);
    ~CPresView() override;

    void SetDesigner(CPresDesigner* designer) { m_designer = designer; }
    // The scroll area of the presentation shown: its page width by eight
    // page heights.
    void UpdateScrollArea();
    void RepaintAreas(const std::vector<LayoutRect>& areas);
    LayoutPoint ToLayout(const QPoint& p) const;
    CPrintView& PrintJobs() { return *m_print; }
    CPrintRunner& PrintRunner() { return *m_runner; }

    // The mouse moved (client coordinates) in drawing mode: the rulers follow.
    std::function<void(const QPoint&)> onMouseAt;
    // The view scrolled or resized: the rulers' first units and lengths.
    std::function<void()> onGeometry;
    // A designer key in drawing mode: its command through the route.
    std::function<void(int)> onCommand;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static int KeyFlags(const QMouseEvent* event);
    void SetCursorKind(int kind);

    CDuzazoreDoc& m_doc;
    CPresDesigner* m_designer = nullptr;
    std::unique_ptr<CPrintView> m_print;
    CPrintRunner* m_runner;
    bool m_captured = false;
};
