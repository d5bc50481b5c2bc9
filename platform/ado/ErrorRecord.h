#pragma once
// One failure as the data-access layer records it in a connection's Errors collection.
#include <QString>
#include <cstdint>
#include <exception>
#include <vector>

namespace ado {

struct ErrorRecord {
    int32_t number = 0;
    QString description;
    int32_t nativeError = 0; // the storage engine's own result code
    QString sqlState;
    QString source;
    QString helpFile;
    int32_t helpContext = 0;
};

// What a provider throws: one or more records, the first the most relevant.
class ProviderError : public std::exception {
public:
    explicit ProviderError(std::vector<ErrorRecord> records) : records_(std::move(records)) {}
    explicit ProviderError(ErrorRecord record) : records_{std::move(record)} {}
    const std::vector<ErrorRecord>& records() const noexcept { return records_; }
    const char* what() const noexcept override { return "data provider failure"; }

private:
    std::vector<ErrorRecord> records_;
};

} // namespace ado
