# Build rules of the core beyond the source glob.

# The ten brand-mark images: the client's design system exports them as SVG into icons/brand/svg
# (client/design/brand/export-brand-marks.ts), and the host renders those same files to 512 x 512
# PNGs here, so the window icons can never drift from the marks the client shows.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(QUILLO_BRAND_SVG_DIR ${PROJECT_SOURCE_DIR}/icons/brand/svg)
set(QUILLO_BRAND_PNG_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/brand)
set(QUILLO_BRAND_MARKS_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/brand_marks_data.cpp)
set(QUILLO_BRAND_KEYS ink paper crimson indigo sage split-crimson-indigo split-indigo-sage
                      split-sage-amber split-amber-paper split-ink-crimson)
set(QUILLO_BRAND_PNGS "")
foreach(mark IN LISTS QUILLO_BRAND_KEYS)
  set(png ${QUILLO_BRAND_PNG_DIR}/${mark}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLO_BRAND_PNG_DIR}
    COMMAND ${RSVG_CONVERT} --width 512 --height 512 --format png --output ${png}
            ${QUILLO_BRAND_SVG_DIR}/${mark}.svg
    DEPENDS ${QUILLO_BRAND_SVG_DIR}/${mark}.svg
    COMMENT "Rendering the brand mark ${mark}")
  list(APPEND QUILLO_BRAND_PNGS ${png})
endforeach()
string(REPLACE ";" "," QUILLO_BRAND_KEY_LIST "${QUILLO_BRAND_KEYS}")
add_custom_command(
  OUTPUT ${QUILLO_BRAND_MARKS_CPP}
  COMMAND ${CMAKE_COMMAND} -DBRAND_DIR=${QUILLO_BRAND_PNG_DIR} -DOUTPUT=${QUILLO_BRAND_MARKS_CPP}
          -DMARKS=${QUILLO_BRAND_KEY_LIST} -P ${CMAKE_CURRENT_SOURCE_DIR}/icon/embed_brand_marks.cmake
  DEPENDS ${QUILLO_BRAND_PNGS} ${CMAKE_CURRENT_SOURCE_DIR}/icon/embed_brand_marks.cmake
  COMMENT "Embedding the brand-mark images"
  VERBATIM)
target_sources(quillo_core PRIVATE ${QUILLO_BRAND_MARKS_CPP})
