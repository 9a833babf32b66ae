#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Velvane::Desktop::Platform::Sdl {

// A stream of bytes over a file or memory; closed by CloseIO or by a loader asked to close it.
struct IOStream;

// mode as fopen's ("rb", "wb", ...). Null on failure.
IOStream* IOFromFile(const std::string& path, const char* mode);
// Over memory the caller keeps valid until the stream is closed; const memory is read-only.
IOStream* IOFromMem(void* memory, std::size_t size);
IOStream* IOFromConstMem(const void* memory, std::size_t size);
// Closes the stream; false when a pending write failed (the stream is gone either way).
bool CloseIO(IOStream* stream);

// Bytes read (0 at the end or on failure).
std::size_t ReadIO(IOStream* stream, void* buffer, std::size_t size);
// Bytes written.
std::size_t WriteIO(IOStream* stream, const void* buffer, std::size_t size);
// The stream's size in bytes, -1 when unknown.
std::int64_t GetIOSize(IOStream* stream);

}  // namespace Velvane::Desktop::Platform::Sdl
