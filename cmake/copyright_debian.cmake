# Writes the package's copyright file: the Files paragraphs of the sources'
# .reuse/dep5, which say under which licence each file is, followed by the
# licences themselves (Debian keeps the GPL and CC0 texts in
# /usr/share/common-licenses, not CC BY-SA, whose text is copied in full).
# cmake -DSOURCE=<source folder> -DOUTPUT=<file> -P copyright_debian.cmake
file(READ ${SOURCE}/.reuse/dep5 texte)
string(APPEND texte "
License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in \"/usr/share/common-licenses/GPL-3\".

License: CC0-1.0
 On Debian systems, the complete text of the Creative Commons CC0 1.0
 Universal license can be found in \"/usr/share/common-licenses/CC0-1.0\".

License: CC-BY-SA-4.0
")
file(STRINGS ${SOURCE}/LICENSES/CC-BY-SA-4.0.txt lignes)
foreach(ligne IN LISTS lignes)
  string(STRIP "${ligne}" nue)
  if(nue STREQUAL "")
    string(APPEND texte " .\n")
  else()
    string(APPEND texte " ${ligne}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${texte}")
