#pragma once
// The toolbar of the main window and of its palettes: flat, its buttons in
// rows of a set number, at most one of them checked; a palette floats in a
// small window of its own under a caption that moves it, without a close
// box, and never takes the keyboard from the window it serves.
#include <QToolBar>

#include <vector>

class QGridLayout;
class QLabel;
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
    // A palette: a small window of the owner at that place, under a caption
    // with the bar's title by which it is dragged.
    void MakePalette(QWidget* owner, const QPoint& at);
    QLabel* Caption() const { return m_caption; }
    // The title, in the caption too.
    void SetTitle(const QString& title);

private:
    void Place();

    QLabel* m_caption = nullptr;
    QWidget* m_area;
    QGridLayout* m_grid;
    std::vector<QToolButton*> m_buttons;
    int m_columns = 2;
    int m_checked = -1;
};
