#include "platformui/WindowHelp.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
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
            if (!context && (key->modifiers() != Qt::NoModifier || NearestHelp(widget) == nullptr))
                return false;
            // Taken over here: no shortcut of a window behind runs instead.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (context)
                BeginContextHelp();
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
