#include "kestromui/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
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

// The frame's place in screen coordinates.
QRect ScreenRect(QWidget* dialog)
{
    return dialog->frameGeometry();
}

QRect WorkArea(QWidget* dialog, const QRect& near)
{
    QScreen* screen = QGuiApplication::screenAt(near.center());
    if (!screen)
        screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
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
    QRect rect = ScreenRect(dialog);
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
    const QRect frame = dialog->frameGeometry();
    const QRect client = dialog->geometry();
    const QSize frameExtra = frame.size() - client.size();
    dialog->move(rect.topLeft());
    dialog->resize(rect.size() - frameExtra);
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
