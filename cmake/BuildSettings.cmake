# Values fixed at build time and compiled into the core (see src/BuildSettings.h.in).
set(RUDORIDAVU_MAKER_URL "https://www.ruvelo.example" CACHE STRING
    "The maker's web address: version query, home and download pages")
if(WIN32)
  set(_update_tool "Ethernet_Update.exe")
else()
  set(_update_tool "Ethernet_Update")
endif()
set(RUDORIDAVU_UPDATE_TOOL "${_update_tool}" CACHE STRING
    "File name of the Ethernet update tool in the application folder")
set(RUDORIDAVU_JOB_CODE_1 "0x5A" CACHE STRING "First protection code of the update job file")
set(RUDORIDAVU_JOB_CODE_2 "0xA5" CACHE STRING "Second protection code of the update job file")

# The product's identity; the version is the project version.
set(RUDORIDAVU_PRODUCT_CODE "CV40521")
# The code of the device the configurator updates, as the maker lists it.
set(RUDORIDAVU_DEVICE_CODE "GX40521")
set(RUDORIDAVU_DOCUMENT_CODE "DK40521")
