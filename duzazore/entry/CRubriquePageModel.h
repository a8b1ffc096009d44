#pragma once
// One page of the salary-item definitions editor as the values of its
// controls: texts, check states, combo choices, and whether each control is
// enabled and shown. The editor fills and reads it; the page window shows it
// and reports the user's changes. Each page's controls come from its layout;
// an id the page does not have is ignored.
#include <string>
#include <vector>

class CRubriquePageModel {
public:
    enum Type { kLabel, kGroup, kEdit, kReadOnly, kCheck, kCheck3, kRadio, kCombo, kButton };

    struct Control {
        int id = 0;
        Type type = kLabel;
        int row = 0;
        int column = 0;
        int span = 1;
        std::string text;
        int check = 0;  // 0 clear, 1 checked, 2 undetermined
        int index = -1;
        std::vector<std::string> entries;
        std::vector<int> values;
        bool enabled = true;
        bool visible = true;
    };

    // The controls of the page's layout with their texts (none for 0).
    void Reset(int pageId);
    int PageId() const { return m_pageId; }
    std::vector<Control>& Controls() { return m_controls; }
    const std::vector<Control>& Controls() const { return m_controls; }
    bool Has(int id) const { return Find(id) != nullptr; }

    std::string Text(int id) const;
    void SetText(int id, const std::string& text);
    int Check(int id) const;
    bool Checked(int id) const { return Check(id) == 1; }
    void SetCheck(int id, int state);
    // The radio of the run first..last that is checked (0: none); checking
    // one clears the others.
    int Radio(int first, int last) const;
    void SetRadio(int first, int last, int id);
    // The radio run that holds the radio (first and last), for a click.
    bool RadioRun(int id, int& first, int& last) const;
    int Index(int id) const;
    void SetIndex(int id, int index);
    int SelectedValue(int id) const;
    void SetEntries(int id, std::vector<std::string> entries, std::vector<int> values = {});
    void Enable(int id, bool on);
    void Show(int id, bool on);
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;

private:
    Control* Find(int id);
    const Control* Find(int id) const;

    int m_pageId = 0;
    std::vector<Control> m_controls;
};
