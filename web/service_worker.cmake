# Writes the service worker from its template: the site's files as a script
# list, and as its version the first 16 hex digits of a SHA-256 over their
# names and contents.
#   cmake -DSITE=folder -DFILES=a,b,... -DTEMPLATE=sw.js -DOUT=sw.js -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digest "")
set(list "")
foreach(name IN LISTS files)
    file(SHA256 "${SITE}/${name}" hash)
    string(APPEND digest "${name} ${hash}\n")
    if(list)
        string(APPEND list ", ")
    endif()
    string(APPEND list "\"${name}\"")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${OUT}.tmp" @ONLY)
file(RENAME "${OUT}.tmp" "${OUT}")
