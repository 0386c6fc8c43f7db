# Fails the build of pelkocfg.exe when it is larger than LIMIT bytes.
file(SIZE ${FILE} size)
message(STATUS "pelkocfg.exe: ${size} bytes")
if(size GREATER LIMIT)
  message(FATAL_ERROR "pelkocfg.exe is ${size} bytes, more than ${LIMIT}")
endif()
