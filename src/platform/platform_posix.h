// The POSIX file calls and formatter, shared by the native targets' tables.
#ifndef TESSARON_PLATFORM_POSIX_H
#define TESSARON_PLATFORM_POSIX_H

#include "platform.h"

PLATFORM_READ_FILE Platform_Posix_Open_Read(const char *Path);
size_t Platform_Posix_Read(PLATFORM_READ_FILE File, char *Bytes, size_t Size);
void Platform_Posix_Close_Read(PLATFORM_READ_FILE File);
PLATFORM_WRITE_FILE Platform_Posix_Create_New(const char *Path);
PLATFORM_WRITE_FILE Platform_Posix_Open_Append(const char *Path, uint64_t *Size);
size_t Platform_Posix_Write(PLATFORM_WRITE_FILE File, const char *Bytes, size_t Length);
void Platform_Posix_Close_Write(PLATFORM_WRITE_FILE File);
PLATFORM_RENAME Platform_Posix_Rename(const char *From, const char *To);
PLATFORM_RENAME Platform_Posix_Discard(const char *Path);
bool Platform_Posix_File_Exists(const char *Path);
bool Platform_Posix_Full_Path(const char *Path, char *Full, size_t Size);
bool Platform_Posix_File_Size(PLATFORM_WRITE_FILE File, uint64_t *Size);
PLATFORM_AT_PATH Platform_Posix_At_Path(PLATFORM_WRITE_FILE File, const char *Path);
PLATFORM_LOCK Platform_Posix_Lock(PLATFORM_WRITE_FILE File, unsigned int Wait_Milliseconds);
void Platform_Posix_Unlock(PLATFORM_LOCK Lock);
unsigned int Platform_Posix_Process_Id();
bool Platform_Posix_Module_Path(PLATFORM_MODULE Module, char *Path, size_t Size);
bool Platform_Posix_Device_Library(char *Path, size_t Size, bool *Simulator);
bool Platform_Posix_Station_Name(char *Name, size_t Size);
// The system's local time and offset.
void Platform_Posix_Local_Time(LOCAL_TIME_STRUCT *Time);
// `From` into `Path` (`Size` bytes) with its terminator; false when it does
// not fit.
bool Platform_Posix_Copy_Path(const char *From, char *Path, size_t Size);
void Platform_Posix_Format(char *Text, size_t Size, const char *Format, va_list Args);

// The table the native targets' tables start from: these calls in every
// entry they fill, the box, the wait and the clock left to each target.
inline constexpr PLATFORM_CALLS Platform_Posix_Calls = {
    .Show_Box = nullptr,
    .Wait = nullptr,
    .Open_Read = Platform_Posix_Open_Read,
    .Read = Platform_Posix_Read,
    .Close_Read = Platform_Posix_Close_Read,
    .Create_New = Platform_Posix_Create_New,
    .Open_Append = Platform_Posix_Open_Append,
    .Write = Platform_Posix_Write,
    .Close_Write = Platform_Posix_Close_Write,
    .Rename = Platform_Posix_Rename,
    .Discard = Platform_Posix_Discard,
    .File_Exists = Platform_Posix_File_Exists,
    .Full_Path = Platform_Posix_Full_Path,
    .Local_Time = Platform_Posix_Local_Time,
    .Microseconds = nullptr,
    .Format = Platform_Posix_Format,
    .File_Size = Platform_Posix_File_Size,
    .At_Path = Platform_Posix_At_Path,
    .Lock = Platform_Posix_Lock,
    .Unlock = Platform_Posix_Unlock,
    .Process_Id = Platform_Posix_Process_Id,
    .Module_Path = Platform_Posix_Module_Path,
    .Device_Library = Platform_Posix_Device_Library,
    .Station_Name = Platform_Posix_Station_Name,
};

#endif
