# cmake -DIN=shell.html.in -DAFTER=script.js -DOUT=shell.html -P VeloraneShell.cmake
# The page's shell (velorane_web_page's, configured) with the script that
# runs after the program's put in its place (@shell_after@), as a script
# element of its own: the browser reads and compiles it once the program's
# first frames are drawn.
file(READ "${IN}" shell)
file(READ "${AFTER}" script)
# Inside a script element (where these would end it or change how it is read)
# and in Emscripten's shell (where {{{ starts a name).
if(script MATCHES "</?[Ss][Cc][Rr][Ii][Pp][Tt]|<!--|{{{")
  message(FATAL_ERROR "${AFTER} cannot go in a script element of the page as it is")
endif()
string(REPLACE "@shell_after@" "<script>\n${script}</script>" shell "${shell}")
file(WRITE "${OUT}" "${shell}")
