#pragma once
// The texts the demo shows for a failure.
#include "platform/ado/Connection.h"
#include "platform/runtime/RuntimeError.h"
#include <QString>

// "Error # <number> <description>" and a line break for every ADO error the connection holds;
// when it holds none (or there is no connection), the one line of the failure itself.
QString adoErrorList(const ado::Connection* connection, const runtime::RuntimeError& failure);

// A run-time failure as the demo reports it: "Run-time error '<number>':", a blank line, the description.
QString runtimeErrorText(const runtime::RuntimeError& failure);
