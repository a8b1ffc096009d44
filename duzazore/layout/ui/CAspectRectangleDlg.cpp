#include "duzazore/layout/ui/CAspectRectangleDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include "duzazore/core/CLangState.h"
#include "duzazore/layout/CGraObject.h"
#include "duzazore/layout/ui/CPainterSurface.h"
#include "duzazore/layout/ui/DesignerDialogKit.h"
#include "platformui/QtText.h"

namespace {

using State = CAspectRectangleState;

// The side labels "Gauche", "Droite", "Supérieur", "Inférieur" and "Rayon".
constexpr int kFirstLabel = 450;
constexpr unsigned kExampleText = 42064;

QColor ToColor(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// A colour in a sunken frame two pixels wide, filled three pixels inside.
class ColorSample : public QWidget {
public:
    ColorSample(const State& state, State::Color which, QWidget* parent)
        : QWidget(parent)
        , m_state(state)
        , m_which(which)
    {
        setFixedSize(36, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 2);
        painter.fillRect(rect().adjusted(3, 3, -3, -3), ToColor(m_state.ColorOf(m_which)));
    }

private:
    const State& m_state;
    State::Color m_which;
};

// A cell with the text "Exemple" drawn with the dialog's aspect as it
// prints, on the button face colour, 10 pixels inside the example's area.
class AspectExample : public QWidget {
public:
    AspectExample(const State& state, QWidget* parent)
        : QWidget(parent)
        , m_state(state)
    {
        setMinimumSize(220, 70);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        const double dpi = logicalDpiX();
        const QRect cell = rect().adjusted(10, 10, -10, -10);
        auto units = [dpi](int pixels) { return int32_t(pixels * 1016 / (10 * dpi)); };
        CGraObject example;
        example.SetKind(CGraObject::kAlpha);
        example.SetPoints({units(cell.left()), units(cell.top())},
                          {units(cell.right()), units(cell.bottom())});
        example.SetValueText(LangString(kExampleText));
        example.GetAspect() = m_state.Result();
        example.SetPrintMode(true);
        CPainterSurface surface(painter, dpi);
        example.DrawValue(surface, false);
    }

private:
    const State& m_state;
};

}  // namespace

CAspectRectangleDlg::CAspectRectangleDlg(State& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_allSame(new QCheckBox(this))
    , m_radius(new QLineEdit(this))
    , m_example(new AspectExample(state, this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CAspectRectangleDlg");
    setWindowTitle(text(0));
    m_allSame->setText(text(State::kAllSame));
    m_allSame->setObjectName(QString::number(State::kAllSame));
    connect(m_allSame, &QCheckBox::clicked, this, [this](bool on) {
        m_state.SetAllSame(on);
        if (!on)
            m_radius->setText(platformui::ToQt(m_state.RadiusText()));
        Show();
    });
    auto* flags = new QHBoxLayout;
    for (const auto& [id, flag] : {std::pair{State::kNoBackground, CRectAspect::kNoBackground},
                                   {State::kNotPrinted, CRectAspect::kNotPrinted}}) {
        auto* box = new QCheckBox(text(id), this);
        box->setObjectName(QString::number(id));
        box->setChecked(m_state.Flag(flag));
        connect(box, &QCheckBox::toggled, this, [this, flag = flag](bool on) {
            m_state.SetFlag(flag, on);
            Show();
        });
        flags->addWidget(box);
    }
    flags->addStretch();
    m_example->setObjectName(QString::number(State::kExample));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_allSame);
    layout->addWidget(BorderGrid());
    layout->addWidget(ColorRow());
    layout->addLayout(flags);
    layout->addWidget(m_example, 1);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    Show();
    designerkit::Centre(this);
}

QWidget* CAspectRectangleDlg::BorderGrid()
{
    const designerkit::Texts text(State::kTemplate);
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int side = 0; side < 4; ++side) {
        auto* combo = new QComboBox(area);
        combo->setObjectName(QString::number(State::kFirstBorder + side));
        for (int item = 0; item < State::kBorderItemCount; ++item)
            combo->addItem(text(State::kBorderItems + item));
        connect(combo, &QComboBox::activated, this, [this, side](int item) {
            m_state.SetItem(State::Side(side), item);
            Show();
        });
        auto* label = new QLabel(text(kFirstLabel + side), area);
        label->setBuddy(combo);
        grid->addWidget(label, side / 2, (side % 2) * 2);
        grid->addWidget(combo, side / 2, (side % 2) * 2 + 1);
        m_borders[size_t(side)] = combo;
    }
    m_radius->setObjectName(QString::number(State::kRadius));
    m_radius->setMaximumWidth(60);
    connect(m_radius, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_state.SetRadiusText(platformui::FromQt(typed));
        Show();
    });
    auto* radius = new QLabel(text(kFirstLabel + 4), area);
    radius->setBuddy(m_radius);
    grid->addWidget(radius, 2, 0);
    grid->addWidget(m_radius, 2, 1, Qt::AlignLeft);
    m_radius->setText(platformui::ToQt(m_state.RadiusText()));
    return area;
}

QWidget* CAspectRectangleDlg::ColorRow()
{
    const designerkit::Texts text(State::kTemplate);
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    for (int which = 0; which < 3; ++which) {
        auto* button = new QPushButton(text(State::kFirstColorButton + which), area);
        button->setObjectName(QString::number(State::kFirstColorButton + which));
        button->setAutoDefault(false);
        auto* sample = new ColorSample(m_state, State::Color(which), area);
        sample->setObjectName(QString::number(State::kFirstColorSample + which));
        connect(button, &QPushButton::clicked, this, [this, which] {
            if (m_state.ChooseColor(State::Color(which)))
                Show();
        });
        row->addWidget(button);
        row->addWidget(sample);
        if (which < 2)
            row->addSpacing(8);
        m_samples[size_t(which)] = sample;
    }
    row->addStretch();
    return area;
}

void CAspectRectangleDlg::Show()
{
    if (m_showing)
        return;
    m_showing = true;
    for (size_t side = 0; side < m_borders.size(); ++side)
        m_borders[side]->setCurrentIndex(m_state.Item(State::Side(side)));
    m_allSame->setChecked(m_state.AllSame());
    for (QWidget* sample : m_samples)
        sample->update();
    m_example->update();
    m_showing = false;
}
