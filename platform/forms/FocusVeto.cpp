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

    void keep(QWidget* widget)
    {
        keeper_ = widget;
        if (active_)
            return;
        active_ = true;
        // The veto holds for the rest of this turn of the event loop: the user's one action
        // (a click's press moves the focus, then the clicked widget's handler again) is
        // refused as a whole and asks once. A change that Qt abandons (a hidden target)
        // emits no focusChanged and ends here too.
        QTimer::singleShot(0, this, [this] { finish(); });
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
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { restore(); });
    }

    // When Qt has finished a change it was making, the focus goes back to the keeper.
    void restore()
    {
        if (!active_ || restoring_)
            return;
        restoring_ = true;
        if (keeper_ && QApplication::focusWidget() != keeper_)
            keeper_->setFocus(Qt::OtherFocusReason);
        restoring_ = false;
    }

    void finish()
    {
        active_ = false;
        keeper_ = nullptr;
    }

    static inline QPointer<FocusVeto> created_;
    QPointer<QWidget> keeper_;
    bool active_ = false;
    bool restoring_ = false;
};

} // namespace

void keepFocusOn(QWidget* widget) { FocusVeto::instance().keep(widget); }

bool focusChangeVetoed() { return FocusVeto::anyActive(); }

} // namespace forms
