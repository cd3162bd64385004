#pragma once

#include <QString>

// The addresses of the maker's update server and web site: settings of the
// installation, kept in "Online.ini" in the program folder (section "Online",
// keys "Website" and "UpdateFolder"). Missing keys take the defaults.
struct OnlineSettings
{
    QString website;      // "https://host", no trailing "/"
    QString updateFolder; // the update folder's address, ending in "/"

    static constexpr const char* kFileName = "Online.ini";
    static constexpr const char* kDefaultWebsite = "https://www.quillora.com";
    static constexpr const char* kUpdateFolderPath = "/download/update/";

    // The settings of the running installation.
    static OnlineSettings load();
    // Test hook: while set (not empty), the web site a missing setting
    // defaults to, so that no test reaches an outside address.
    static void SetDefaultWebsiteForTests(const QString& website);
    // The defaults with website and update folder taken from the given texts
    // where they are not empty (the update folder then defaults below the site).
    static OnlineSettings from(const QString& website, const QString& updateFolder);

    QString updateFileAddress() const; // update.ini in the update folder
    QString updatePageAddress() const; // update.html in the update folder
    QString homepageAddress() const;
    QString supportAddress() const;
    QString faqAddress() const;
};
