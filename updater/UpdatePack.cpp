/*
 * Reads the numbered packs of update.ini into UpdatePack records and decides whether a pack is
 * unpacked.
 */
#include "updater/UpdatePack.h"

#include "platform/ProfileFile.h"
#include "updater/PackNames.h"

bool UpdatePack::isZip() const
{
    // Only the last three characters are compared, so "PACK.ZIP" counts as a zip.
    return fileName.right(3).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
}

QList<UpdatePack> ReadUpdatePacks(const QString& iniPath, int count)
{
    const ProfileFile ini = ProfileFile::load(iniPath);
    const QString section = QStringLiteral("Update");
    QList<UpdatePack> packs;
    // Numbers start at 1, matching the keys Pack1, Pack1Sha256 and so on; a count below 1 gives no
    // packs.
    for (int number = 1; number <= count; ++number) {
        UpdatePack pack;
        pack.address = ini.value(section, QStringLiteral("Pack%1").arg(number));
        pack.digest = ini.value(section, QStringLiteral("Pack%1Sha256").arg(number)).trimmed();
        pack.fileName = PackFileName(pack.address);
        pack.program = PackProgramName(pack.address);
        packs.append(pack);
    }
    return packs;
}
