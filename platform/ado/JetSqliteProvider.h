#pragma once
// The provider registered as "Microsoft.Jet.OLEDB.4.0": it opens the connection string's
// "Data Source" file as an SQLite database, read and write (read only for adModeRead), and
// never creates a file. Its errors carry the source "Microsoft JET Database Engine" and
// SQLite's result code as the native error.
#include "platform/ado/Provider.h"
#include <memory>

namespace ado {

inline constexpr const char* kJetProviderName = "Microsoft.Jet.OLEDB.4.0";
inline constexpr const char* kJetErrorSource = "Microsoft JET Database Engine";

std::shared_ptr<Provider> makeJetSqliteProvider();

} // namespace ado
