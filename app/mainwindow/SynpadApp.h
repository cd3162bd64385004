#pragma once

#include <QString>

#include <memory>

class QWidget;

// The application: one running copy, the working files, the splash and the
// main dialog, run modally. The main dialog's loop is the program's loop.
class CSynpadApp
{
public:
    // Runs the whole program; false in every case (the program then ends).
    // A second start hands over to the running copy's window and ends.
    bool InitInstance();

    // Whether a top-level window's title is the main window's: "Quillora",
    // or an opened file's name, " - " and "Quillora".
    static bool IsMainWindowTitle(const QString& title);

    // Creates whatever is missing of the working files and folders of the
    // working directory, in this order: Config.ini (the default text),
    // temp, temp.dat, replacedtemp.dat, Language. Existing ones stay as
    // they are.
    static void CreateMissingWorkingFiles();

private:
    // The splash window, shown and painted at once; none until the skins
    // bring it.
    static std::unique_ptr<QWidget> ShowSplash();
};
