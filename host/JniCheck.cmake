# Compiles the Java check program and runs it against the Android library.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/classes ${OUT}/data)
file(GLOB_RECURSE java_sources ${SOURCES}/*.java)
execute_process(COMMAND ${JAVAC} -d ${OUT}/classes ${java_sources} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed (${rc})")
endif()
execute_process(COMMAND ${JAVA} -cp ${OUT}/classes JniCheck ${PRODUCT} ${HOOKS} ${ASSETS} ${OUT}/data
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Java check failed (${rc})")
endif()
