#pragma once

#include "updater/StatusText.h"
#include "updater/UpdateLimits.h"
#include "updater/UpdatePack.h"

#include <functional>

class CurlSession;

// Downloading one pack into a file of the update's work folder. Nothing
// beyond the limits is written: an answer that announces more than a pack
// may have, or more than the disk has room for, is refused before its first
// byte is written; one that grows beyond the limit, or beyond the length it
// announced, is stopped there. The whole answer must match the pack's
// SHA-256 digest.

enum class DownloadOutcome {
    Done,
    Failed, // *failure says why, naming the pack
    Stopped
};

struct DownloadControl
{
    // Polled while the transfer runs; true stops it.
    std::function<bool()> stopRequested;
    // As data arrives: the bytes so far and the announced length (-1: none).
    std::function<void(qint64 done, qint64 length)> onProgress;
};

DownloadOutcome DownloadPack(CurlSession& session, const UpdatePack& pack, const QString& path,
                             const UpdateLimits& limits, const DownloadControl& control, StatusText* failure);

// "404 Not Found": an HTTP status with its standard reason, where it has one.
QString HttpStatusText(long code);
