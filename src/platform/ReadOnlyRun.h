#pragma once

// A run of the program that changes none of its files from its start to its end: that of a copy that started without
// the instance lock, which another copy may take as soon as the folder takes files again, and then write the same
// files. While one lives, every Database opens its file read-only, every descriptor of the file and of the files
// SQLite keeps beside it open for reading only, whatever the folder comes to allow, and refuses every statement that
// writes (Database::RunIsReadOnly); a connection keeps to this until it closes. The start's file steps write nothing
// either. The program holds one for its whole run; a test for a while. One at a time; made and ended on one thread,
// asked on any.
class ReadOnlyRun {
public:
    ReadOnlyRun();
    ~ReadOnlyRun();
    ReadOnlyRun(const ReadOnlyRun&) = delete;
    ReadOnlyRun& operator=(const ReadOnlyRun&) = delete;

    // True while one lives.
    static bool isOn();
};
