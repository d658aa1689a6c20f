# Run by the asset build: cmake -DIN=<soundgen output> -DOUT=<asset folder> -P this.
# soundgen has already mastered and encoded every sound (it measures each MP3 once decoded, so it
# encodes them itself); this puts the finished files in the asset folder.
file(MAKE_DIRECTORY ${OUT})
file(GLOB sounds ${IN}/*.mp3 ${IN}/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "encode_sounds: no sounds in ${IN}")
endif()
foreach(sound IN LISTS sounds)
  get_filename_component(file ${sound} NAME)
  file(COPY_FILE ${sound} ${OUT}/${file})
endforeach()
