/*
 * Sends every message box through one replaceable handler kept in a function-local static, and
 * falls back to a QMessageBox, or to a line on stderr when there is no widget application. The
 * style value is split by masks: the low three bits pick the button set, bits 4 to 6 pick the
 * icon, and bits 8 and 9 pick the default button's index. buttonsOf and defaultIndex are shared by
 * the dialog and by defaultButtonOf, so the stderr path and the dialog agree on which answer is
 * the default.
 */
#include "platform/runtime/MessageBox.h"
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace runtime {

namespace {

// An empty handler means the default dialog, so show calls showDialog until one is set.
MessageBoxHandler& currentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

QString& titleSlot()
{
    static QString title;
    return title;
}

struct ButtonSpec { int32_t result; QMessageBox::StandardButton button; };

// Each list runs in the order that default-button numbering counts. Any button value without a
// case, such as 6 or 7, gets the OK-only set.
std::vector<ButtonSpec> buttonsOf(int32_t style)
{
    switch (style & kMsgBoxButtonsMask) {
    case vbOKCancel: return {{vbOK, QMessageBox::Ok}, {vbCancel, QMessageBox::Cancel}};
    case vbAbortRetryIgnore: return {{vbAbort, QMessageBox::Abort}, {vbRetry, QMessageBox::Retry}, {vbIgnore, QMessageBox::Ignore}};
    case vbYesNoCancel: return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}, {vbCancel, QMessageBox::Cancel}};
    case vbYesNo: return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}};
    case vbRetryCancel: return {{vbRetry, QMessageBox::Retry}, {vbCancel, QMessageBox::Cancel}};
    default: return {{vbOK, QMessageBox::Ok}};
    }
}

// vbYesNo + vbDefaultButton2 is 4 + 256, and (256 & 0x300) >> 8 gives 1, which is No.
// vbDefaultButton3 on a two-button box gives 2, which is out of range, so the first button is
// used.
size_t defaultIndex(int32_t style, size_t buttonCount)
{
    const size_t wanted = size_t((style & kMsgBoxDefaultMask) >> 8);
    return wanted < buttonCount ? wanted : 0;
}

} // namespace

// Tries three sources in turn: the title that was set, then the Qt application name when an
// application object exists, then the file name of the executable behind the /proc/self/exe link.
QString applicationTitle()
{
    if (!titleSlot().isEmpty())
        return titleSlot();
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return QCoreApplication::applicationName();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

void setApplicationTitle(const QString& title) { titleSlot() = title; }

int32_t defaultButtonOf(int32_t style)
{
    const auto buttons = buttonsOf(style);
    return buttons[defaultIndex(style, buttons.size())].result;
}

int32_t MessageBoxService::show(const QString& text, int32_t style, const QString& title)
{
    // The title is filled in before the handler sees the request, so a recorder gets the same
    // title the dialog would show.
    MessageBoxRequest request{text, style, title.isEmpty() ? applicationTitle() : title};
    // Copy the handler: it may replace itself while the box is open.
    const MessageBoxHandler handler = currentHandler();
    return handler ? handler(request) : showDialog(request);
}

MessageBoxHandler MessageBoxService::setHandler(MessageBoxHandler handler)
{
    // The old handler is moved out before the new one goes in and is handed back, so a caller can
    // put it back later.
    MessageBoxHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

int32_t MessageBoxService::showDialog(const MessageBoxRequest& request)
{
    // qobject_cast gives null both with no application object and with a non-widget application;
    // neither can show a QMessageBox.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.text));
        return defaultButtonOf(request.style);
    }
    QMessageBox box;
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.style & kMsgBoxIconMask) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto buttons = buttonsOf(request.style);
    QMessageBox::StandardButtons standard;
    for (const ButtonSpec& b : buttons)
        standard |= b.button;
    box.setStandardButtons(standard);
    box.setDefaultButton(buttons[defaultIndex(request.style, buttons.size())].button);
    // Esc answers Cancel, or OK on a box with OK alone; other boxes need a real choice.
    for (const ButtonSpec& b : buttons)
        if (b.result == vbCancel || buttons.size() == 1)
            box.setEscapeButton(b.button);
    box.setWindowModality(Qt::ApplicationModal);
    // exec returns the StandardButton value that was pressed. Any value not in the list falls
    // through to the default button.
    const int pressed = box.exec();
    for (const ButtonSpec& b : buttons)
        if (pressed == b.button)
            return b.result;
    return defaultButtonOf(request.style);
}

} // namespace runtime
