# The shipped Windows files do not depend on where or when they are built:
# two builds of one commit in two folders give the same bytes
# (scripts/check-reproducible.sh).
#  - no build paths: the source and build folders are mapped to fixed names
#    in debug information and in __FILE__;
#  - no time stamps: the PE header and export directory carry none (GNU ld
#    stamps the link time otherwise), and nothing records a build time;
#  - the import libraries are made from inside the build folder with a
#    relative output name (src/CMakeLists.txt), since dlltool names its
#    symbols after the output path.
# Native builds ship nothing and keep their real paths, which debuggers and
# the instruction budgets (bench/perf_report.cpp) use to find the sources.
if(WIN32)
  add_compile_options(
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
