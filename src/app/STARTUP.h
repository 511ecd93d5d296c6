#pragma once

#include <QString>

#include <functional>

// Installs the per-user data folder at every start and gives the four folder paths of the program.
//
// The data folder holds "IniFiles/", where the working copies of the shipped databases and of the icon file
// live; they are copied from the resource folder found from the executable: "share/dorvane/" two levels above
// it, in the build tree (where the executable is built into "bin/") and after installation alike. The archive and the
// user database are copied only when missing; the reference archive and the icon file afresh at every start. Main
// thread only.
class STARTUP {
public:
    // Where the platform puts things; tests point both at temporary folders.
    struct Locations {
        QString applicationDataFolder; // the per-user application-data folder
        QString executableFile;        // the running executable
    };
    // The platform's per-user data location and the running executable.
    static Locations platformLocations();

    // Shows the one message of the installer (the missing resource folder); a plain message box by default.
    using MessageBox = std::function<void(const QString& text)>;

    explicit STARTUP(Locations locations = platformLocations(), MessageBox messageBox = {});

    // Makes the data folder and its "IniFiles/" subfolder and copies the shipped files into it, logging each step.
    // A missing resource folder is shown in a message box; nothing is copied then, nor in a read-only run
    // (ReadOnlyRun), which leaves the folders as they are.
    void CreaCartelleProgramma();

    // The folder two levels above the running executable (the installation prefix, or the build tree).
    QString pathContents() const;
    // The program's data folder inside the per-user application-data folder.
    QString pathAppData() const;
    // The folder of the working databases: pathAppData() + "IniFiles/".
    QString pathAppIni() const;
    // The folder of the shipped files, the program's resource folder: pathContents() + "share/dorvane/".
    QString pathContIni() const;

    // The shipped files in the order they are installed.
    static const QStringList& copyList();

private:
    void copyOne(const QString& sourceFolder, const QString& destinationFolder, const QString& name);

    Locations m_locations;
    MessageBox m_messageBox;
};
