#pragma once
// The numeric codes of the data-access object model: object states, cursor and lock
// choices, connection modes, field data types and the error numbers it reports.
#include <cstdint>

namespace ado {

enum ObjectState : int32_t { adStateClosed = 0, adStateOpen = 1 };

enum CursorLocation : int32_t { adUseServer = 2, adUseClient = 3 };

enum CursorType : int32_t {
    adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3,
};

enum LockType : int32_t {
    adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

enum CommandType : int32_t { adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdUnknown = 8 };

enum ConnectMode : int32_t { adModeUnknown = 0, adModeRead = 1, adModeWrite = 2, adModeReadWrite = 3 };

// Field data types (the codes a Field's Type reports).
enum DataType : int32_t {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adNumeric = 131,
    adDBTimeStamp = 135,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

// Error numbers in the form the Errors collection and a failed call report them.
namespace err {
constexpr int32_t kBadArguments = static_cast<int32_t>(0x800A0BB9);     // 3001
constexpr int32_t kNoCurrentRecord = static_cast<int32_t>(0x800A0BCD);  // 3021
constexpr int32_t kItemNotFound = static_cast<int32_t>(0x800A0CC1);     // 3265
constexpr int32_t kObjectClosed = static_cast<int32_t>(0x800A0E78);     // 3704
constexpr int32_t kObjectOpen = static_cast<int32_t>(0x800A0E79);       // 3705
constexpr int32_t kProviderNotFound = static_cast<int32_t>(0x800A0E7A); // 3706
constexpr int32_t kConnectionUnusable = static_cast<int32_t>(0x800A0E7D); // 3709
constexpr int32_t kProviderFailure = static_cast<int32_t>(0x80004005);  // unspecified provider failure
constexpr int32_t kErrorsInCommand = static_cast<int32_t>(0x80040E14);  // the command text failed
constexpr int32_t kNoSuchTable = static_cast<int32_t>(0x80040E37);      // the query names no table
constexpr int32_t kAuthorizationFailed = static_cast<int32_t>(0x80040E4D);
} // namespace err

} // namespace ado
