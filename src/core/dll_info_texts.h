// DLL_Info's three texts, and the plug-in's file version: answered by
// DLL_Info and written into the trace log's session header.
#ifndef TESSARON_DLL_INFO_TEXTS_H
#define TESSARON_DLL_INFO_TEXTS_H

#include "dut_version.h"

inline constexpr char DLL_DESC[] = "Tessaron";
inline constexpr char DLL_PNUM[] = "40731";
inline constexpr char DLL_VNUM[] = DUT_VERSION_TEXT;
// The version resource's FileVersion.
inline constexpr char DLL_File_Version[] = DUT_RELEASE_TEXT;

#endif
