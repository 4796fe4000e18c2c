# Checks a DLL's version resource: reads the .rsrc section from the PE file,
# walks the resource directory to the RT_VERSION entry and parses its
# VS_VERSIONINFO tree (fixed file info and the string table).
#
# -DDLL=<dll> -DOBJDUMP=<i686 objdump>
# -DVERSION_TEXT=<0.2.1> -DVERSION_NUMBERS=<0.2.1.0> -DCOPYRIGHT=<text>
# -DDESCRIPTION=<FileDescription> -DPRODUCT=<ProductName> -DFILE_NAME=<wlm.dll>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/objdump_output.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/script_arguments.cmake)
require_script_arguments(DLL OBJDUMP VERSION_TEXT VERSION_NUMBERS COPYRIGHT DESCRIPTION PRODUCT FILE_NAME)

cmake_minimum_required(VERSION 3.25)

set(expected_strings
  "FileVersion=${VERSION_TEXT}"
  "ProductVersion=${VERSION_TEXT}"
  "LegalCopyright=${COPYRIGHT}"
  "CompanyName=Tessaron"
  "FileDescription=${DESCRIPTION}"
  "InternalName=${FILE_NAME}"
  "OriginalFilename=${FILE_NAME}"
  "ProductName=${PRODUCT}")
set(expected_file_version ${VERSION_NUMBERS})

# --- where .rsrc lies in the file -------------------------------------------
objdump_output(-h ${DLL} sections)
if(NOT sections MATCHES
   "\n +[0-9]+ \\.rsrc +([0-9a-f]+) +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)")
  message(FATAL_ERROR "the DLL has no .rsrc section: no resources at all")
endif()
math(EXPR rsrc_size "0x${CMAKE_MATCH_1}")
math(EXPR rsrc_vma "0x${CMAKE_MATCH_2}")
math(EXPR rsrc_file "0x${CMAKE_MATCH_3}")
objdump_output(-p ${DLL} headers)
if(NOT headers MATCHES "\nImageBase[ \t]+([0-9a-f]+)")
  message(FATAL_ERROR "no ImageBase in the PE header")
endif()
math(EXPR image_base "0x${CMAKE_MATCH_1}")
math(EXPR rsrc_rva "${rsrc_vma} - ${image_base}")
file(READ ${DLL} rsrc OFFSET ${rsrc_file} LIMIT ${rsrc_size} HEX)

# --- little-endian readers over a hex string --------------------------------
function(u16 hex offset out)
  math(EXPR at "(${offset}) * 2")
  string(SUBSTRING "${hex}" ${at} 4 bytes)
  string(SUBSTRING "${bytes}" 0 2 lo)
  string(SUBSTRING "${bytes}" 2 2 hi)
  math(EXPR value "0x${hi}${lo}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(u32 hex offset out)
  u16("${hex}" ${offset} lo)
  math(EXPR next "(${offset}) + 2")
  u16("${hex}" ${next} hi)
  math(EXPR value "(${hi} << 16) | ${lo}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# UTF-16LE text up to its NUL (ASCII expected); `end` is the offset after the NUL.
function(utf16 hex offset out end)
  set(text "")
  set(at ${offset})
  while(TRUE)
    u16("${hex}" ${at} char)
    math(EXPR at "${at} + 2")
    if(char EQUAL 0)
      break()
    endif()
    if(char LESS 32 OR char GREATER 126)
      message(SEND_ERROR "non-ASCII character ${char} in a version string")
      set(char 63)
    endif()
    string(ASCII ${char} c)
    string(APPEND text "${c}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
  set(${end} ${at} PARENT_SCOPE)
endfunction()

function(align4 value out)
  math(EXPR aligned "(${value} + 3) & ~3")
  set(${out} ${aligned} PARENT_SCOPE)
endfunction()

# --- resource directory: type 16 (RT_VERSION), first name, first language ---
# Returns the offset of the entry's target within .rsrc (subdirectory or data).
function(directory_entry hex dir wanted_id out)
  u16("${hex}" "${dir} + 12" named)
  u16("${hex}" "${dir} + 14" ids)
  math(EXPR count "${named} + ${ids}")
  set(found "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      math(EXPR entry "${dir} + 16 + ${i} * 8")
      u32("${hex}" ${entry} name)
      u32("${hex}" "${entry} + 4" target)
      if(i LESS named)
        continue()
      endif()
      if(wanted_id STREQUAL "any" OR name EQUAL wanted_id)
        math(EXPR found "${target} & 0x7FFFFFFF")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

directory_entry("${rsrc}" 0 16 names_dir)
if(names_dir STREQUAL "")
  message(FATAL_ERROR "no RT_VERSION resource: the DLL carries no VERSIONINFO")
endif()
directory_entry("${rsrc}" ${names_dir} any languages_dir)
directory_entry("${rsrc}" ${languages_dir} any data_entry)
u32("${rsrc}" ${data_entry} data_rva)
u32("${rsrc}" "${data_entry} + 4" data_size)
math(EXPR data_at "${data_rva} - ${rsrc_rva}")
math(EXPR data_hex_at "${data_at} * 2")
math(EXPR data_hex_size "${data_size} * 2")
string(SUBSTRING "${rsrc}" ${data_hex_at} ${data_hex_size} info)

# --- VS_VERSIONINFO tree ----------------------------------------------------
# One block: wLength, wValueLength, wType, key, padding, value, padding,
# children. Sets <prefix>_key, _value (offset), _children (offset), _end.
function(vs_block hex offset prefix)
  u16("${hex}" ${offset} length)
  math(EXPR end "${offset} + ${length}")
  u16("${hex}" "${offset} + 2" value_length)
  u16("${hex}" "${offset} + 4" type)
  utf16("${hex}" "${offset} + 6" key after_key)
  align4(${after_key} value)
  if(type EQUAL 1)
    math(EXPR value_bytes "${value_length} * 2") # text: counted in characters
  else()
    set(value_bytes ${value_length})
  endif()
  math(EXPR children "${value} + ${value_bytes}")
  align4(${children} children)
  set(${prefix}_key "${key}" PARENT_SCOPE)
  set(${prefix}_value ${value} PARENT_SCOPE)
  set(${prefix}_value_length ${value_length} PARENT_SCOPE)
  set(${prefix}_children ${children} PARENT_SCOPE)
  set(${prefix}_end ${end} PARENT_SCOPE)
endfunction()

vs_block("${info}" 0 root)
if(NOT root_key STREQUAL "VS_VERSION_INFO")
  message(FATAL_ERROR "version resource key is '${root_key}', not VS_VERSION_INFO")
endif()

u32("${info}" ${root_value} signature)
if(NOT signature EQUAL 0xFEEF04BD)
  message(FATAL_ERROR "VS_FIXEDFILEINFO signature missing")
endif()
function(version_at hex offset out)
  u32("${hex}" ${offset} ms)
  u32("${hex}" "${offset} + 4" ls)
  math(EXPR a "${ms} >> 16")
  math(EXPR b "${ms} & 0xFFFF")
  math(EXPR c "${ls} >> 16")
  math(EXPR d "${ls} & 0xFFFF")
  set(${out} "${a}.${b}.${c}.${d}" PARENT_SCOPE)
endfunction()
version_at("${info}" "${root_value} + 8" file_version)
version_at("${info}" "${root_value} + 16" product_version)
foreach(kind file product)
  if(NOT ${kind}_version STREQUAL expected_file_version)
    message(SEND_ERROR "numeric ${kind} version ${${kind}_version}, expected ${expected_file_version}")
  endif()
endforeach()
message(STATUS "numeric file and product version: ${file_version}, ${product_version}")

# Fixed fields after the versions: "name offset expected" rows. A host's
# loader and the shell read FileType to tell a DLL (VFT_DLL, 2) from a
# program (VFT_APP, 1).
set(fixed_fields
  "FileFlags 28 0"
  "FileOS 32 262148"  # VOS_NT_WINDOWS32
  "FileType 36 2"     # VFT_DLL
  "FileSubtype 40 0") # VFT2_UNKNOWN
foreach(row IN LISTS fixed_fields)
  string(REPLACE " " ";" row "${row}")
  list(GET row 0 field)
  list(GET row 1 offset)
  list(GET row 2 expected)
  u32("${info}" "${root_value} + ${offset}" found)
  if(NOT found EQUAL expected)
    message(SEND_ERROR "VS_FIXEDFILEINFO ${field} is ${found}, expected ${expected}")
  endif()
endforeach()

set(strings "")
set(at ${root_children})
while(at LESS root_end)
  vs_block("${info}" ${at} child)
  if(child_key STREQUAL "StringFileInfo")
    set(table_at ${child_children})
    while(table_at LESS child_end)
      vs_block("${info}" ${table_at} table)
      message(STATUS "string table ${table_key}")
      set(string_at ${table_children})
      while(string_at LESS table_end)
        vs_block("${info}" ${string_at} entry)
        set(text "")
        if(entry_value_length GREATER 0)
          utf16("${info}" ${entry_value} text ignored)
        endif()
        list(APPEND strings "${entry_key}=${text}")
        align4(${entry_end} string_at)
      endwhile()
      align4(${table_end} table_at)
    endwhile()
  endif()
  align4(${child_end} at)
endwhile()

foreach(line IN LISTS strings)
  message(STATUS "  ${line}")
endforeach()
foreach(wanted IN LISTS expected_strings)
  if(NOT wanted IN_LIST strings)
    message(SEND_ERROR "version resource lacks ${wanted}")
  endif()
endforeach()
