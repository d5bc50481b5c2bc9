#include "platform/forms/FocusVeto.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace forms {
namespace {

// While a veto runs, every focus event is held back; when Qt has finished the change it was
// making, the focus goes back to the keeper, still without events.
class FocusVeto : public QObject {
public:
    static FocusVeto& instance()
    {
        if (!created_)
            created_ = new FocusVeto(qApp);
        return *created_;
    }
    static bool anyActive() { return created_ && created_->active_; }
    static bool clickRefused() { return created_ && created_->clickRefused_; }

    void keep(QWidget* widget, bool byClick)
    {
        keeper_ = widget;
        if (byClick && !clickRefused_) {
            // Until the next turn of the event loop: the rest of this click.
            clickRefused_ = true;
            QTimer::singleShot(0, this, [this] { clickRefused_ = false; });
        }
        if (active_)
            return;
        active_ = true;
        // A change that Qt abandons (a hidden target) emits no focusChanged: end the veto
        // at the next turn of the event loop at the latest.
        QTimer::singleShot(0, this, [this] { finish(false); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!active_)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            return true;
        default:
            return false;
        }
    }

private:
    explicit FocusVeto(QObject* parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { finish(true); });
    }

    void finish(bool restore)
    {
        if (!active_ || restoring_)
            return;
        restoring_ = true;
        if (restore && keeper_ && QApplication::focusWidget() != keeper_)
            keeper_->setFocus(Qt::OtherFocusReason);
        restoring_ = false;
        active_ = false;
        keeper_ = nullptr;
    }

    static inline QPointer<FocusVeto> created_;
    QPointer<QWidget> keeper_;
    bool active_ = false;
    bool restoring_ = false;
    bool clickRefused_ = false;
};

} // namespace

void keepFocusOn(QWidget* widget, bool byClick) { FocusVeto::instance().keep(widget, byClick); }

bool focusChangeVetoed() { return FocusVeto::anyActive(); }

bool clickFocusRefused() { return FocusVeto::clickRefused(); }

} // namespace forms
