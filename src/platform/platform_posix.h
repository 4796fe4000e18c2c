// The POSIX file calls and formatter, shared by the native targets' tables.
#ifndef TESSARON_PLATFORM_POSIX_H
#define TESSARON_PLATFORM_POSIX_H

#include "platform.h"

PLATFORM_FILE Platform_Posix_Open_Read(const char *path);
size_t Platform_Posix_Read(PLATFORM_FILE file, char *bytes, size_t size);
PLATFORM_FILE Platform_Posix_Create_New(const char *path);
PLATFORM_FILE Platform_Posix_Open_Append(const char *path, uint64_t *size);
bool Platform_Posix_Write(PLATFORM_FILE file, const char *bytes, size_t length);
void Platform_Posix_Close(PLATFORM_FILE file);
bool Platform_Posix_Rename_Replacing(const char *from, const char *to);
bool Platform_Posix_Full_Path(const char *path, char *full, size_t size);
void Platform_Posix_Format(char *text, size_t size, const char *format, va_list args);

#endif
