# Install step: writes SHA256SUMS into the release folder DUT_RELEASE_DIR,
# one line for every other file in it, in the format of sha256sum
# ("<sum>  <path>"), sorted by path, so that `sha256sum -c SHA256SUMS` run
# in the folder checks them all.
file(GLOB_RECURSE dut_release_files LIST_DIRECTORIES false RELATIVE "${DUT_RELEASE_DIR}"
     "${DUT_RELEASE_DIR}/*")
list(REMOVE_ITEM dut_release_files SHA256SUMS)
list(SORT dut_release_files)
set(dut_sums "")
foreach(dut_file IN LISTS dut_release_files)
  file(SHA256 "${DUT_RELEASE_DIR}/${dut_file}" dut_sum)
  string(APPEND dut_sums "${dut_sum}  ${dut_file}\n")
endforeach()
file(WRITE "${DUT_RELEASE_DIR}/SHA256SUMS" "${dut_sums}")
message(STATUS "Installing: ${DUT_RELEASE_DIR}/SHA256SUMS")
