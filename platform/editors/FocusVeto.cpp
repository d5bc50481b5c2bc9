#include "platform/editors/FocusVeto.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace editors {
namespace {

// While a veto runs, every focus event is held back; when Qt has finished the change it was
// making, the focus goes back to the keeper, still without events.
class FocusVeto : public QObject {
public:
    static FocusVeto& instance()
    {
        static FocusVeto* veto = new FocusVeto(qApp);
        return *veto;
    }

    void keep(QWidget* widget)
    {
        keeper_ = widget;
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

    QPointer<QWidget> keeper_;
    bool active_ = false;
    bool restoring_ = false;
};

} // namespace

void keepFocusOn(QWidget* widget) { FocusVeto::instance().keep(widget); }

} // namespace editors
