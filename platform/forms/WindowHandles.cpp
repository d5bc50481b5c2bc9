/*
 * Gives widgets process-wide integer handles and turns handles back into widgets, using two hashes
 * behind one mutex that are kept in step. The first request for a widget takes the next number
 * from a counter that only increases. A destroyed-signal connection then removes both of the
 * widget's entries.
 */
#include "platform/forms/WindowHandles.h"
#include <QHash>
#include <QMutex>
#include <QWidget>

namespace forms {

namespace {

struct HandleTable {
    QMutex mutex;
    QHash<const QWidget*, int32_t> byWidget;
    QHash<int32_t, QWidget*> byHandle;
    int32_t next = 0x10000; // away from small numbers that look like counts or indexes
};

HandleTable& table()
{
    static HandleTable t;
    return t;
}

} // namespace

int32_t windowHandleOf(QWidget* widget)
{
    if (!widget)
        return 0;
    HandleTable& t = table();
    QMutexLocker lock(&t.mutex);
    if (auto it = t.byWidget.constFind(widget); it != t.byWidget.constEnd())
        return *it;
    const int32_t handle = t.next++;
    t.byWidget.insert(widget, handle);
    t.byHandle.insert(handle, widget);
    // The lambda erases entries by the captured pointer and number and never touches the dying
    // widget. The counter is never wound back, so a stale handle resolves to nullptr rather than
    // to a newer widget.
    QObject::connect(widget, &QObject::destroyed, [widget, handle] {
        HandleTable& t = table();
        QMutexLocker lock(&t.mutex);
        t.byWidget.remove(widget);
        t.byHandle.remove(handle);
    });
    return handle;
}

QWidget* widgetOfHandle(int32_t handle)
{
    HandleTable& t = table();
    QMutexLocker lock(&t.mutex);
    return t.byHandle.value(handle, nullptr);
}

} // namespace forms
