#pragma once
// A top-level form: caption, client size in twips, its font (the ambient font of the controls
// sited on it), Show / ShowModal / Hide / Unload with Load, QueryUnload and Unload events.
// The size a form is given is its client area: Width and Height equal ScaleWidth and ScaleHeight.
#include "platform/automation/Font.h"
#include <QString>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace forms {

// Why a form is being unloaded, as QueryUnload reports it.
enum UnloadMode : int16_t { ufFormControlMenu = 0, ufFormCode = 1, ufAppWindows = 2 };

class Form : public QWidget {
public:
    struct Events {
        std::function<void()> Load;                                        // before the first show
        std::function<void(int16_t& cancel, int16_t unloadMode)> QueryUnload; // cancel != 0 keeps it
        std::function<void(int16_t& cancel)> Unload;                       // cancel != 0 keeps it
    } events;

    explicit Form(QWidget* owner = nullptr); // an owned form stays on top of its owner
    ~Form() override;

    QString Caption() const;
    void setCaption(const QString& caption);

    double ScaleWidth() const;
    double ScaleHeight() const;
    double Width() const { return ScaleWidth(); }
    double Height() const { return ScaleHeight(); }
    void setSizeTwips(double width, double height);
    void centerOnScreen();
    void centerOnOwner(); // on the screen when the form has no owner

    // The form's font (shared reference): given to the controls it sites as their ambient font.
    automation::ComPtr<automation::Font> Font() const { return font_; }
    void setFont(const automation::ComPtr<automation::Font>& font); // Object not set (91) for null

    bool isLoaded() const { return loaded_; }
    void Load();      // raises Load once per loading
    void Show();      // loads, then shows
    // Loads, shows modal to the application and returns when the form is hidden or unloaded.
    void ShowModal();
    void Hide();
    // QueryUnload (mode ufFormCode) then Unload; either may cancel. True when unloaded.
    bool Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Enter / Esc reach the Default / Cancel button

private:
    bool confirmUnload(int16_t mode);
    automation::ComPtr<automation::Font> font_;
    int fontListener_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    bool loaded_ = false;
    bool closing_ = false;
};

} // namespace forms
