# `cmake --install` puts the library the host loads, its headers and a package configuration in
# place, so that a consumer says find_package(corvane_analysis) and links corvane::analysis_model.
#
# The public headers stand on the model's shared layer and on the platform headers (framework,
# sibling models, host runtime). The system's headers go to include/; the platform headers the
# library was built against go apart, to include/corvane-analysis/platform/, so the installed tree
# keeps plain which headers are the system's.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvane_analysis)
set(CORVANE_INSTALL_PLATFORM_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/corvane-analysis/platform)

set_target_properties(corvane_analysis_model PROPERTIES
  EXPORT_NAME analysis_model
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(corvane_analysis_model INTERFACE
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  $<INSTALL_INTERFACE:${CORVANE_INSTALL_PLATFORM_INCLUDEDIR}>)
target_link_libraries(corvane_analysis_model INTERFACE Boost::headers)

install(TARGETS corvane_analysis_model EXPORT corvane_analysis_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Every folder whose headers the public headers reach; test support stays out.
foreach(dir include model/include values/include values/msgid/include collections/include
            metamodel/include tracking/include weave/include binding/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h")
endforeach()
foreach(dir platform/plinthos/include platform/qm0/include platform/qm0/zi/include
            platform/siblings/include platform/zemlo/include)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CORVANE_INSTALL_PLATFORM_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h")
endforeach()

install(EXPORT corvane_analysis_targets NAMESPACE corvane:: DESTINATION ${CORVANE_INSTALL_CMAKEDIR}
  FILE corvane_analysisTargets.cmake)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/corvane_analysisConfig.cmake.in
  ${PROJECT_BINARY_DIR}/corvane_analysisConfig.cmake
  INSTALL_DESTINATION ${CORVANE_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/corvane_analysisConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/corvane_analysisConfig.cmake
              ${PROJECT_BINARY_DIR}/corvane_analysisConfigVersion.cmake
  DESTINATION ${CORVANE_INSTALL_CMAKEDIR})
