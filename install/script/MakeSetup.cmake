# Assembles the setup set: the installer, its script with the build's version
# and every file the script's [FILES] section names, taken from the program
# folder of the build. Run by the setup target:
#   cmake -DBIN=<bin> -DSETUP=<setup> -DSCRIPT=<Install.ini> -DVERSION=<x.y.z>
#         -DEXAMPLE=<make_example> -DOBJCOPY=<objcopy> -DREADELF=<readelf> -DASSIST_SERVER=<host[:port]>
#         -DASSIST_KEY_FILE=<public key PEM> [-DDEPFILE=<file>] -P MakeSetup.cmake
# With DEPFILE it lists there every file the set was made from, for the
# build to assemble the set again when one of them changes.

file(REMOVE_RECURSE ${SETUP} ${SETUP}-debug)
file(MAKE_DIRECTORY ${SETUP})

# Files of the set that the build does not keep under the same name. The
# suite's program is the payroll program under a second name: a launcher
# starts it so, and the set holds the program once.
set(from_salaires.png ${BIN}/resources/salaires/icons/salaires.png)
set(from_salaires-vk ${CMAKE_CURRENT_LIST_DIR}/salaires-vk)

# The [FILES] lines (the section ends at the next header); disk markers and
# preprocessor lines start with '#'.
file(STRINGS ${SCRIPT} lines)
set(in_files FALSE)
# The installer's own pictures, which it shows but does not install.
set(sources resources/install/*.png)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[")
    string(TOUPPER "${line}" header)
    if(header STREQUAL "[FILES]")
      set(in_files TRUE)
    else()
      set(in_files FALSE)
    endif()
  elseif(in_files AND NOT line STREQUAL "" AND NOT line MATCHES "^#")
    string(REGEX REPLACE ",.*" "" source "${line}")
    string(STRIP "${source}" source)
    list(APPEND sources ${source})
  endif()
endforeach()

# A shipped program or library goes without its debug information, which
# stays beside the set (setup-debug/, linked by name and checksum) for
# whoever reads a crash of it; setup-debug/.build-id/ names each by the
# build id of its file, where gdb looks with setup-debug as its
# debug-file-directory.
function(strip_keeping_debug file debug)
  if(NOT OBJCOPY)
    message(FATAL_ERROR "No objcopy to strip ${file} with")
  endif()
  get_filename_component(debug_dir ${debug} DIRECTORY)
  file(MAKE_DIRECTORY ${debug_dir})
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${file} ${debug} RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND ${OBJCOPY} --strip-unneeded --add-gnu-debuglink=${debug} ${file}
                    RESULT_VARIABLE failed)
  endif()
  if(failed)
    message(FATAL_ERROR "${file} could not be stripped")
  endif()
  # A linker that writes no build id leaves the file to its name alone.
  execute_process(COMMAND ${READELF} -n ${file} OUTPUT_VARIABLE notes RESULT_VARIABLE failed)
  string(REGEX MATCH "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)" found "${notes}")
  if(failed OR NOT found)
    return()
  endif()
  set(link ${SETUP}-debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
  get_filename_component(link_dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(RELATIVE_PATH target ${link_dir} ${debug})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# The example payroll files, written from a model when the set is made: the
# program's, and the suite's under the name its open dialog looks for.
set(model_Exemple.sal6 MODELE6.SAL6)
set(model_duzazore-exemple-2026.sal6-vk MODELE6-VK.SAL6)

set(total 0)
set(inputs ${SCRIPT})
foreach(source IN LISTS sources)
  set(model ${model_${source}})
  if(model)
    # A new file of the model with three employees and their January,
    # written under a plain payroll name and given its own, readable by
    # whoever installs the set (the program writes it for its owner only).
    string(REGEX REPLACE "\\.[^.]*$" ".sal6" written ${SETUP}/${source})
    execute_process(COMMAND ${EXAMPLE} ${written} ${BIN}/${model} 2026 RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "The example file ${source} could not be written")
    endif()
    if(NOT written STREQUAL "${SETUP}/${source}")
      file(RENAME ${written} ${SETUP}/${source})
    endif()
    file(CHMOD ${SETUP}/${source} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    set(found ${SETUP}/${source})
  elseif(DEFINED from_${source})
    set(found ${from_${source}})
  elseif(source MATCHES "\\*")
    file(GLOB found ${BIN}/${source})
  else()
    set(found ${BIN}/${source})
  endif()
  if(NOT found)
    message(FATAL_ERROR "The setup set lacks ${source}")
  endif()
  foreach(file IN LISTS found)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "The setup set lacks ${file}")
    endif()
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(name ${source} NAME)
    if(model)
      list(APPEND inputs ${BIN}/${model})
    else()
      if(source MATCHES "\\*")
        get_filename_component(name ${file} NAME)
      endif()
      file(MAKE_DIRECTORY ${SETUP}/${dir})
      file(COPY_FILE ${file} ${SETUP}/${dir}/${name})
      # The models are payroll files, which the program writes new for their
      # owner only: the set's copies are readable by whoever installs it.
      if(name MATCHES "\\.[Ss][Aa][Ll]6$")
        file(CHMOD ${SETUP}/${dir}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      endif()
      # The build's programs also look for libraries in the build folder; a
      # shipped one looks beside itself and in the system's folders only.
      file(READ ${SETUP}/${dir}/${name} magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        file(RPATH_SET FILE ${SETUP}/${dir}/${name} NEW_RPATH "$ORIGIN")
        strip_keeping_debug(${SETUP}/${dir}/${name} ${SETUP}-debug/${dir}/${name}.debug)
      endif()
      list(APPEND inputs ${file})
    endif()
    file(SIZE ${SETUP}/${dir}/${name} size)
    math(EXPR total "${total} + ${size}")
  endforeach()
endforeach()

# The assistance program's server, and its key as the one line of the PEM
# file's body (a registry line of the script holds one line).
set(NORVALE_ASSIST_SERVER "${ASSIST_SERVER}")
set(NORVALE_ASSIST_KEY "")
if(ASSIST_KEY_FILE)
  list(APPEND inputs ${ASSIST_KEY_FILE})
  file(STRINGS ${ASSIST_KEY_FILE} key_lines)
  foreach(key_line IN LISTS key_lines)
    if(NOT key_line MATCHES "^-----")
      string(STRIP "${key_line}" key_line)
      string(APPEND NORVALE_ASSIST_KEY "${key_line}")
    endif()
  endforeach()
  if(NOT NORVALE_ASSIST_KEY MATCHES "^[A-Za-z0-9+/=]+$")
    message(FATAL_ERROR "${ASSIST_KEY_FILE} holds no public key in PEM")
  endif()
endif()
if(NORVALE_ASSIST_SERVER MATCHES "[,;%]")
  message(FATAL_ERROR "The assistance server \"${NORVALE_ASSIST_SERVER}\" is no host[:port]")
endif()

# The script, with the build's version and the set's size.
set(NORVALE_VERSION ${VERSION})
set(NORVALE_SETUP_SIZE ${total})
configure_file(${SCRIPT} ${SETUP}/Install.ini @ONLY NEWLINE_STYLE CRLF)

if(DEPFILE)
  # Make's rule syntax: a space in a path is escaped.
  string(REPLACE " " "\\ " escaped "${inputs}")
  string(REPLACE ";" " \\\n  " escaped "${escaped}")
  file(WRITE ${DEPFILE} "${SETUP}/Install.ini: \\\n  ${escaped}\n")
endif()
