/*
 * Keeps the process-wide list of named provider factories, built on first use with the Jet SQLite
 * provider; names match without regard to case, and find calls the matching factory again for each
 * lookup.
 */
#include "platform/ado/Provider.h"
#include "platform/ado/JetSqliteProvider.h"

namespace ado {

ProviderRegistry& ProviderRegistry::instance()
{
    static ProviderRegistry registry;
    return registry;
}

ProviderRegistry::ProviderRegistry()
{
    add(QLatin1String(kJetProviderName), [] { return makeJetSqliteProvider(); });
}

void ProviderRegistry::add(const QString& name, Factory factory)
{
    // Removing first keeps one entry per name, however its case is written.
    remove(name);
    factories_.emplace_back(name, std::move(factory));
}

void ProviderRegistry::remove(const QString& name)
{
    std::erase_if(factories_, [&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

std::shared_ptr<Provider> ProviderRegistry::find(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const auto& [registered, factory] : factories_)
        if (registered.compare(wanted, Qt::CaseInsensitive) == 0)
            return factory();
    return {};
}

} // namespace ado
