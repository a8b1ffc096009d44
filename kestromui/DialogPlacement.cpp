#include "kestromui/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

#include "kestrom/DlgPlacement.h"

namespace {

PlacementRect ToPlacement(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToRect(const PlacementRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QRect WorkArea(QWidget* dialog, const QRect& near)
{
    QScreen* screen = QGuiApplication::screenAt(near.center());
    if (!screen)
        screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// What the window manager puts around a dialog's client area. A window's
// frame is known only once it is shown, so the owner's window, decorated by
// the same manager, measures it for saving and restoring alike: the size
// read back is then the size saved, shown or not. A dialog without an owner
// keeps its client area.
QMargins FrameMargins(const QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return {};
    const QRect frame = owner->frameGeometry();
    const QRect client = owner->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

void MakeResizable(QDialog* dialog)
{
    dialog->setSizeGripEnabled(true);
    dialog->adjustSize();
    dialog->setMinimumSize(dialog->size());
}

void SaveDlgPlacement(QWidget* dialog, const std::string& profileKey, int templateId)
{
    QRect rect = dialog->geometry() + FrameMargins(dialog);
    if (QWidget* parent = dialog->parentWidget())
        rect.moveTopLeft(parent->mapFromGlobal(rect.topLeft()));
    WriteDlgPlacement(profileKey, templateId, ToPlacement(rect));
}

void RestoreDlgPlacement(QWidget* dialog, const std::string& profileKey, int templateId)
{
    const auto stored = ReadDlgPlacement(profileKey, templateId);
    if (!stored)
        return;
    QRect rect = ToRect(*stored);
    if (QWidget* parent = dialog->parentWidget())
        rect.moveTopLeft(parent->mapToGlobal(rect.topLeft()));
    rect = ToRect(ClampToWorkArea(ToPlacement(rect), ToPlacement(WorkArea(dialog, rect))));
    // The frame goes there; the client area is what remains inside it.
    dialog->setGeometry(rect - FrameMargins(dialog));
}

void CentreOnOwner(QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry() : WorkArea(dialog, dialog->frameGeometry());
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(area.center());
    dialog->move(ToRect(ClampToWorkArea(ToPlacement(frame), ToPlacement(WorkArea(dialog, area)))).topLeft());
}

void KeepInsideWorkArea(QWidget* dialog)
{
    const QRect frame = dialog->frameGeometry();
    const QRect inside = ToRect(ClampToWorkArea(ToPlacement(frame), ToPlacement(WorkArea(dialog, frame))));
    if (inside.topLeft() != frame.topLeft())
        dialog->move(inside.topLeft());
}

void PlaceDlg(QWidget* dialog, const std::string& profileKey, int templateId)
{
    if (ReadDlgPlacement(profileKey, templateId))
        RestoreDlgPlacement(dialog, profileKey, templateId);
    else
        CentreOnOwner(dialog);
}
