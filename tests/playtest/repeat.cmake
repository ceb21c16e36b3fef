# Plays into the second wave three times: one seed gives one hash, drawn or not, and another seed another.

function(play hash_var)
    execute_process(COMMAND ${PLAYTEST} --bot win --frames 2400 ${ARGN}
                    OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
    if(NOT output MATCHES "errors=0 hash=([0-9a-f]+)")
        message(FATAL_ERROR "The run had errors: ${output}")
    endif()
    set(${hash_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

play(first --seed 1 --no-render)
play(again --seed 1 --shots shots)
play(other --seed 2 --no-render)
if(NOT first STREQUAL again OR first STREQUAL other)
    message(FATAL_ERROR "Seed 1 gave ${first} and then ${again}; seed 2 gave ${other}")
endif()
