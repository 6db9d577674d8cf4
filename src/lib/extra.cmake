# Build rules of the core beyond the source glob.

# The ten brand-mark images, compiled in as byte arrays.
set(QUILLO_BRAND_DIR ${PROJECT_SOURCE_DIR}/icons/brand)
set(QUILLO_BRAND_MARKS_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/brand_marks_data.cpp)
file(GLOB QUILLO_BRAND_PNGS CONFIGURE_DEPENDS ${QUILLO_BRAND_DIR}/*.png)
add_custom_command(
  OUTPUT ${QUILLO_BRAND_MARKS_CPP}
  COMMAND ${CMAKE_COMMAND} -DBRAND_DIR=${QUILLO_BRAND_DIR} -DOUTPUT=${QUILLO_BRAND_MARKS_CPP}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/icon/embed_brand_marks.cmake
  DEPENDS ${QUILLO_BRAND_PNGS} ${CMAKE_CURRENT_SOURCE_DIR}/icon/embed_brand_marks.cmake
  COMMENT "Embedding the brand-mark images")
target_sources(quillo_core PRIVATE ${QUILLO_BRAND_MARKS_CPP})
