#pragma once

#include <QString>

#include <functional>

// The folder "temp" (in the working directory) holds the articles of the
// last auto-rewrite: "original article.rtf" and "<number>.rtf", plus the .txt
// copies made for Save all. The files are read and written with RtfFile of
// the controls. A row of the article list finds its file from
// its name (the first-column text).

inline constexpr auto kArticleFolder = "temp";
inline constexpr auto kOriginalArticleName = "original article";

// "temp/<name><extension>", extension with its dot.
QString ArticleFilePath(const QString& name, const QString& extension = QStringLiteral(".rtf"));

// A name a run gives an article file in the folder: "original article.rtf"
// or a number in decimal + ".rtf".
bool IsRunArticleFileName(const QString& fileName);

// Deletes everything inside folder, subfolders included, and keeps the
// folder. Entries whose name begins with "." stay. Links are removed, never
// followed. Returns whether the last deletion succeeded (true when there was
// nothing to delete), false when the folder cannot be listed.
bool DeleteFolderContents(const QString& folder);
// The same, asking stopRequested before each entry: once it answers true
// (the run that empties the folder was aborted) nothing more is deleted and
// the result is false, so that no deletion goes on after the caller's end.
bool DeleteFolderContents(const QString& folder, const std::function<bool()>& stopRequested);
