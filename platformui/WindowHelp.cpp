#include "platformui/WindowHelp.h"

#include <QApplication>
#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include "platformui/CContextHelpMode.h"

namespace platformui {

namespace {

    QHash<const QWidget*, std::function<void()>>& Helps()
    {
        static QHash<const QWidget*, std::function<void()>> helps;
        return helps;
    }

    std::function<void(int)>& CommandHelp()
    {
        static std::function<void(int)> help;
        return help;
    }

    CContextHelpMode& ContextMode()
    {
        static CContextHelpMode* mode = [] {
            auto* made = new CContextHelpMode;
            made->onHelp = [](int command, QWidget* clicked) {
                if (command > 0 && CommandHelp())
                    CommandHelp()(command);
                else
                    AskWindowHelp(clicked);
            };
            return made;
        }();
        return *mode;
    }

    // The help of the widget itself, or of the page its tab widget shows.
    const std::function<void()>* OwnHelp(const QWidget* widget)
    {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            const auto page = Helps().constFind(tabs->currentWidget());
            if (page != Helps().constEnd())
                return &page.value();
        }
        const auto found = Helps().constFind(widget);
        return found == Helps().constEnd() ? nullptr : &found.value();
    }

    const std::function<void()>* NearestHelp(const QWidget* widget)
    {
        for (; widget != nullptr; widget = widget->parentWidget()) {
            if (const auto* help = OwnHelp(widget))
                return help;
            if (widget->isWindow())
                break;
        }
        return nullptr;
    }

    // The command of the entry highlighted in an open menu, 0 when none.
    int HighlightedCommand(QObject* watched)
    {
        const auto* menu = qobject_cast<QMenu*>(watched);
        const QAction* entry = menu ? menu->activeAction() : nullptr;
        return entry && !entry->menu() ? entry->objectName().toInt() : 0;
    }

    // F1 on a highlighted menu entry asks that command's page, as Shift+F1
    // and a click on it would, and the menus close.
    void AskEntryHelp(int command)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(window) && window->isVisible())
                window->close();
        }
        CommandHelp()(command);
    }

    class HelpKeyFilter : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (key->key() != Qt::Key_F1 || widget == nullptr)
                return false;
            const bool context = key->modifiers() == Qt::ShiftModifier;
            const bool plain = key->modifiers() == Qt::NoModifier;
            const int entry = plain && CommandHelp() ? HighlightedCommand(watched) : 0;
            if (!context && !(plain && (entry > 0 || NearestHelp(widget) != nullptr)))
                return false;
            // Taken over here: no shortcut of a window behind runs instead.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (context)
                BeginContextHelp();
            else if (entry > 0)
                AskEntryHelp(entry);
            else
                AskWindowHelp(widget);
            return true;
        }
    };

    HelpKeyFilter* Filter = nullptr;
    int Users = 0;

}  // namespace

void SetWindowHelp(QWidget* widget, std::function<void()> help)
{
    if (!Helps().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { Helps().remove(widget); });
    Helps().insert(widget, std::move(help));
}

bool HasWindowHelp(const QWidget* widget)
{
    return Helps().contains(widget);
}

bool AskWindowHelp(QWidget* widget)
{
    const auto* help = NearestHelp(widget);
    if (help == nullptr)
        return false;
    // A copy: the help may close the window that holds it.
    const std::function<void()> ask = *help;
    ask();
    return true;
}

void SetCommandHelp(std::function<void(int command)> help)
{
    CommandHelp() = std::move(help);
}

void SetButtonCommand(QWidget* button, int command)
{
    CContextHelpMode::SetCommand(button, command);
}

void BeginContextHelp()
{
    ContextMode().Begin();
}

HelpKeys::HelpKeys()
{
    if (Users++ == 0 && qApp != nullptr) {
        Filter = new HelpKeyFilter;
        qApp->installEventFilter(Filter);
    }
}

HelpKeys::~HelpKeys()
{
    if (--Users == 0 && Filter != nullptr) {
        delete Filter;
        Filter = nullptr;
    }
}

}  // namespace platformui
