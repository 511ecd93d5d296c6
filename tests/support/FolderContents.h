#pragma once

#include <QString>

#include <map>
#include <string>

// What a test sees of a folder of database files: the files in it and their bytes, and the descriptors that this
// process holds of them.

// The files in the folder, hidden ones included, by name, each with a digest of its bytes: two are equal only when the
// folder holds the same files with the same bytes.
std::map<std::string, std::string> folderContents(const QString& folder);

// The files in the folder that this process holds descriptors of, by name, each with whether every descriptor of it is
// open for reading only, as the system tells it (the flags in /proc/self/fdinfo).
std::map<std::string, bool> descriptorsHeldIn(const QString& folder);
