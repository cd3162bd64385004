#pragma once

#include <QtGlobal>

// The processes of a process group that still run: a zombie waiting for
// its parent to reap it has ended.
int LiveMembersOfGroup(qint64 group);
