#pragma once
// The message-box service: every message box of the program goes through it, so that a test
// can put a recorder in its place and nothing ever blocks on a modal window.
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace runtime {

// Style flags: buttons + icon + default button, added together.
enum MsgBoxStyle : int32_t {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096,
};
constexpr int32_t kMsgBoxButtonsMask = 0x7;
constexpr int32_t kMsgBoxIconMask = 0x70;
constexpr int32_t kMsgBoxDefaultMask = 0x300;

// The button pressed.
enum MsgBoxResult : int32_t { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest {
    QString text;
    int32_t style = vbOKOnly;
    QString title; // always filled in: the caller's title or the application's title
};

using MessageBoxHandler = std::function<int32_t(const MessageBoxRequest&)>;

// The title a message box carries when its caller gives none; the program's name until set.
QString applicationTitle();
void setApplicationTitle(const QString& title);

class MessageBoxService {
public:
    // Shows a modal box and returns the button pressed (an MsgBoxResult).
    static int32_t show(const QString& text, int32_t style = vbOKOnly, const QString& title = {});
    // Replaces the handler (an empty one restores the default dialog); returns the previous one.
    static MessageBoxHandler setHandler(MessageBoxHandler handler);
    // The default: a QMessageBox; without a widget application it writes the text to stderr
    // and answers the default button.
    static int32_t showDialog(const MessageBoxRequest& request);
};

inline int32_t messageBox(const QString& text, int32_t style = vbOKOnly, const QString& title = {})
{
    return MessageBoxService::show(text, style, title);
}
inline MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    return MessageBoxService::setHandler(std::move(handler));
}

// The button a box answers with when nobody presses one: its default button.
int32_t defaultButtonOf(int32_t style);

// Records every message box while it lives and answers each with `answer` (OK unless set).
class ScopedMessageBoxRecorder {
public:
    explicit ScopedMessageBoxRecorder(int32_t answer = vbOK) : answer_(answer)
    {
        previous_ = setMessageBoxHandler([this](const MessageBoxRequest& request) {
            calls_.push_back(request);
            return answer_;
        });
    }
    ~ScopedMessageBoxRecorder() { setMessageBoxHandler(std::move(previous_)); }
    ScopedMessageBoxRecorder(const ScopedMessageBoxRecorder&) = delete;
    ScopedMessageBoxRecorder& operator=(const ScopedMessageBoxRecorder&) = delete;

    const std::vector<MessageBoxRequest>& calls() const { return calls_; }
    size_t count() const { return calls_.size(); }
    const MessageBoxRequest& last() const { return calls_.back(); }
    void clear() { calls_.clear(); }
    void setAnswer(int32_t answer) { answer_ = answer; }

private:
    std::vector<MessageBoxRequest> calls_;
    int32_t answer_;
    MessageBoxHandler previous_;
};

} // namespace runtime
