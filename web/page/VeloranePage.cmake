# velorane_web_page(target [CONTENT folder LANGUAGE code] [ICON file.svg]
# [SHARE]), in the folder that makes the program `target`, linked against the
# browser's layers: make it one self-contained page, dist/<target>.html in
# the build tree: the shell of this folder around it with the layers'
# JavaScript bundled (the page's, or with SHARE the page's and the share
# feature's: web/page/CMakeLists.txt), its WebAssembly inside, nothing
# fetched when it opens, in ASCII alone (ascii_page.cjs). Included by
# web/page/CMakeLists.txt and, installed beside the page's files, by the
# toolkit's package (find_package(Velorane) under Emscripten), so Velorane's
# page and another project's are made the same way.
#
# CONTENT names a folder of what the page says, one JSON file per language
# named by its code (fr.json, en.json, pt-BR.json, ...), each with the same
# keys (web/page/words.js reads them):
# - "name" (the language's own name, for the language menu) and "dir"
#   ("ltr" or "rtl");
# - the program's: its "title", a sentence "about" it, a "description" for
#   search engines and link previews (one sentence, at most about 155
#   characters), key buttons "keys" ([{"key", "text", "label"}], under the
#   heading "keysTitle"), the rows of its help ("help": [[keys, what they
#   do]]), the sentences and words that describe its windows to screen
#   readers ("describe", see web/page/page.h);
# - the page's own, which the layer has in neutral English otherwise:
#   "controls" (the buttons, the language menu, the help on touch) and
#   "messages" (no WebGL, lost context, ended, error, noScript) and, with
#   SHARE, "link" (the share panel and the lines of a program whose set-up
#   lives in the address, web/share/page_setup.h, web/share/panel.js).
# A word is a string in which {name} is filled in (web/page/words.js), a number
# as the language writes it. A button's "label" (what a screen reader says)
# begins with the words the button shows. A number that meets a noun takes
# the noun's plural form: {name:key} in a word is the number `name` said
# with the plural word `key` beside it (in the same object), an object of
# the language's plural categories (those of
# Intl.PluralRules(code).resolvedOptions().pluralCategories, each one
# there), each a form in which {#} is the number:
#   "tooLong": "The address is far too long ({length:characters}).",
#   "characters": { "one": "{#} character", "other": "{#} characters" }
# (Polish has four forms: "one", "few", "many" and "other"; Japanese one).
# The form follows the digits written: 1.000 takes "other" in English, "one"
# in French. A form may leave the number out where the noun says it (an
# Arabic dual, "two characters" in one word).
# ICON is the page's icon, an SVG file put in the page (so that a web server
# is asked for nothing but the page); without one the page has an empty icon.
# LANGUAGE, which CONTENT needs, is the program's own language (that of the
# texts its windows draw, and the file of CONTENT whose words the others
# translate), the page's when the browser prefers none of the content's.
# Without CONTENT the page has the layers' neutral words, the controls every
# program gets, and the first window's title as its title.
# SHARE gives the page the share feature, for a program that defines the
# entries of web/share/page_setup.h (and links the share layer).
function(velorane_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "SHARE" "CONTENT;LANGUAGE;ICON" "")
  if(page_CONTENT AND NOT page_LANGUAGE)
    message(FATAL_ERROR "velorane_web_page(${target}): CONTENT needs LANGUAGE, the program's own")
  endif()
  set(shell_lang en)
  set(shell_title "")
  set(shell_content "")
  set(shell_noscript "This page needs JavaScript.")
  set(shell_description "")
  # Node.js, which Emscripten runs on (its toolchain names it).
  set(node "${NODE_JS_EXECUTABLE}")
  if(NOT node)
    find_program(VELORANE_NODE NAMES node nodejs REQUIRED)
    set(node "${VELORANE_NODE}")
  endif()
  if(page_CONTENT)
    file(GLOB files CONFIGURE_DEPENDS "${page_CONTENT}/*.json")
    list(SORT files)
    if(NOT EXISTS "${page_CONTENT}/${page_LANGUAGE}.json")
      message(FATAL_ERROR "${page_CONTENT} has no ${page_LANGUAGE}.json, the program's language")
    endif()
    # The program's language first, then the others as their files sort.
    list(REMOVE_ITEM files "${page_CONTENT}/${page_LANGUAGE}.json")
    list(PREPEND files "${page_CONTENT}/${page_LANGUAGE}.json")
    set(languages "")
    set(words "")
    foreach(file IN LISTS files)
      get_filename_component(code "${file}" NAME_WE)
      if(NOT code MATCHES "^[a-z][a-z][a-z]?(-[A-Za-z0-9]+)*$")
        message(FATAL_ERROR "${file}: not named by a language code (fr.json, pt-BR.json)")
      endif()
      file(READ "${file}" json)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
      # Read here, so a file that is no JSON or lacks these fails the build.
      string(JSON name GET "${json}" name)
      string(JSON dir GET "${json}" dir)
      if(name MATCHES "[\t\n]")
        message(FATAL_ERROR "${file}: \"name\" holds a tab or a line break")
      endif()
      if(NOT dir MATCHES "^(ltr|rtl)$")
        message(FATAL_ERROR "${file}: \"dir\" is \"${dir}\", not \"ltr\" or \"rtl\"")
      endif()
      if(code STREQUAL page_LANGUAGE)
        set(shell_lang ${code})
        string(JSON title ERROR_VARIABLE none GET "${json}" title)
        if(NOT none)
          set(shell_title "${title}")
        endif()
        string(JSON noscript ERROR_VARIABLE none GET "${json}" messages noScript)
        if(NOT none)
          set(shell_noscript "${noscript}")
        endif()
        string(JSON description ERROR_VARIABLE none GET "${json}" description)
        if(NOT none)
          set(shell_description "${description}")
        endif()
      endif()
      # Each file on one line, without the blanks between lines (JSON's
      # strings hold no line break), in the order of the languages.
      string(REGEX REPLACE "[\r\n]+[ \t]*" "" json "${json}")
      string(APPEND words "${json}\n")
      string(APPEND languages "${code}\t${dir}\t${name}\n")
    endforeach()
    # Each line packed with deflate (raw, level 9) on its own and written in
    # base64, so that the page unpacks only the language it speaks (a tenth
    # of the time of all of them, at the start): the first (the program's
    # language) as the start of a stream, flushed to a whole byte and not
    # ended, and each language as that stream's end, packed with the first
    # as deflate's preset dictionary. What a language shares with the first
    # (the keys, names, numbers and key buttons) costs a back-reference:
    # 40 KB in base64 for 14 languages instead of 49 KB packed each alone.
    set(lines "${CMAKE_CURRENT_BINARY_DIR}/${target}-page-words.txt")
    file(CONFIGURE OUTPUT "${lines}" CONTENT "@words@" @ONLY)
    set(list "${CMAKE_CURRENT_BINARY_DIR}/${target}-page-languages.txt")
    file(CONFIGURE OUTPUT "${list}" CONTENT "@languages@" @ONLY)
    execute_process(COMMAND "${node}" -e "
const fs = require('fs');
const zlib = require('zlib');
const [, words, list, language] = process.argv;
const lines = fs.readFileSync(words, 'utf8').split('\\n').slice(0, -1);
const languages = fs.readFileSync(list, 'utf8').split('\\n').slice(0, -1)
  .map((l) => l.split('\\t')).map(([code, dir, name]) => [code, name, dir]);
const bytes = lines.map((l) => Buffer.from(l));
const first = bytes[0];
const start = zlib.deflateRawSync(first,
  { level: 9, finishFlush: zlib.constants.Z_SYNC_FLUSH });
// The first language's end packs nothing (the stream's last block).
const ends = bytes.map((b, k) => (k ? zlib.deflateRawSync(b, { level: 9, dictionary: first })
  : zlib.deflateRawSync(Buffer.alloc(0), { level: 9 })));
ends.forEach((end, k) => {
  const whole = zlib.inflateRawSync(Buffer.concat([start, end]));
  if (!whole.equals(k ? Buffer.concat([first, bytes[k]]) : first)) {
    throw new Error('language ' + k + ' does not unpack as it was packed');
  }
});
// In a script element of the page: no '<' may close it.
process.stdout.write(JSON.stringify({ language, languages,
  sizes: bytes.map((b) => b.length), start: start.toString('base64'),
  packed: ends.map((e) => e.toString('base64')) }).replace(/</g, '\\\\u003c'));
" "${lines}" "${list}" "${page_LANGUAGE}"
      OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT text MATCHES "^{\"language\"")
      message(FATAL_ERROR "the page's words could not be packed with ${node}")
    endif()
    # Data after the program's script (never run): the page reads the words
    # once the program's first frames are drawn, and the browser need not
    # read them before it runs the program.
    set(shell_content "<script type=\"application/json\" id=\"velorane-content\">${text}</script>")
  endif()
  # The shell of this file's folder (in the source tree and installed), with
  # the language, title and no-script line of the program's language.
  foreach(v shell_title shell_noscript shell_description)
    string(REPLACE "&" "&amp;" ${v} "${${v}}")
    string(REPLACE "<" "&lt;" ${v} "${${v}}")
    string(REPLACE ">" "&gt;" ${v} "${${v}}")
    string(REPLACE "\"" "&quot;" ${v} "${${v}}")
  endforeach()
  # The icon in the page, as a data: address (its characters that an
  # address may not hold percent-encoded); the description where the
  # content has one.
  set(icon "data:,")
  if(page_ICON)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${page_ICON}")
    file(READ "${page_ICON}" svg)
    # Comments and the blanks between elements go; then what an address
    # must encode.
    string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" svg "${svg}")
    string(REGEX REPLACE "<\\?xml[^>]*>" "" svg "${svg}")
    string(REGEX REPLACE ">[ \t\r\n]+<" "><" svg "${svg}")
    string(STRIP "${svg}" svg)
    foreach(pair "%;%25" "#;%23" "\";'" "<;%3C" ">;%3E" "\n;%20" "\t;%20")
      list(GET pair 0 from)
      list(GET pair 1 to)
      string(REPLACE "${from}" "${to}" svg "${svg}")
    endforeach()
    set(icon "data:image/svg+xml,${svg}")
  endif()
  set(shell_meta "<link rel=\"icon\" href=\"${icon}\">")
  if(shell_description)
    string(PREPEND shell_meta "<meta name=\"description\" content=\"${shell_description}\">\n")
  endif()
  # The layers' JavaScript, bundled: in the build tree, made by its target;
  # in the package, installed beside this file.
  set(kind page)
  set(shell_notices "")
  if(page_SHARE)
    set(kind share)
    set(shell_notices "
     Its QR codes are drawn by qrcode-generator (from the npm registry),
     Copyright (c) 2009 Kazuhiko Arase, licensed under the MIT license:
     http://www.opensource.org/licenses/mit-license.php")
  endif()
  set(made "")
  if(TARGET webbundles)
    set(bundle ${VELORANE_WEB_BUNDLE_${kind}})
    set(made webbundles)
    add_dependencies(${target} webbundles)
    target_link_libraries(${target} PRIVATE web${kind})
  else()
    set(bundle ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/velorane-${kind}.js)
    target_link_libraries(${target} PRIVATE Velorane::${kind})
  endif()
  string(REGEX REPLACE "[.]js$" "-after.js" after "${bundle}")
  # The shell with the language, title and no-script line of the program's
  # language, then (when the bundles are made) the script after the
  # program's in its place (VeloraneShell.cmake).
  set(shell_after "@shell_after@")
  set(shell "${CMAKE_CURRENT_BINARY_DIR}/${target}-shell.html")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html "${shell}.in" @ONLY)
  add_custom_command(OUTPUT "${shell}"
    COMMAND ${CMAKE_COMMAND} "-DIN=${shell}.in" "-DAFTER=${after}" "-DOUT=${shell}"
      -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VeloraneShell.cmake"
    DEPENDS "${shell}.in" "${after}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VeloraneShell.cmake"
      ${made}
    COMMENT "The shell of ${target}'s page" VERBATIM)
  add_custom_target(${target}_shell DEPENDS "${shell}")
  add_dependencies(${target} ${target}_shell)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${bundle})
  target_link_options(${target} PRIVATE
    "SHELL:--pre-js ${bundle}"
    "SHELL:--shell-file ${shell}"
    -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=0 -sINITIAL_MEMORY=16777216
    -sEXPORTED_RUNTIME_METHODS=[] -sSTRICT_JS=1)
  # The page in ASCII alone, which the browser reads faster.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${node}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ascii_page.cjs" "$<TARGET_FILE:${target}>"
    VERBATIM)
endfunction()
