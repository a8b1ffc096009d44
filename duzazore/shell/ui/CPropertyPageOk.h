#pragma once
// A page of a CPropertySheetOk. Before the page is left, it takes the focus
// itself, so that the field being typed in finishes its edit before the
// page checks its data.
#include <QWidget>

class CPropertyPageOk : public QWidget {
public:
    CPropertyPageOk(int templateId, int captionId, QWidget* parent = nullptr);

    int TemplateId() const { return m_templateId; }
    int CaptionId() const { return m_captionId; }

    // The page is about to be left: its edit ends, then OnKillActive decides.
    bool Leave();
    // False keeps the page shown (its data is not valid).
    virtual bool OnKillActive() { return true; }
    // The sheet closes with OK.
    virtual void OnOK() { }
    // Selects the whole text of an edit field whenever it takes the focus.
    void SelectAllOnFocus(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_templateId;
    int m_captionId;
};
