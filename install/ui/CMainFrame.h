#pragma once
// The backdrop behind the installer's pages: a frameless window over the
// whole screen with the bands or the picture, the title and the small
// picture of the script.
#include <QImage>
#include <QWidget>

#include "install/pages/CBackdropState.h"

class CMainFrame : public QWidget {
public:
    explicit CMainFrame(CBackdropState& state, QWidget* parent = nullptr);

    // The picture files' sizes, read without loading them.
    static bool PictureSize(const std::string& path, int& width, int& height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CBackdropState& m_state;
    QImage m_background;
    QImage m_small;
    std::string m_backgroundPath;
    std::string m_smallPath;
};
