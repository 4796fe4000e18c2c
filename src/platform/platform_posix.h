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
// The system's local time and offset.
void Platform_Posix_Local_Time(LOCAL_TIME_STRUCT *Time);
// `From` into `Path` (`Size` bytes) with its terminator; false when it does
// not fit.
bool Platform_Posix_Copy_Path(const char *From, char *Path, size_t Size);
void Platform_Posix_Format(char *Text, size_t Size, const char *Format, va_list Args);

#endif
