#pragma once
// The standard font object: a shared, reference-counted description of a font that the
// control, its inner grid and its host pass around by reference (never copied implicitly).
#include "platform/automation/Com.h"
#include <QFont>
#include <QString>
#include <functional>
#include <vector>

namespace automation {

class Font : public Dispatch {
public:
    static const Guid kIid; // {BEF6E003-A874-101A-8BBA-00AA00300CAB}, the font's dispatch interface

    // A new font with one reference owned by the caller.
    static ComPtr<Font> create(const QString& name = QStringLiteral("MS Sans Serif"), double size = 8.25);
    static ComPtr<Font> fromQFont(const QFont& font);

    QString name() const;
    void setName(const QString& name);
    double size() const;            // points, kept to four decimals as the currency-like size of the standard font
    void setSize(double points);    // Invalid property value (380) for sizes <= 0 or > 2160
    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);
    bool underline() const;
    void setUnderline(bool on);
    bool strikethrough() const;
    void setStrikethrough(bool on);
    int16_t weight() const;         // 400 normal, 700 bold
    void setWeight(int16_t weight);
    int16_t charset() const;
    void setCharset(int16_t charset);

    ComPtr<Font> clone() const;     // a new font with the same description
    bool sameAs(const Font& other) const; // same description

    // The Qt font for drawing; names the system lacks are substituted by the font system.
    QFont toQFont() const;

    // Called after every change of the description, so that users repaint and re-measure.
    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int id);

    // Text form for a property bag ("MS Sans Serif,9.75,0,0,0,0,400,0") and back.
    QString toText() const;
    static ComPtr<Font> fromText(const QString& text); // empty pointer for a malformed text

    // Unknown and Dispatch: members Name, Size, Bold, Italic, Underline, Strikethrough, Weight, Charset.
    HResult queryInterface(const Guid& iid, void** object) override;
    uint32_t addRef() override;
    uint32_t release() override;
    HResult getIdOfName(const QString& name, DispId& id) override;
    HResult invoke(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant* result,
                   ExceptionInfo* exception) override;

private:
    Font() = default;
    void changed();
    std::atomic<uint32_t> refs_{1};
    QString name_;
    double size_ = 8.25;
    bool italic_ = false, underline_ = false, strikethrough_ = false;
    int16_t weight_ = 400;
    int16_t charset_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

} // namespace automation
