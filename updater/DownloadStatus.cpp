/*
 * Turns byte counts into the updater's progress texts, in whole KB.
 */
#include "updater/DownloadStatus.h"

#include <algorithm>

QString DownloadStatusText(qint64 done, qint64 length, qint64 elapsedSeconds)
{
    const qint64 doneKb = done / 1024;
    const qint64 totalKb = length < 0 ? doneKb : length / 1024;
    // Under one second counts as one, so the speed never divides by zero: 3072 bytes at 0 s give
    // 3.0kb/s.
    const qint64 seconds = std::max<qint64>(elapsedSeconds, 1);
    const double speed = static_cast<double>(doneKb) / static_cast<double>(seconds);
    return QStringLiteral("Download status: %1kb/%2kb Speed: %3kb/s")
        .arg(doneKb)
        .arg(totalKb)
        .arg(QString::number(speed, 'f', 1));
}

QString DownloadPercentText(qint64 done, qint64 length)
{
    // A length of 0 or -1 gives 0%; the cap holds when more arrives than was named.
    const qint64 percent = length > 0 ? std::min<qint64>(done * 100 / length, 100) : 0;
    return QString::number(percent) + u'%';
}
