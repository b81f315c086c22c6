# The outside libraries. packages.txt names the Debian package of each.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Pictures REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(Sndfile REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(Pango REQUIRED IMPORTED_TARGET pangocairo fontconfig)
pkg_check_modules(Nettle REQUIRED IMPORTED_TARGET nettle)
# 7.78 is the first to take every name under .localhost to this machine without asking a name server, which the
# cloud's rule for plain http relies on; the transfer options used need 7.87.
set(curl_version 7.87)
pkg_check_modules(Curl QUIET IMPORTED_TARGET libcurl>=${curl_version})
if(NOT Curl_FOUND)
  pkg_check_modules(curl_found QUIET libcurl)
  set(curl_found "libcurl ${curl_found_VERSION}")
  if(curl_found STREQUAL "libcurl ")
    set(curl_found "no libcurl")
  endif()
  message(FATAL_ERROR "Fenwar 2 needs libcurl ${curl_version} or later, and this machine has ${curl_found}. "
                      "Install a newer libcurl4-openssl-dev.")
endif()
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)

# SDL's package defines macros that the compiler sets anyway, and they would make the precompiled header unusable.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")
