/*
 * Builds a status bar that holds itself to the bottom edge of its container and splits into panels
 * laid left to right. The inner Widget watches its container's resize events and realigns itself.
 * Each panel is a sunken QLabel child of that widget, paired with a width in twips. After each
 * width change or new panel, layoutPanels converts the twips to pixels and places the labels.
 */
#include "platform/forms/StatusBar.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Screen.h"
#include <QEvent>
#include <QLabel>

namespace forms {

// Keeps itself at the bottom of its container across the container's resizes.
class StatusBar::Widget final : public QWidget {
public:
    explicit Widget(QWidget* container, int heightPixels) : QWidget(container), height_(heightPixels)
    {
        // Without a container there is nothing to follow, and align only sets the height.
        if (container)
            container->installEventFilter(this);
        align();
    }
    void align()
    {
        // For a 300-pixel-high container and a 25-pixel bar, the bar sits at y 275 across the full
        // width. A container shorter than the bar puts it at y 0.
        if (QWidget* c = parentWidget())
            setGeometry(0, std::max(0, c->height() - height_), c->width(), height_);
        else
            resize(width(), height_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            align();
        return QWidget::eventFilter(watched, event);
    }

private:
    int height_;
};

// A negative height in twips is clamped to zero pixels.
StatusBar::StatusBar(QWidget* container, double heightTwips)
    : FormControl(new Widget(container, std::max(0, runtime::pixelsFromTwipsY(heightTwips))))
{
    addPanel();
    widget()->show();
}

int32_t StatusBar::addPanel(const QString& text)
{
    auto* label = new QLabel(text, widget());
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->show();
    panels_.push_back({label, kDefaultPanelWidthTwips});
    layoutPanels();
    return panelCount();
}

StatusBar::Panel& StatusBar::at(int32_t panel)
{
    // The non-const form reuses the const range check, so both raise the same error.
    return const_cast<Panel&>(static_cast<const StatusBar*>(this)->at(panel));
}

const StatusBar::Panel& StatusBar::at(int32_t panel) const
{
    if (panel < 1 || panel > panelCount())
        runtime::raiseError(runtime::errSubscriptOutOfRange,
                               QStringLiteral("Subscript out of range: there is no panel %1").arg(panel));
    return panels_[size_t(panel - 1)];
}

double StatusBar::panelWidth(int32_t panel) const { return at(panel).width; }

void StatusBar::setPanelWidth(int32_t panel, double twips)
{
    Panel& p = at(panel);
    // Written as a negation, so NaN is rejected along with negatives. An invalid panel number is
    // raised first.
    if (!(twips >= 0))
        runtime::raiseError(runtime::errInvalidPropertyValue);
    p.width = twips;
    layoutPanels();
}

QString StatusBar::panelText(int32_t panel) const { return at(panel).label->text(); }
void StatusBar::setPanelText(int32_t panel, const QString& text) { at(panel).label->setText(text); }

void StatusBar::layoutPanels()
{
    // Panels are placed edge to edge from the left at the bar's full height. Where a pixel is 15
    // twips, two default panels of 1440 twips sit at x 0 and x 96, each 96 pixels wide.
    int x = 0;
    for (const Panel& p : panels_) {
        const int w = runtime::pixelsFromTwipsX(p.width);
        p.label->setGeometry(x, 0, w, widget()->height());
        x += w;
    }
}

} // namespace forms
