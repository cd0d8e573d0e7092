# Run as a test: cmake -DNM=nm -DARCHIVE=libglyph_x.a -DPLATFORM_ARCHIVES=a.a|b.a -P CheckReachesNoPlatform.cmake
# Fails when an object of a core library's archive reads the environment, touches the file
# system, starts or signals a process, loads a library, or calls D-Bus, GStreamer or a function
# that one of the platform archives defines, naming the object and the symbol. The path type of
# std::filesystem is only a name and may be used; its operations may not.
cmake_minimum_required(VERSION 3.25)
# C functions, by name.
set(forbidden_functions
  # the environment
  getenv secure_getenv setenv unsetenv putenv clearenv g_getenv g_setenv
  # files and folders
  open open64 openat openat64 creat creat64 fopen fopen64 fdopen freopen freopen64 close read write
  pread pread64 pwrite pwrite64 lseek lseek64 unlink unlinkat remove rename renameat renameat2 mkdir
  mkdirat rmdir stat stat64 lstat lstat64 fstat fstat64 fstatat fstatat64 __xstat __lxstat __fxstat
  __fxstatat statx access faccessat euidaccess opendir fdopendir readdir readdir64 closedir scandir
  chmod fchmod fchmodat chown fchown fchownat truncate ftruncate symlink symlinkat readlink readlinkat
  link linkat realpath fsync mkstemp mkstemps mkdtemp tmpfile
  # processes and loaded libraries
  posix_spawn posix_spawnp fork vfork execv execve execvp execvpe execl execle execlp system popen
  pclose wait waitpid kill dlopen dlsym)
set(forbidden_patterns
  "^g_dbus_" "^g_bus_" "^dbus_" "^gst_"
  "^_ZNK?St10filesystem"
  "St13basic_filebuf" "St14basic_ifstream" "St14basic_ofstream" "St13basic_fstream"
  "^_ZN8platform[0-9]+(ReadRegularFile|WriteAll|Descriptor|Environment)")
set(allowed_patterns "^_ZNK?St10filesystem7__cxx114path")

include(${CMAKE_CURRENT_LIST_DIR}/ArchiveSymbols.cmake)

set(platform_defined "")
string(REPLACE "|" ";" platform_archives "${PLATFORM_ARCHIVES}")
foreach(archive IN LISTS platform_archives)
  glyph_archive_listing(${NM} ${archive} --defined-only lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]+ [TDBR] (.+)$")
      list(APPEND platform_defined "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

function(reason_for symbol out)
  set(${out} "" PARENT_SCOPE)
  glyph_matches_any("${symbol}" "${allowed_patterns}" allowed)
  if(allowed)
    return()
  endif()
  glyph_matches_any("${symbol}" "${forbidden_patterns}" forbidden)
  if(forbidden OR symbol IN_LIST forbidden_functions)
    set(${out} "a platform call" PARENT_SCOPE)
  elseif(symbol IN_LIST platform_defined)
    set(${out} "a platform library's" PARENT_SCOPE)
  endif()
endfunction()

glyph_undefined_symbols(${NM} ${ARCHIVE} undefined)
set(found "")
foreach(entry IN LISTS undefined)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 object)
  list(GET parts 1 symbol)
  reason_for("${symbol}" reason)
  if(reason)
    list(APPEND found "${object}: ${symbol} (${reason})")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "${ARCHIVE} is core logic and must reach no platform, but calls:\n  ${report}")
endif()
