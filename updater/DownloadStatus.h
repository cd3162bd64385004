#pragma once

#include <QString>

// The texts of a pack's progress. length is -1 while the answer has named none.

// "Download status: <done>kb/<total>kb Speed: <speed>kb/s", KB rounded down,
// the speed over whole seconds (the first second counts as one). Without a
// length the total is what has arrived.
QString DownloadStatusText(qint64 done, qint64 length, qint64 elapsedSeconds);

// "<percent>%", rounded down, 0 without a length, at most 100.
QString DownloadPercentText(qint64 done, qint64 length);
