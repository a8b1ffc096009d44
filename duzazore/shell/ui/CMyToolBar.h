#pragma once
// The toolbar of the main window and of its palettes: flat, its buttons in
// rows of a set number, at most one of them checked; a palette floats in a
// window of its own without a close box.
#include <QToolBar>

#include <vector>

class QGridLayout;
class QToolButton;

class CMyToolBar : public QToolBar {
public:
    explicit CMyToolBar(const QString& title, QWidget* parent = nullptr);

    // A button of the action, placed after the others in the rows.
    QToolButton* AddButton(QAction* action);
    int ButtonCount() const { return int(m_buttons.size()); }
    QToolButton* Button(int index) const { return m_buttons.at(size_t(index)); }
    // n buttons per row.
    void SetColumns(int columns);
    int Columns() const { return m_columns; }
    // That button checked, every other one not; -1 checks none.
    void SetCheckedButton(int index);
    int GetCheckedButton() const { return m_checked; }
    // A palette: a small window of the owner at that place, movable by its
    // title, without a close box.
    void MakePalette(QWidget* owner, const QPoint& at);

private:
    void Place();

    QWidget* m_area;
    QGridLayout* m_grid;
    std::vector<QToolButton*> m_buttons;
    int m_columns = 2;
    int m_checked = -1;
};
