// The error texts of failed transfers: each kind of failure says what it was.
#include "platform/http/curl_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace wrapline {
namespace {

// Feeds a table of transfer outcomes to curl_error_text() and compares the whole returned string,
// so prefix, detail and punctuation are all pinned. A row holds the four inputs and the text
// expected from them. No transfer takes place, which lets rare failures such as a lack of memory
// be checked beside common ones.
TEST(CurlErrors, EachFailureIsNamedByItsKindWithLibcurlsDetail) {
    struct Case {
        CURLcode code;
        // Separates failures that share a CURLcode: CURLE_COULDNT_CONNECT with ECONNREFUSED reads
        // "connection refused", with ENETUNREACH "cannot connect".
        long os_error;
        // When empty, libcurl's general words for the code stand in, as in "TLS: SSL connect
        // error". Elapsed times are cut out, so "timed out after 10001 milliseconds with 0 bytes"
        // becomes "timed out with 0 bytes". HTTP and cancelled rows drop the detail altogether.
        const char* detail;
        // Shows up in the text for CURLE_HTTP_RETURNED_ERROR alone; the cut transfer with 200 and
        // the redirect loop with 302 leave it out.
        long status;
        const char* text;
    };
    for (const Case& c : {
             // Success gives an empty text, whatever the status.
             Case{CURLE_OK, 0, "", 200, ""},
             Case{CURLE_HTTP_RETURNED_ERROR, 0, "The requested URL returned error: 404", 404, "HTTP 404"},
             Case{CURLE_HTTP_RETURNED_ERROR, 0, "", 503, "HTTP 503"},
             Case{CURLE_COULDNT_RESOLVE_HOST, 0, "Could not resolve host: promo.invalid", 0,
                  "DNS: Could not resolve host: promo.invalid"},
             Case{CURLE_COULDNT_CONNECT, ECONNREFUSED, "Failed to connect to 127.0.0.1 port 9", 0,
                  "connection refused: Failed to connect to 127.0.0.1 port 9"},
             Case{CURLE_COULDNT_CONNECT, ECONNREFUSED,
                  "Failed to connect to 127.0.0.1 port 9 after 1 ms: Couldn't connect to server", 0,
                  "connection refused: Failed to connect to 127.0.0.1 port 9: Couldn't connect to server"},
             Case{CURLE_OPERATION_TIMEDOUT, 0, "Operation timed out after 10001 milliseconds with 0 bytes received", 0,
                  "timed out: Operation timed out with 0 bytes received"},
             Case{CURLE_COULDNT_CONNECT, ENETUNREACH, "Failed to connect to 10.0.0.1 port 80", 0,
                  "cannot connect: Failed to connect to 10.0.0.1 port 80"},
             Case{CURLE_OPERATION_TIMEDOUT, 0, "Operation too slow", 0, "timed out: Operation too slow"},
             Case{CURLE_PEER_FAILED_VERIFICATION, 0, "SSL certificate problem: self-signed certificate", 0,
                  "TLS: SSL certificate problem: self-signed certificate"},
             Case{CURLE_SSL_CONNECT_ERROR, 0, "", 0, "TLS: SSL connect error"},
             Case{CURLE_PARTIAL_FILE, 0, "end of response with 100 bytes missing", 200,
                  "connection cut: end of response with 100 bytes missing"},
             Case{CURLE_GOT_NOTHING, 0, "Empty reply from server", 0, "connection cut: Empty reply from server"},
             Case{CURLE_UNSUPPORTED_PROTOCOL, 0, "Protocol \"ftp\" not supported", 0,
                  "bad address: Protocol \"ftp\" not supported"},
             Case{CURLE_TOO_MANY_REDIRECTS, 0, "Maximum (5) redirects followed", 302,
                  "too many redirects: Maximum (5) redirects followed"},
             Case{CURLE_ABORTED_BY_CALLBACK, 0, "Callback aborted", 0, "cancelled"},
             Case{CURLE_OUT_OF_MEMORY, 0, "", 0, "transfer failed: Out of memory"},
         })
        EXPECT_EQ(curl_error_text(c.code, c.os_error, c.detail, c.status), c.text) << c.code;
}

}  // namespace
}  // namespace wrapline
