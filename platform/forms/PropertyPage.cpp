/*
 * Builds the dialog a host shows for an object's property pages and supplies the stock pages by
 * name. The frame asks the object for its PropertyPages and Dispatch interfaces, creates each
 * listed page and hands it the object. Each page's dirty listener recomputes whether the Apply
 * button is enabled. OK and Apply both run applyPages, which applies dirty pages in tab order and
 * stops at the first RuntimeError, showing it in the status line.
 */
#include "platform/forms/PropertyPage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/FontPropertyPage.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace forms {

const automation::Guid PropertyPages::kIid = automation::Guid::fromString("{3F0C8E52-5D0B-4C7A-9B61-2E7A41D6C0B3}");

void PropertyPage::setDirty(bool dirty)
{
    // Only a real change is reported, so the frame's listener never runs for a repeated setDirty
    // with the same value.
    if (dirty_ == dirty)
        return;
    dirty_ = dirty;
    if (dirtyListener_)
        dirtyListener_(dirty_);
}

std::unique_ptr<PropertyPage> createStockPage(const QString& name, QWidget* parent)
{
    // The name match ignores case, so "standardfont" also yields the font page.
    if (name.compare(QLatin1String(kStandardFontPage), Qt::CaseInsensitive) == 0)
        return std::make_unique<FontPropertyPage>(parent);
    return nullptr;
}

PropertyFrame::PropertyFrame(const automation::ComPtr<automation::Unknown>& object, QWidget* parent) : QDialog(parent)
{
    const automation::ComPtr<PropertyPages> pages = object.query<PropertyPages>();
    const automation::ComPtr<automation::Dispatch> dispatch = object.query<automation::Dispatch>();
    // Both interfaces are needed: pages to list and create, dispatch to hand each page. Either one
    // missing raises errObjectDoesNotSupport before any widget is built.
    if (!pages || !dispatch)
        runtime::raiseError(runtime::errObjectDoesNotSupport);

    setWindowTitle(QStringLiteral("Property Pages"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    apply_ = buttons->button(QDialogButtonBox::Apply);
    // Apply starts disabled and is only enabled once some page reports itself dirty.
    apply_->setEnabled(false);

    for (const QString& name : pages->pageNames()) {
        std::unique_ptr<PropertyPage> page = pages->createPage(name, tabs);
        if (!page)
            continue;
        // The listener is attached after setObject, so the page's initial read of the object is
        // never reported to the frame.
        page->setObject(dispatch);
        page->onDirtyChanged([this](bool) {
            bool any = false;
            // Apply is enabled when any page is dirty, not just the one that called; a clean page
            // cannot disable it while another stays dirty.
            for (const PropertyPage* p : pages_)
                any = any || p->isDirty();
            apply_->setEnabled(any);
        });
        tabs->addTab(page.get(), page->title());
        // The tab widget now parents the page, so pages_ keeps plain pointers and must not delete
        // them.
        pages_.push_back(page.release());
    }

    connect(ok_, &QPushButton::clicked, this, [this] {
        // A failed apply leaves the dialog open with the error shown.
        if (applyPages())
            accept();
    });
    connect(apply_, &QPushButton::clicked, this, [this] { applyPages(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

PropertyFrame::~PropertyFrame() = default;

int PropertyFrame::pageCount() const { return int(pages_.size()); }
PropertyPage* PropertyFrame::page(int index) const
{
    return index >= 0 && index < pageCount() ? pages_[size_t(index)] : nullptr;
}

bool PropertyFrame::applyPages()
{
    lastError_.clear();
    for (PropertyPage* p : pages_) {
        if (!p->isDirty())
            continue;
        try {
            // Pages before the failing one stay applied; pages after it are not tried.
            p->apply();
        } catch (const runtime::RuntimeError& e) {
            lastError_ = QStringLiteral("%1: %2").arg(e.number()).arg(e.description());
            status_->setText(lastError_);
            return false;
        }
    }
    status_->clear();
    return true;
}

} // namespace forms
