#pragma once
// A status bar aligned to the bottom of its container, full width, with panels of a width
// (twips) and a text, numbered from 1. It starts with one panel.
#include "platform/forms/FormControl.h"
#include <QString>
#include <vector>

class QLabel;

namespace forms {

class StatusBar : public FormControl {
public:
    static constexpr double kDefaultPanelWidthTwips = 1440;

    explicit StatusBar(QWidget* container, double heightTwips = 375);
    QString typeName() const override { return QStringLiteral("StatusBar"); }

    int32_t panelCount() const { return static_cast<int32_t>(panels_.size()); }
    int32_t addPanel(const QString& text = {}); // the new panel's number
    // Subscript out of range (9) for a panel number outside 1..panelCount.
    double panelWidth(int32_t panel) const;
    void setPanelWidth(int32_t panel, double twips); // Invalid property value (380) when negative
    QString panelText(int32_t panel) const;
    void setPanelText(int32_t panel, const QString& text);

private:
    struct Panel { QLabel* label; double width; };
    class Widget;
    Panel& at(int32_t panel);
    const Panel& at(int32_t panel) const;
    void layoutPanels();
    std::vector<Panel> panels_;
};

} // namespace forms
