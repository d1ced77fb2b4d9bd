#pragma once
// A file of the data folder filled in pieces (a download) that takes its name
// only once it is whole: until then the old file under that name stays as it
// was, and a replacement dropped before it is put in place leaves nothing
// behind.

#include <string_view>

namespace wrapline {

class FileReplacement {
public:
    // Unless put in place, the new bytes are thrown away.
    virtual ~FileReplacement() = default;

    // One thread at a time, any thread: more bytes at the end. False (with
    // the cause logged) when the disk says no; every later call fails too.
    virtual bool append(std::string_view bytes) = 0;
    // Any thread: makes the bytes so far durable, the slow part of finishing,
    // so a worker thread can take it off the main thread.
    virtual bool flush() = 0;
    // Puts the new file under its name in one step (flushing first when
    // needed). True when it is there; after a failure the old file stays.
    virtual bool put_in_place() = 0;
};

}  // namespace wrapline
