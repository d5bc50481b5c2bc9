#pragma once
// The control's property pages, as its class description lists them: a part of the control
// that shares its reference count and identity (the control hands it out for
// forms::PropertyPages::kIid).
#include "platform/forms/PropertyPage.h"

namespace HalvernGridCtl {

class HalvernGrid;

class GridPropertyPages final : public forms::PropertyPages {
public:
    explicit GridPropertyPages(HalvernGrid& grid) : grid_(grid) {}
    GridPropertyPages(const GridPropertyPages&) = delete;
    GridPropertyPages& operator=(const GridPropertyPages&) = delete;

    automation::HResult queryInterface(const automation::Guid& iid, void** object) override;
    uint32_t addRef() override;
    uint32_t release() override;

    QStringList pageNames() const override;
    std::unique_ptr<forms::PropertyPage> createPage(const QString& name, QWidget* parent) override;

private:
    HalvernGrid& grid_;
};

} // namespace HalvernGridCtl
