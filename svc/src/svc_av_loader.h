#pragma once
// FFmpeg's libraries, opened when a video file is first written or read.
#include <QString>

namespace svc {

// The libraries cannot be loaded: the call that needed them answers this.
constexpr int kErrVideoLibraries = 8014;

// 0 when FFmpeg's libraries are open (the first call opens them); else kErrVideoLibraries,
// after the log has said which library failed and why. A failed opening is tried again on the
// next call.
int videoLibraries();

// Test control: `file` is opened in place of one of the libraries ("avutil", "avcodec",
// "avformat", "swscale"); an empty file gives the library back.
void setVideoLibraryFile(const QString& library, const QString& file);

} // namespace svc
