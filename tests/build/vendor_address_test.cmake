# Each address is checked by the same script the configuration uses.
set(good "https://www.example.com" "http://example.org" "https://shop.example.com:8443" "https://example.com/pelandra")
set(bad "ftp://www.example.com" "https://www.example.com/" "www.example.com" "https://" "https://exa mple.com"
        "https://example.com/a b" "javascript:alert(1)" "https://-bad.example.com" "")
set(failures 0)
foreach(address IN LISTS good bad)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DPELANDRA_VENDOR_URL=${address}"
                            -P "${SOURCE_DIR}/cmake/CheckVendorUrl.cmake"
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    list(FIND good "${address}" is_good)
    if(is_good GREATER -1 AND NOT rc EQUAL 0)
        message(SEND_ERROR "refused a good address: ${address}")
        math(EXPR failures "${failures} + 1")
    elseif(is_good EQUAL -1 AND rc EQUAL 0)
        message(SEND_ERROR "accepted a bad address: \"${address}\"")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
list(LENGTH good good_count)
list(LENGTH bad bad_count)
math(EXPR total "${good_count} + ${bad_count}")
math(EXPR passed "${total} - ${failures}")
message(STATUS "${passed} passed, ${failures} failed")
