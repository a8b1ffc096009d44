#pragma once
// A link text that tells its owner when clicked instead of opening an
// address (the row labels that open the period view of a data form). It is
// drawn as a link without underline.
#include <functional>
#include <string>

#include "kestromui/CLinkStatic.h"

class CNotifyLink : public CLinkStatic {
public:
    explicit CNotifyLink(QWidget* parent = nullptr);

    void SetLinkText(const std::string& text);
    // After a click the handler gets the parameter, once the click's
    // handling ended (as a posted message).
    void SetNotify(std::function<void(int)> notify, int param);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(int)> m_notify;
    int m_param = 0;
};
