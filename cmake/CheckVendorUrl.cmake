# Checks the vendor's web address: http or https, a host, an optional port and
# path, no trailing "/". Included by PelandraSettings.cmake; also runs on its
# own: cmake -DPELANDRA_VENDOR_URL=<address> -P cmake/CheckVendorUrl.cmake
if(NOT PELANDRA_VENDOR_URL MATCHES "^https?://([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:[0-9]+)?(/[A-Za-z0-9._~%!$&'()*+,;=:@/-]*)?$"
   OR PELANDRA_VENDOR_URL MATCHES "/$")
    message(FATAL_ERROR
        "PELANDRA_VENDOR_URL must be an http or https address with a host and no "
        "trailing \"/\", such as https://www.example.com; it is \"${PELANDRA_VENDOR_URL}\"")
endif()
