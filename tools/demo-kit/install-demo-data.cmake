# Imports the demo tileset files into the program data folder, unless that folder already
# holds real data (a table file without the demo marker): a rebuild never overwrites an import.
# Variables: CLI, SOURCE, DATA, MARKER.
if(EXISTS "${DATA}/Jungletable.db" AND NOT EXISTS "${DATA}/DEMO-DATA.txt")
    message(STATUS "Keeping the imported tileset data in ${DATA}")
    return()
endif()
execute_process(COMMAND "${CLI}" import-tilesets "${SOURCE}" --out "${DATA}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Importing the demo tilesets failed (${result})")
endif()
file(COPY_FILE "${MARKER}" "${DATA}/DEMO-DATA.txt")
