# Builds that do not depend on where or when they run: two builds of one
# commit in two folders give the same bytes.
#  - no build paths: the source and build folders are mapped to fixed names
#    in debug information and in __FILE__;
#  - no time stamps: the PE header and export directory of the Windows
#    files carry none (GNU ld stamps the link time otherwise);
#  - the import library is made from inside the build folder with a
#    relative output name (src/CMakeLists.txt), since dlltool names its
#    symbols after the output path.
add_compile_options(
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
