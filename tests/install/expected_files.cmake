# The files an install holds, relative to its prefix: `expected`. GUI says whether the editor is
# built; icon_sizes are the PNG sizes of the icon.
# expect_exactly_these_files(FILES WHERE) fails the test unless the list FILES is `expected`.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(expected
  bin/velmora-cli
  share/man/man1/velmora-cli.1.gz)
if(GUI)
  list(APPEND expected
    bin/velmora
    share/applications/velmora.desktop
    share/mime/packages/velmora.xml
    share/icons/hicolor/scalable/apps/velmora.svg)
  foreach(size IN LISTS icon_sizes)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velmora.png)
  endforeach()
endif()

function(expect_exactly_these_files files where)
  set(missing ${expected})
  if(files)
    list(REMOVE_ITEM missing ${files})
  endif()
  set(unexpected ${files})
  list(REMOVE_ITEM unexpected ${expected})
  if(missing OR unexpected)
    string(REPLACE ";" "\n  " missing "${missing}")
    string(REPLACE ";" "\n  " unexpected "${unexpected}")
    message(FATAL_ERROR "The files in ${where} differ.\n"
      "Missing:\n  ${missing}\nUnexpected:\n  ${unexpected}")
  endif()
endfunction()
