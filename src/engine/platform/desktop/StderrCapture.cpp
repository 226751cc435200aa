/*
 * Points the stderr descriptor at an unnamed temporary file, then puts the real one back and
 * returns the text. The destructor runs Finish() too, so leaving the scope early still restores
 * stderr.
 */
#include "engine/platform/StderrCapture.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace Engine {

StderrCapture::StderrCapture(bool active) {
    if (!active) return;
    std::FILE* tmp = std::tmpfile();
    if (!tmp) return;
    _file = dup(fileno(tmp));
    std::fclose(tmp);  // the duplicate keeps the unnamed file alive
    if (_file < 0) return;
    // Text buffered before the swap must still reach the real stderr.
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    if (_saved < 0 || dup2(_file, STDERR_FILENO) < 0) {
        if (_saved >= 0) close(_saved);
        close(_file);
        _saved = _file = -1;
    }
}

StderrCapture::~StderrCapture() {
    Finish();
}

std::string StderrCapture::Finish() {
    // _saved doubles as the "catching" flag, so a second call returns an empty string.
    if (_saved < 0) return {};
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
    _saved = -1;
    std::string text;
    // Duplicated descriptors share one offset, which the writes left at the end.
    if (lseek(_file, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t n = 0;
        // Bounded: a library gone wild must not fill memory.
        while ((n = read(_file, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20))
            text.append(buffer, static_cast<std::size_t>(n));
    }
    close(_file);
    _file = -1;
    return text;
}

}  // namespace Engine
