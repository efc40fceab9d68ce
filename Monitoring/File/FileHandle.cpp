#include "FileHandle.h"

namespace Monitoring {

FileHandle::FileHandle(FileInfo fileInfo, WordCountStrategy wordCountStrategy)
    : fileInfo_(std::move(fileInfo)), wordCountOfFileAtURL_(std::move(wordCountStrategy)) {}

FileHandle::~FileHandle() = default;

FileWordCountValue FileHandle::currentWordCountValue() const {
    return wordCountOfFileAtURL_(currentFileURL());
}

} // namespace Monitoring
