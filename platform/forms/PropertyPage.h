#pragma once
// Property pages: the pages an object offers a host for editing its properties, the stock
// pages by name, and the frame a host shows them in (OK, Cancel, Apply).
//
// An object lists its pages through PropertyPages (queried like any interface) and creates
// each page for itself; a page reads the object's properties when it is given the object and
// writes them back through the object's own members when the host applies it, so a change
// from a page is the same call a host's code would make.
#include "platform/automation/Com.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace forms {

class PropertyPage : public QWidget {
public:
    explicit PropertyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual QString title() const = 0;
    // The object the page edits, called through its dispatch interface; the page reads its
    // properties now and starts clean.
    virtual void setObject(const automation::ComPtr<automation::Dispatch>& object) = 0;
    // Writes the page's changes through the object's members. A failing member raises its
    // failure as a RuntimeError and the page stays dirty.
    virtual void apply() = 0;

    bool isDirty() const { return dirty_; }
    // Told whenever the page becomes dirty or clean (the frame enables Apply with it).
    void onDirtyChanged(std::function<void(bool)> listener) { dirtyListener_ = std::move(listener); }

protected:
    void setDirty(bool dirty);

private:
    bool dirty_ = false;
    std::function<void(bool)> dirtyListener_;
};

// What an object answers for its property pages.
class PropertyPages : public automation::Unknown {
public:
    static const automation::Guid kIid;
    virtual QStringList pageNames() const = 0;
    // A new page of that name for this object, or nullptr for a name it does not list.
    virtual std::unique_ptr<PropertyPage> createPage(const QString& name, QWidget* parent) = 0;
};

// Name of the stock font page, which edits an object's "Font" property.
inline constexpr const char* kStandardFontPage = "StandardFont";
// A stock page by name, or nullptr for a name that is not one.
std::unique_ptr<PropertyPage> createStockPage(const QString& name, QWidget* parent);

// The host's frame: one tab per page of the object. OK applies the dirty pages and closes,
// Apply applies them and stays, Cancel closes. A failing apply is shown in the frame's status
// line and keeps the frame open. Object doesn't support this (438) for an object without pages.
class PropertyFrame : public QDialog {
public:
    PropertyFrame(const automation::ComPtr<automation::Unknown>& object, QWidget* parent = nullptr);
    ~PropertyFrame() override;

    int pageCount() const;
    PropertyPage* page(int index) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    QString lastError() const { return lastError_; }

    // Applies every dirty page; false (with lastError set) when one fails.
    bool applyPages();

private:
    std::vector<PropertyPage*> pages_; // owned by the frame's tabs
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
    QLabel* status_ = nullptr;
    QString lastError_;
};

} // namespace forms
