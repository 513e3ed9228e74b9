# Joins the page's script parts into the one script the page loads, so that
# it also runs from file:// (where a browser loads no script modules):
#   cmake -DDIR=folder -DPARTS=a.js,b.js,... -DOUT=app.js -P join_js.cmake
# The parts, in the order given, become the body of one function: they share
# their names with each other and with nothing else on the page. Lines that
# are only a comment, and the indentation of the others, are left out of the
# page's copy (the parts hold no template literal and no line continued
# inside a string, where that would change a text): about a quarter of the
# script's bytes, which the site's size limit counts.
string(REPLACE "," ";" parts "${PARTS}")
set(text "// Joined at build time from web/site/js/ (${PARTS}). Do not edit.\n")
string(APPEND text "\"use strict\";\n\n(function () {\n")
foreach(part IN LISTS parts)
    file(READ "${DIR}/${part}" body)
    string(FIND "${body}" "`" tick)
    if(NOT tick EQUAL -1)
        message(FATAL_ERROR "${part}: a template literal; the join would change its text")
    endif()
    string(PREPEND body "\n")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" body "${body}")
    string(REGEX REPLACE "\n[ \t]+" "\n" body "${body}")
    string(APPEND text "\n// ---- ${part}\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
