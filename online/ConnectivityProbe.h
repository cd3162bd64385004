#pragma once

#include <QString>

// Whether an address answers: a plain GET through the system's proxy
// settings, of which nothing is read. Any answer of the server counts,
// whatever its status; a failure to connect or a time-out does not, and
// error then says why. Only http and https addresses are asked.
bool ProbeConnection(const QString& address, QString* error);
