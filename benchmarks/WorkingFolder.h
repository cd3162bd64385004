#pragma once

#include "app/settings/ConfigIni.h"
#include "app/settings/LanguageText.h"

#include <QDir>
#include <QFile>
#include <QString>

// Gives the current directory the English language file of programFolder
// and makes English the language of the texts.
inline void UseEnglishOf(const QString& programFolder)
{
    QDir().mkpath(QStringLiteral("Language"));
    QFile::copy(programFolder + QStringLiteral("/Language/English.ini"), QStringLiteral("Language/English.ini"));
    g_strLanguage = QStringLiteral("English");
}

// Makes the current directory a working folder as the program's start does:
// a default Config.ini, the folders temp and Language, and the English
// language file of programFolder.
inline void PrepareWorkingFolder(const QString& programFolder)
{
    CreateDefaultConfigIni(QStringLiteral("Config.ini"));
    QDir().mkpath(QStringLiteral("temp"));
    UseEnglishOf(programFolder);
}
