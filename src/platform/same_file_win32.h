// Whether a path names a file already open: the same volume and file index.
// Header-only so that dut-host, which follows the plug-in's log, asks the
// same question the same way. Include after <windows.h>.
#ifndef TESSARON_SAME_FILE_WIN32_H
#define TESSARON_SAME_FILE_WIN32_H

// The file `Path` names is the one open as `File`. Under Wine this costs
// about ten times a look at the path's attributes.
inline bool Same_File_Index(HANDLE File, const char *Path) {
    BY_HANDLE_FILE_INFORMATION open_file, named;
    if (!GetFileInformationByHandle(File, &open_file))
        return false;
    // No access asked: only what the file is.
    HANDLE file = CreateFileA(Path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool same = GetFileInformationByHandle(file, &named) &&
                named.dwVolumeSerialNumber == open_file.dwVolumeSerialNumber &&
                named.nFileIndexHigh == open_file.nFileIndexHigh &&
                named.nFileIndexLow == open_file.nFileIndexLow;
    CloseHandle(file);
    return same;
}

#endif
