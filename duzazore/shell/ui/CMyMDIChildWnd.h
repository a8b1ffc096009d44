#pragma once
// The base of the program's document windows inside the main window's
// QMdiArea: a window name of its own, a title built from the document's
// title, its modified mark, that name and the document's mode, and a slot
// of the document that points at this window while it lives.
#include <QMdiSubWindow>

#include <string>

class CShellDocument;

class CMyMDIChildWnd : public QMdiSubWindow {
public:
    // The private message that tells a presentation view its slot.
    static constexpr int kPresentationSlotMessage = 0x852;

    explicit CMyMDIChildWnd(CShellDocument* document, QWidget* parent = nullptr);
    ~CMyMDIChildWnd() override;

    CShellDocument* Document() const { return m_document; }
    // Keeps the name; a slot given is remembered and made to point here.
    void SetFrameName(const std::string& name, CMyMDIChildWnd** slot = nullptr);
    const std::string& FrameName() const { return m_name; }
    // Tells every descendant window which presentation slot it shows.
    void SendPresentationSlot(int slot);
    // Sets the title from the document; unchanged text is not set again.
    void OnUpdateFrameTitle();

private:
    CShellDocument* m_document;
    std::string m_name;
    CMyMDIChildWnd** m_slot = nullptr;
    int m_listener = 0;
};
